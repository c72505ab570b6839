#include "vorncfg/convert/output.hpp"

#include "common/bytes.hpp"
#include "platform/platform.hpp"
#include "vorncfg/convert/state.hpp"
#include "vorncfg/report/report.hpp"

PACKED_EXTERN(LEFT_OUT, ": left out");
PACKED_EXTERN(NO_MEMORY, "no memory");
PACKED_EXTERN(REST_LEFT_OUT, ": the rest is left out");

static const int QUOTED_MAX = 60;

// What goes to standard output is gathered in the buffer, then moved to
// the spool (or, once the spooling has ended, written) when it is full.
// Standard error is written at once. A bit per stream that did not take
// all that was written to it.
static char* buffer; // OUTPUT_BUFFER_SIZE bytes
// What the buffer held when the spool was full, up to its last whole
// line: written after the spool.
static char* kept; // OUTPUT_BUFFER_SIZE bytes or more, free once the reading is over
static int buffered;
static std::uint8_t spooling;
static std::uint8_t lost;

static platform_far spool;
static unsigned long spool_size, spool_used;
std::uint8_t spool_full;

static const unsigned long SPOOL_GROWTH = 16384;

void use_output_buffer(char* bytes, char* room_at_the_end)
{
    buffer = bytes;
    kept = room_at_the_end;
    buffered = 0;
    spooling = 1;
    lost = 0; // a message of a run that failed before may have been lost
}

unsigned long spool_append(spool_kind kind, const void* bytes, unsigned count)
{
    // The spool grows by SPOOL_GROWTH bytes, or where the system has less,
    // by what the record needs.
    unsigned need = count + 2;
    for (unsigned long more = SPOOL_GROWTH; spool_used + need > spool_size; more = need)
        if (platform_far_resize(&spool, spool_used + more))
            spool_size = spool_used + more;
        else if (more == need)
            return spool_full = 1, 0;
    unsigned short head = static_cast<unsigned short>(kind | count);
    platform_far_put(spool, spool_used, &head, 2);
    platform_far_put(spool, spool_used + 2, bytes, count);
    spool_used += need;
    return spool_used - count - 1;
}

unsigned spool_read(unsigned long place, void* bytes)
{
    unsigned short head;
    platform_far_get(spool, place - 1, &head, 2);
    platform_far_get(spool, place + 1, bytes, head & 0x7FFFu);
    return head;
}

// Writes a text on the stream at once, taking down a write that failed.
static void write_now(platform_stream stream, const char* text)
{
    if (!platform_write_checked(stream, text))
        lost |= stream;
}

// Moves what the buffer holds to the spool, or writes it. Once the spool
// is full, the buffer keeps what it holds for end_spooling, and nothing
// more is gathered.
static void flush()
{
    if (spooling) {
        if (spool_full || (buffered != 0 && spool_append(SPOOL_OUTPUT, buffer, static_cast<unsigned>(buffered)) == 0))
            return;
    } else {
        buffer[buffered] = '\0';
        write_now(PLATFORM_STDOUT, buffer);
    }
    buffered = 0;
}

static void write_warning(platform_stream stream, const char* start, packed_text text, const char* quoted,
                          packed_text after, int name);

void end_spooling()
{
    flush();
    int length = spool_full ? buffered : 0;
    while (length != 0 && buffer[length - 1] != '\n')
        --length;
    bytes_copy(kept, buffer, static_cast<std::size_t>(length));
    kept[length] = '\0';
    buffered = 0;
    spooling = 0;
}

void write_spooled_output()
{
    // Each record is written as it is, after what the buffer holds.
    flush();
    char record[SPOOL_RECORD_MAX + 1];
    for (unsigned long place = 1; place < spool_used;) {
        unsigned head = spool_read(place, record);
        unsigned count = head & 0x7FFFu;
        record[count] = '\0';
        if (!(head & SPOOL_HOSTNAME))
            write_now(PLATFORM_STDOUT, record);
        place += count + 2u;
    }
    out_text(kept);
    if (spool_full)
        write_warning(PLATFORM_STDOUT, "# ", NO_MEMORY, nullptr, REST_LEFT_OUT, 0);
}

void release_spool()
{
    platform_far_release(spool);
    spool = 0;
    spool_size = spool_used = 0;
    spool_full = 0;
    spooling = 1;
}

// The texts written here are short: each is copied to its zero byte in
// one pass rather than measured first.
static void put(platform_stream stream, const char* text)
{
    if (stream == PLATFORM_STDERR)
        return write_now(stream, text);
    // Locals, not the globals, in the loop: a store through `out` could
    // change them as far as the compiler knows.
    char* out = buffer + buffered;
    char* const last = buffer + OUTPUT_BUFFER_SIZE - 1;
    for (; *text != '\0'; *out++ = *text++) {
        if (out != last)
            continue;
        buffered = OUTPUT_BUFFER_SIZE - 1;
        flush();
        if (buffered == OUTPUT_BUFFER_SIZE - 1)
            return; // the spool is full
        out = buffer;
    }
    buffered = static_cast<int>(out - buffer);
}

int flush_output()
{
    flush();
    // Standard error holds nothing back.
    if (!platform_write_all(PLATFORM_STDOUT, ""))
        lost |= PLATFORM_STDOUT;
    int was = lost;
    lost = 0;
    return was;
}

// Writes a fixed text, decoded a part at a time.
static void put_packed(platform_stream stream, packed_text text)
{
    text_reader reader = read_packed(text);
    char part[64];
    while (read_part(reader, part, sizeof part) != 0)
        put(stream, part);
}

void error_text(packed_text text)
{
    put_packed(PLATFORM_STDERR, text);
}

void out_text(const char* text)
{
    put(PLATFORM_STDOUT, text);
}

void out_text(packed_text text)
{
    put_packed(PLATFORM_STDOUT, text);
}

void out_line(const char* text)
{
    out_text(text);
    out_text("\n");
}

void out_host(const char* pattern)
{
    out_text("Host ");
    out_line(pattern);
}

void out_setting(const char* keyword, const char* value)
{
    out_text("    ");
    out_text(keyword);
    out_text(" ");
    out_line(value);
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
    for (; *name != '\0'; ++name) {
        unsigned char byte = static_cast<unsigned char>(*name);
        char shown[5] = {*name, '\0', '\0', '\0', '\0'};
        if (byte < 0x20 || byte >= 0x7F)
            write_escaped(shown, byte);
        put(stream, shown);
    }
}

void out_commented(const char* line)
{
    out_text("# ");
    write_cut(PLATFORM_STDOUT, line, OUTPUT_LINE_MAX - 5);
    out_text("\n");
}

void out_copied(const char* line)
{
    write_cut(PLATFORM_STDOUT, line, OUTPUT_LINE_MAX - 3);
    out_text("\n");
}

void out_commented_name(const char* name)
{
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
static void write_warning(platform_stream stream, const char* start, packed_text text, const char* quoted,
                          packed_text after, int name)
{
    put(stream, start);
    put(stream, REPORT_WARNING);
    put_packed(stream, text);
    if (quoted != nullptr) {
        put(stream, "'");
        if (name)
            write_name(stream, quoted);
        else
            write_cut(stream, quoted, QUOTED_MAX);
        put(stream, "'");
    }
    put_packed(stream, after);
    put(stream, "\n");
}

static void warn_as(packed_text text, const char* quoted, packed_text after, int name)
{
    ++conversion.warnings;
    char digits[14];
    char* number = decimal_digits(static_cast<unsigned long>(conversion.line), digits + sizeof digits - 3);
    *--number = ':';
    text_copy(digits + sizeof digits - 3, ": ");
    write_name(PLATFORM_STDERR, conversion.file);
    write_warning(PLATFORM_STDERR, number, text, quoted, after, name);
    write_warning(PLATFORM_STDOUT, "# ", text, quoted, after, name);
}

void convert_warn(packed_text text, const char* quoted, packed_text after)
{
    warn_as(text, quoted, after, 0);
}

void convert_warn(packed_text text)
{
    warn_as(text, nullptr, NO_TEXT, 0);
}

void convert_warn_name(packed_text text, const char* name, packed_text after)
{
    warn_as(text, name, after, 1);
}

PACKED_EXTERN(NOT_ONE_WORD, ": not one word of at most 240 bytes");

bool value_fits(const char* value)
{
    // One pass: to the end, or to white space, which no value of our
    // format may hold.
    const char* end = value;
    while (*end != '\0' && !is_white_space(static_cast<unsigned char>(*end)))
        ++end;
    if (*end == '\0' && end != value && end - value <= OUTPUT_LINE_MAX - 15)
        return true;
    convert_warn(NO_TEXT, value, NOT_ONE_WORD);
    return false;
}

void comment_never_applies(const char* line)
{
    out_text(PACKED("# never applies, set above:\n"));
    out_commented(line);
}
