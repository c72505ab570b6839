#include "vorncfg/convert_output.hpp"

#include "common/bytes.hpp"
#include "platform/platform.hpp"

int writing;
const char* current_file;
long current_line;

const char LEFT_OUT[] = ": left out";

static const int QUOTED_MAX = 60;
static const int FILE_NAME_MAX = 80;

static long warnings;

// A line built in a buffer on the stack.
struct line_buffer {
    int length;
    char text[FILE_NAME_MAX + 16 + OUTPUT_LINE_MAX];
};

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
static void add(line_buffer* line, const char* text, int most = -1)
{
    for (; *text != '\0' && most-- != 0; ++text)
        if (line->length < static_cast<int>(sizeof line->text) - 4)
            line->text[line->length++] = *text;
    if (*text != '\0')
        add(line, "...");
    line->text[line->length] = '\0';
}

void out_commented(const char* text)
{
    line_buffer line;
    line.length = 0;
    add(&line, "# ");
    add(&line, text, OUTPUT_LINE_MAX - 5);
    add(&line, "\n");
    out_text(line.text);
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
    // "FILE:LINE: warning: TEXT" for standard error; from "warning:" on
    // it is also the comment in the output.
    char digits[12];
    line_buffer line;
    line.length = 0;
    add(&line, current_file, FILE_NAME_MAX);
    add(&line, ":");
    add(&line, digits_of(static_cast<unsigned long>(current_line), digits + sizeof digits - 1));
    add(&line, ": ");
    int comment = line.length;
    add(&line, "warning: ");
    add(&line, text);
    if (quoted != nullptr) {
        add(&line, "'");
        add(&line, quoted, QUOTED_MAX);
        add(&line, "'");
    }
    add(&line, after);
    add(&line, "\n");
    platform_write(PLATFORM_STDERR, line.text);
    out_text("# ");
    out_text(line.text + comment);
}

long warning_count()
{
    return warnings;
}

void reset_warnings()
{
    warnings = 0;
}
