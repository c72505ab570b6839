#include "vorncfg/convert_output.hpp"

#include "common/bytes.hpp"
#include "platform/platform.hpp"

int writing;
const char* current_file;
long current_line;

static const int QUOTED_MAX = 60;
static const int FILE_NAME_MAX = 80;

// "FILE:LINE: warning: TEXT" for standard error; from "warning:" on it is
// also the comment in the output.
static char warning[FILE_NAME_MAX + 16 + OUTPUT_LINE_MAX];
static int warning_length;
static long warnings;

void out_text(const char* text)
{
    if (writing)
        platform_write(PLATFORM_STDOUT, text);
}

void out_end()
{
    out_text("\n");
}

void out_setting(const char* keyword, const char* value)
{
    if (!text_equal(keyword, "Host"))
        out_text("    ");
    out_text(keyword);
    out_text(" ");
    out_text(value);
    out_end();
}

// Appends at most `most` bytes of `text` (all for -1), then "..." if cut.
static void add(const char* text, int most)
{
    for (; *text != '\0' && most-- != 0; ++text)
        if (warning_length < static_cast<int>(sizeof warning) - 4)
            warning[warning_length++] = *text;
    if (*text != '\0')
        add("...", -1);
}

void out_commented(const char* line)
{
    warning_length = 0;
    add("# ", -1);
    add(line, OUTPUT_LINE_MAX - 5);
    warning[warning_length] = '\0';
    out_text(warning);
    out_end();
}

// The decimal digits of `number`, ending at `end`.
static char* digits_of(unsigned long number, char* end)
{
    *end = '\0';
    do
        *--end = static_cast<char>('0' + number % 10);
    while ((number /= 10) != 0);
    return end;
}

void out_number(long number)
{
    char digits[12];
    out_text(digits_of(static_cast<unsigned long>(number), digits + sizeof digits - 1));
}

void warn(const char* text, const char* quoted, const char* after)
{
    ++warnings;
    if (!writing)
        return;
    char digits[12];
    warning_length = 0;
    add(current_file, FILE_NAME_MAX);
    add(":", -1);
    add(digits_of(static_cast<unsigned long>(current_line), digits + sizeof digits - 1), -1);
    add(": ", -1);
    int comment = warning_length;
    add("warning: ", -1);
    add(text, -1);
    if (quoted != nullptr) {
        add("'", -1);
        add(quoted, QUOTED_MAX);
        add("'", -1);
    }
    add(after, -1);
    add("\n", -1);
    warning[warning_length] = '\0';
    platform_write(PLATFORM_STDERR, warning);
    out_text("# ");
    out_text(warning + comment);
}

long warning_count()
{
    return warnings;
}

void reset_warnings()
{
    warnings = 0;
}
