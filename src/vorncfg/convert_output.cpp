#include "vorncfg/convert_output.hpp"

#include "common/bytes.hpp"
#include "platform/platform.hpp"

int writing;
const char* current_file;
long current_line;

static const int QUOTED_MAX = 60;
static const char WARNING_COMMENT[] = "# warning: ";

static char warning[OUTPUT_LINE_MAX + 1];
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

void out_commented(const char* line)
{
    if (!writing)
        return;
    platform_write(PLATFORM_STDOUT, "# ");
    std::size_t length = 0;
    for (; line[length] != '\0' && length < OUTPUT_LINE_MAX - 2; ++length)
        platform_write_byte(PLATFORM_STDOUT, static_cast<unsigned char>(line[length]));
    out_end();
}

static void warning_byte(char byte)
{
    if (warning_length < static_cast<int>(sizeof warning - sizeof WARNING_COMMENT))
        warning[warning_length++] = byte;
}

static void warning_text(const char* text, int most)
{
    for (; *text != '\0' && most-- != 0; ++text)
        warning_byte(*text);
    if (*text != '\0')
        warning_text("...", -1);
}

static void write_number(platform_stream stream, long number)
{
    char digits[24];
    char* p = digits + sizeof digits;
    *--p = '\0';
    unsigned long n = number < 0 ? 0 : static_cast<unsigned long>(number);
    do {
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    platform_write(stream, p);
}

void out_number(long number)
{
    if (writing)
        write_number(PLATFORM_STDOUT, number);
}

void warn(const char* text, const char* quoted, const char* after)
{
    ++warnings;
    if (!writing)
        return;
    warning_length = 0;
    warning_text(text, -1);
    if (quoted != nullptr) {
        warning_byte('\'');
        warning_text(quoted, QUOTED_MAX);
        warning_byte('\'');
    }
    warning_text(after, -1);
    warning[warning_length] = '\0';
    platform_write(PLATFORM_STDERR, current_file);
    platform_write(PLATFORM_STDERR, ":");
    write_number(PLATFORM_STDERR, current_line);
    platform_write(PLATFORM_STDERR, ": warning: ");
    platform_write(PLATFORM_STDERR, warning);
    platform_write(PLATFORM_STDERR, "\n");
    out_text(WARNING_COMMENT);
    out_text(warning);
    out_end();
}

long warning_count()
{
    return warnings;
}

void reset_warnings()
{
    warnings = 0;
}
