#include "vorncfg/convert/output.hpp"

#include "vorncfg/convert/words.hpp"

#include "common/bytes.hpp"
#include "platform/platform.hpp"

int writing;
const char* current_file;
long current_line;
long warnings;

const char LEFT_OUT[] = ": left out";

static const int QUOTED_MAX = 60;

// What goes to the standard streams is gathered in one buffer, written
// when it is full or the other stream is written to. A bit per stream
// that did not take all that was written to it.
static char* buffer; // OUTPUT_BUFFER_SIZE bytes
static int buffered;
static platform_stream buffered_for = PLATFORM_STDOUT;
static int lost;

void use_output_buffer(char* bytes)
{
    buffer = bytes;
    buffered = 0;
}

static void flush()
{
    buffer[buffered] = '\0';
    if (buffered != 0 && !platform_write_checked(buffered_for, buffer))
        lost |= buffered_for;
    buffered = 0;
}

static void put(platform_stream stream, const char* text)
{
    if (stream != buffered_for)
        flush();
    buffered_for = stream;
    while (*text != '\0') {
        if (buffered == OUTPUT_BUFFER_SIZE - 1)
            flush();
        buffer[buffered++] = *text++;
    }
}

int flush_output()
{
    flush();
    if (!platform_write_all(PLATFORM_STDOUT, ""))
        lost |= PLATFORM_STDOUT;
    if (!platform_write_all(PLATFORM_STDERR, ""))
        lost |= PLATFORM_STDERR;
    int was = lost;
    lost = 0;
    return was;
}

void out_text(const char* text)
{
    if (writing)
        put(PLATFORM_STDOUT, text);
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

// Writes at most `most` bytes of `text` (most < OUTPUT_LINE_MAX), then
// "..." when it was longer.
static void write_cut(platform_stream stream, const char* text, int most)
{
    char shown[OUTPUT_LINE_MAX];
    int n = 0;
    for (; text[n] != '\0' && n != most; ++n)
        shown[n] = text[n];
    shown[n] = '\0';
    put(stream, shown);
    if (text[n] != '\0')
        put(stream, "...");
}

// Writes a file name with each byte outside printable ASCII as \xNN, so
// that no byte of it can end the line it stands in.
static void write_name(platform_stream stream, const char* name)
{
    static const char HEX[] = "0123456789ABCDEF";
    for (; *name != '\0'; ++name) {
        unsigned char byte = static_cast<unsigned char>(*name);
        char shown[5] = {*name, '\0', '\0', '\0', '\0'};
        if (byte < 0x20 || byte >= 0x7F) {
            shown[0] = '\\';
            shown[1] = 'x';
            shown[2] = HEX[byte >> 4];
            shown[3] = HEX[byte & 15];
        }
        put(stream, shown);
    }
}

void out_commented(const char* line)
{
    if (!writing)
        return;
    out_text("# ");
    write_cut(PLATFORM_STDOUT, line, OUTPUT_LINE_MAX - 5);
    out_text("\n");
}

void out_commented_name(const char* name)
{
    if (!writing)
        return;
    out_text("# ");
    write_name(PLATFORM_STDOUT, name);
    out_text("\n");
}

void out_number(unsigned long number)
{
    char digits[12];
    out_text(decimal_digits(number, digits + sizeof digits - 1));
}

// Writes the warning's text from `start` on to the stream.
static void write_warning(platform_stream stream, const char* start, const char* text, const char* quoted,
                          const char* after, int name)
{
    put(stream, start);
    put(stream, "warning: ");
    put(stream, text);
    if (quoted != nullptr) {
        put(stream, "'");
        if (name)
            write_name(stream, quoted);
        else
            write_cut(stream, quoted, QUOTED_MAX);
        put(stream, "'");
    }
    put(stream, after);
    put(stream, "\n");
}

void warn(const char* text)
{
    warn(text, nullptr, "");
}

static void warn_as(const char* text, const char* quoted, const char* after, int name)
{
    ++warnings;
    if (!writing)
        return;
    char digits[14];
    char* number = decimal_digits(static_cast<unsigned long>(current_line), digits + sizeof digits - 3);
    *--number = ':';
    text_copy(digits + sizeof digits - 3, ": ");
    write_name(PLATFORM_STDERR, current_file);
    write_warning(PLATFORM_STDERR, number, text, quoted, after, name);
    write_warning(PLATFORM_STDOUT, "# ", text, quoted, after, name);
}

void warn(const char* text, const char* quoted, const char* after)
{
    warn_as(text, quoted, after, 0);
}

void warn_name(const char* text, const char* name, const char* after)
{
    warn_as(text, name, after, 1);
}

int value_fits(const char* value)
{
    if (!not_one_word(value) && text_length(value) <= OUTPUT_LINE_MAX - 15)
        return 1;
    warn("", value, ": not one word of at most 240 bytes");
    return 0;
}

void comment_never_applies(const char* line)
{
    out_text("# never applies, set above:\n");
    out_commented(line);
}
