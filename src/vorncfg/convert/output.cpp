#include "vorncfg/convert/output.hpp"

#include "common/bytes.hpp"
#include "platform/platform.hpp"
#include "vorncfg/convert/state.hpp"


const char LEFT_OUT[] = ": left out";

static const int QUOTED_MAX = 60;

void out_text(const char* text)
{
    if (conversion.writing)
        platform_write(PLATFORM_STDOUT, text);
}

void out_host(const char* pattern)
{
    out_text("Host ");
    out_text(pattern);
    out_text("\n");
}

void out_setting(const char* keyword, const char* value)
{
    out_text("    ");
    out_text(keyword);
    out_text(" ");
    out_text(value);
    out_text("\n");
}

// Writes at most `most` bytes of `text`, then "..." when it was longer.
static void write_cut(platform_stream stream, const char* text, int most)
{
    for (; *text != '\0' && most != 0; --most)
        platform_write_byte(stream, static_cast<unsigned char>(*text++));
    if (*text != '\0')
        platform_write(stream, "...");
}

void out_commented(const char* line)
{
    if (!conversion.writing)
        return;
    out_text("# ");
    write_cut(PLATFORM_STDOUT, line, OUTPUT_LINE_MAX - 5);
    out_text("\n");
}

void out_copied(const char* line)
{
    if (!conversion.writing)
        return;
    write_cut(PLATFORM_STDOUT, line, OUTPUT_LINE_MAX - 3);
    out_text("\n");
}

void out_number(unsigned long number)
{
    char digits[12];
    out_text(decimal_digits(number, digits + sizeof digits - 1));
}

static void write_warning(platform_stream stream, const char* start, const char* text, const char* quoted,
                          const char* after)
{
    platform_write(stream, start);
    platform_write(stream, "warning: ");
    platform_write(stream, text);
    if (quoted != nullptr) {
        platform_write(stream, "'");
        write_cut(stream, quoted, QUOTED_MAX);
        platform_write(stream, "'");
    }
    platform_write(stream, after);
    platform_write(stream, "\n");
}

void convert_warn(const char* text)
{
    convert_warn(text, nullptr, "");
}

void convert_warn(const char* text, const char* quoted, const char* after)
{
    ++conversion.warnings;
    if (!conversion.writing)
        return;
    char digits[14];
    char* number = decimal_digits(static_cast<unsigned long>(conversion.line), digits + sizeof digits - 3);
    *--number = ':';
    text_copy(digits + sizeof digits - 3, ": ");
    platform_write(PLATFORM_STDERR, conversion.file);
    write_warning(PLATFORM_STDERR, number, text, quoted, after);
    write_warning(PLATFORM_STDOUT, "# ", text, quoted, after);
}

// 1 when the text holds white space or is empty: it cannot be one value
// of a line of our format.
static int not_one_word(const char* text)
{
    if (*text == '\0')
        return 1;
    for (; *text != '\0'; ++text)
        if (is_white_space(static_cast<unsigned char>(*text)))
            return 1;
    return 0;
}

int value_fits(const char* value)
{
    if (!not_one_word(value) && text_length(value) <= OUTPUT_LINE_MAX - 15)
        return 1;
    convert_warn("", value, ": not one word of at most 240 bytes");
    return 0;
}

void comment_never_applies(const char* line)
{
    out_text("# never applies, set above:\n");
    out_commented(line);
}
