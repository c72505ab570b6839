#include "vorncfg/report/report.hpp"

#include <cstdint>

#include "common/bytes.hpp"
#include "platform/platform.hpp"
#include "vorncfg/report/packed.hpp"

const char REPORT_WARNING[] = "warning: ";
PACKED_EXTERN(DOES_NOT_MATCH, " does not match ");
PACKED_EXTERN(CONNECTS_DIRECTLY, "; vornd386 connects directly");
PACKED_TEXT(NOTE, "note: ");
static const char SHORTENED[] = "...";
static const char CONTINUED[] = "    ";
const int LONGEST_SHOWN = 40;  // configuration text is cut to this many columns at most,
const int SHORTEST_SHOWN = 16; // and to fit the line, no shorter than this

// A line in pieces until it is written.
enum piece_kind {
    FIXED,  // the report's own text
    CONFIG, // configuration text: escaped, may be shortened
    NAME,   // a file name: escaped, never shortened
    PACKED, // the report's own text, packed
};

struct piece {
    const char* text;
    std::uint8_t kind;   // a piece_kind
    std::int16_t shown;  // columns it may take; the whole text when it fits
    std::int16_t width;  // columns the whole text takes
};

const int MAX_PIECES = 72; // the echo: "Command:" and 31 entries, each after a space
// A line as shown: its texts, configuration text LONGEST_SHOWN columns at
// most; a longer line (a long file name) is cut.
const int LINE_ROOM = 480;
const int NUMBER_ROOM = 12; // a long in decimal, its sign and the terminator
const int NUMBERS = 4;      // numbers in one line

// The report's state: the line being built and what was counted.
struct report_state {
    piece pieces[MAX_PIECES];
    int piece_count;
    char numbers[NUMBERS][NUMBER_ROOM];
    int number_count;
    char line_text[LINE_ROOM];
    long warnings, notes;
    int write_failed;
};
static report_state report;

static void add_piece(const char* text, piece_kind kind)
{
    if (report.piece_count < MAX_PIECES)
        report.pieces[report.piece_count++] = {text, static_cast<std::uint8_t>(kind), 0, 0};
}

void report_text(const char* text)
{
    add_piece(text, FIXED);
}

void report_text(packed_text text)
{
    add_piece(reinterpret_cast<const char*>(text.bytes), PACKED);
}

void report_config(const char* text)
{
    add_piece(text, CONFIG);
}

void report_spaced(const char* text)
{
    report_text(" ");
    report_config(text);
}

void report_quoted(const char* text)
{
    report_text("'");
    report_config(text);
    report_text("'");
}

void report_number(long number)
{
    char* digits = report.numbers[report.number_count++ % NUMBERS];
    unsigned long n = number < 0 ? 0ul - static_cast<unsigned long>(number) : static_cast<unsigned long>(number);
    char* p = decimal_digits(n, digits + NUMBER_ROOM - 1);
    if (number < 0)
        *--p = '-';
    report_text(p);
}

void report_count(long count, const char* noun)
{
    report_number(count);
    report_text(" ");
    report_text(noun);
    if (count != 1)
        report_text("s");
}

void report_start(const char* file, long line)
{
    add_piece(file, NAME);
    if (line != 0) {
        report_text(":");
        report_number(line);
    }
    report_text(": ");
}

void report_warning_start(const char* file, long line)
{
    ++report.warnings;
    report_start(file, line);
    report_text(REPORT_WARNING);
}

void report_note_start(const char* file, long line)
{
    ++report.notes;
    report_start(file, line);
    report_text(NOTE);
}

static bool is_printable(unsigned char byte)
{
    return byte >= 0x20 && byte < 0x7F;
}

static int shown_width(unsigned char byte)
{
    return is_printable(byte) ? 1 : 4; // \xNN
}

// Reads the piece's text as it is shown, unescaped.
static text_reader read_piece(const piece& p)
{
    text_reader reader = read_plain(p.text);
    reader.packed = p.kind == PACKED;
    return reader;
}

// The piece's own text is shown as it is; configuration text and names
// escaped.
static bool is_fixed(const piece& p)
{
    return p.kind == FIXED || p.kind == PACKED;
}

static int full_width(const piece& p)
{
    int width = 0;
    text_reader reader = read_piece(p);
    for (char c; (c = next_byte(reader)) != '\0';)
        width += !is_fixed(p) ? shown_width(static_cast<unsigned char>(c)) : 1;
    return width;
}

// Sets every piece's width and how much of it is shown: configuration text no wider than
// LONGEST_SHOWN, and, when that makes the line fit, cut down (the widest
// first, to no less than SHORTEST_SHOWN) until it fits. A line that cannot
// fit keeps its texts whole and is broken instead.
static void fit_pieces()
{
    int total = 0;
    int shortest = 0; // the line's width with every configuration text cut short
    for (int i = 0; i < report.piece_count; ++i) {
        int width = full_width(report.pieces[i]);
        report.pieces[i].width = static_cast<std::int16_t>(width);
        if (report.pieces[i].kind == CONFIG && width > LONGEST_SHOWN)
            width = LONGEST_SHOWN;
        report.pieces[i].shown = static_cast<std::int16_t>(width);
        total += width;
        shortest += report.pieces[i].kind == CONFIG && width > SHORTEST_SHOWN ? SHORTEST_SHOWN : width;
    }
    if (shortest > REPORT_WIDTH)
        return;
    while (total > REPORT_WIDTH) {
        piece* widest = nullptr;
        for (int i = 0; i < report.piece_count; ++i)
            if (report.pieces[i].kind == CONFIG && report.pieces[i].shown > SHORTEST_SHOWN &&
                (widest == nullptr || report.pieces[i].shown > widest->shown))
                widest = &report.pieces[i];
        int cut = total - REPORT_WIDTH;
        int shown = widest->shown - cut < SHORTEST_SHOWN ? SHORTEST_SHOWN : widest->shown - cut;
        total -= widest->shown - shown;
        widest->shown = static_cast<std::int16_t>(shown);
    }
}

char* write_escaped(char* out, unsigned char byte)
{
    static const char HEX[] = "0123456789ABCDEF";
    out[0] = '\\';
    out[1] = 'x';
    out[2] = HEX[byte >> 4];
    out[3] = HEX[byte & 15];
    return out + 4;
}

// Appends the piece to [out, end) as it is shown (fit_pieces has set its
// widths); returns the new end.
static char* render_piece(char* out, char* end, const piece& p)
{
    int whole = p.width <= p.shown;
    int room = whole ? p.shown : p.shown - 3;
    text_reader reader = read_piece(p);
    for (char c; (c = next_byte(reader)) != '\0';) {
        unsigned char byte = static_cast<unsigned char>(c);
        int width = !is_fixed(p) ? shown_width(byte) : 1;
        if (width > room || end - out < 5)
            break;
        room -= width;
        if (width == 1)
            *out++ = static_cast<char>(byte);
        else
            out = write_escaped(out, byte);
    }
    if (!whole && end - out > 3)
        out = text_copy(out, SHORTENED) + 3;
    return out;
}

static void write_text(const char* text)
{
    if (!platform_write_all(PLATFORM_STDOUT, text))
        report.write_failed = 1;
}

// Writes line_text, broken at spaces into lines of at most REPORT_WIDTH
// columns where it is longer.
static void write_broken(char* text)
{
    int indent = 0;
    for (;;) {
        int length = static_cast<int>(text_length(text));
        if (indent + length <= REPORT_WIDTH)
            break;
        int cut = REPORT_WIDTH - indent;
        while (cut > 0 && text[cut] != ' ')
            --cut;
        if (cut == 0)
            break; // one word wider than a line: it stays whole
        text[cut] = '\0';
        if (indent != 0)
            write_text(CONTINUED);
        write_text(text);
        write_text("\n");
        text += cut + 1;
        indent = sizeof CONTINUED - 1;
    }
    if (indent != 0)
        write_text(CONTINUED);
    write_text(text);
    write_text("\n");
}

void report_end()
{
    fit_pieces();
    char* out = report.line_text;
    for (int i = 0; i < report.piece_count; ++i)
        out = render_piece(out, report.line_text + LINE_ROOM, report.pieces[i]);
    *out = '\0';
    report.piece_count = report.number_count = 0;
    write_broken(report.line_text);
}

// Writes the piece whole, however long, a part at a time.
static void write_piece_whole(const piece& p)
{
    char part[68];
    int used = 0;
    text_reader reader = read_piece(p);
    for (;;) {
        unsigned char byte = static_cast<unsigned char>(next_byte(reader));
        if (byte == '\0' || used > 60) {
            part[used] = '\0';
            write_text(part);
            used = 0;
        }
        if (byte == '\0')
            return;
        if (is_fixed(p) || is_printable(byte))
            part[used++] = static_cast<char>(byte);
        else
            used = static_cast<int>(write_escaped(part + used, byte) - part);
    }
}

void report_end_as_is()
{
    for (int i = 0; i < report.piece_count; ++i)
        write_piece_whole(report.pieces[i]);
    report.piece_count = report.number_count = 0;
    write_text("\n");
}

void report_add_warnings(long count)
{
    report.warnings += count;
}

long report_warnings()
{
    return report.warnings;
}

long report_notes()
{
    return report.notes;
}

int report_write_failed()
{
    return report.write_failed;
}

void reset_report()
{
    report = {};
}

PACKED_TEXT(CANNOT_BE_OPENED, ": it cannot be opened");
PACKED_TEXT(NO_SUCH_FILE, ": no such file beside this one");
PACKED_TEXT(A_DIRECTORY, ": a directory, not a file");
PACKED_TEXT(A_DEVICE, ": a device or a FIFO, not a file");
PACKED_TEXT(NO_PERMISSION, ": no permission to read it");
PACKED_TEXT(LINKS_IN_A_CIRCLE, ": its symbolic links lead in a circle");

const packed_text NOT_OPENED[] = {
    CANNOT_BE_OPENED, NO_SUCH_FILE, A_DIRECTORY, A_DEVICE, NO_PERMISSION, LINKS_IN_A_CIRCLE, CANNOT_BE_OPENED,
};
