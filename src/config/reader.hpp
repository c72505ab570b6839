// The configuration file reader: lines, tokens, comments and Host sections.
#ifndef VORN_READER_HPP
#define VORN_READER_HPP

#include <cstdint>

#include "common/bytes.hpp"
#include "platform/platform.hpp"

const int CONFIG_LINE_SIZE = 256; // 255 bytes of text and the terminator

// The keyword that opens a section ("Host"), compared with A-Z folded.
inline constexpr char SECTION_KEYWORD[] = "Host";
const long SECTION_KEYWORD_LENGTH = sizeof SECTION_KEYWORD - 1;

// The four bytes at `p` with A-Z folded to a-z in each of them (and 0x20
// OR-ed into every other byte), as one word. The section keyword is four
// letters: the word equals SECTION_WORD exactly when the bytes are the
// keyword's, A-Z folded.
inline std::uint32_t folded_word_at(const void* p)
{
    return word_at(p) | 0x20202020;
}
constexpr std::uint32_t folded_letter(int at)
{
    return static_cast<std::uint32_t>(SECTION_KEYWORD[at] | 0x20) << (8 * at);
}
static_assert(SECTION_KEYWORD_LENGTH == 4 && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the section keyword is compared as one little-endian word");
const std::uint32_t SECTION_WORD = folded_letter(0) | folded_letter(1) | folded_letter(2) | folded_letter(3);

// Reads the named file and hands every setting of a section whose Host
// pattern matches `host` to apply_setting. A file that cannot be opened is
// skipped without a word. `host` is fixed for the whole file.
void read_config_file(const char* name, const char* host);

// An open configuration file, read a block at a time. The platform hands
// over the file's bytes as they stand; a Ctrl-Z ends the text like the
// physical end, and is looked for by each scan that takes bytes from the
// block (the line read, and the pass over lines outside an applying
// section) among the bytes it takes, before anything of them has an
// effect and before the next block is asked for.
struct config_stream {
    platform_file* file;
    const unsigned char* next; // the unread rest of the current block
    const unsigned char* end;  // its end, or the Ctrl-Z that ends the text
    int over;                  // 1 once the end of the text is known: the platform is not asked again
    int ended;                 // how the text ended: PLATFORM_READ_END, _ERROR or _CUT (0 while not
                               // over; after a Ctrl-Z that ends its block, 1 until next_config_block)
};

// The byte that ends a file's text like its physical end.
const unsigned char CTRL_Z = 0x1A;

// Starts reading an open file.
void start_config_stream(config_stream* stream, platform_file* file);

// Fetches the next block into the stream. Returns 0 when there is none
// (the end of the text): from then on the platform is not asked again,
// and `ended` tells how the text ended.
int next_config_block(config_stream* stream);

// Looks for a Ctrl-Z among [from, to), bytes of the stream's block. Where
// one stands, the text ends there: the block ends before it and no other
// is taken. `ended` is PLATFORM_READ_CUT when a byte follows it (in the
// block, or else in the file: next_config_block, called once the block's
// bytes are done with, reads one more block to tell), PLATFORM_READ_END
// when none does. Returns the Ctrl-Z, or null when [from, to) holds none.
const unsigned char* end_at_ctrl_z(config_stream* stream, const unsigned char* from, const unsigned char* to);

// The host as the lines outside an applying section are judged against it.
struct judged_host {
    const char* name;
    const char* end; // its terminator, when it is plain
    int plain;       // 1 when a pattern byte equal to any byte of it stands for
                     // that byte exactly: it holds no white space, '*' or '?',
                     // and it is shorter than a line (so that judging it costs
                     // little whatever its length)
};

// The host judged once for a file: looks at no more than its first
// CONFIG_LINE_SIZE bytes.
judged_host judge_host(const char* host);

// Moves the stream past the lines that lie outside an applying section and
// cannot open one that applies to `host`; stops before the first line that
// must be read, or at the end of the file. Chosen by the build: the front
// end's pass_over.cpp judges lines where they stand in the block;
// read_every_line.cpp, for VORNCFG.COM, whose reader observes every line
// as it explains, passes over none.
void pass_over_lines(config_stream* stream, const judged_host* host);

// Reads the next line into `buffer` (always terminated), dropping every CR
// and cutting the text to size - 1 bytes; the rest of a longer line is read
// and thrown away. Returns the buffer when a line feed ended the line, null
// at the end of the file (its physical end or a Ctrl-Z), where the buffer
// holds the unterminated last line. After a read error it returns null
// with the buffer empty: the line in progress is dropped.
char* read_config_line(config_stream* stream, char* buffer, int size);

// Tokens of a line held as the byte range [p, end): its text ends at `end`
// or at its first zero byte, whichever comes first. Both ways of reading a
// file (the line read into the line buffer, and the line judged where it
// stands in the block) take lines apart with these functions and no others.

// 1 for a byte of a token: neither white space nor zero. Every byte above
// the space is one, which settles most bytes with one comparison.
inline int is_token_byte(unsigned char byte)
{
    return byte > ' ' || (byte != '\0' && !is_white_space(byte));
}

// The first byte of [p, end) that is not white space, or `end`.
inline const char* skip_white_space(const char* p, const char* end)
{
    while (p != end && is_white_space(static_cast<unsigned char>(*p)))
        ++p;
    return p;
}

// The first byte after the token at `p`: white space, a zero byte, or `end`.
inline const char* skip_token(const char* p, const char* end)
{
    while (p != end && is_token_byte(static_cast<unsigned char>(*p)))
        ++p;
    return p;
}

// A token of a line: the bytes [begin, end).
struct line_token {
    const char* begin;
    const char* end;
};

// Finds the first tokens of the line [line, end), at most `wanted` of
// them, in order into `tokens`, and returns how many it found. A setting
// line has two: the keyword and the value.
int find_tokens(const char* line, const char* end, line_token* tokens, int wanted);

// Writes a zero byte at the end of each of `count` tokens found in `line`,
// a writable line buffer.
void end_tokens(char* line, const line_token* tokens, int count);

// 1 when the token [token, token_end) is the section keyword, A-Z folded.
int is_section_keyword(const char* token, const char* token_end);

// 1 when the line is empty, all white space, or its first byte that is not
// white space is '#'.
int is_blank_or_comment(const char* line);

// For a line of two or more tokens: ends the first two tokens in place,
// points `keyword` and `value` at them and returns 1. Returns 0 for any other
// line.
int split_keyword_value(char* line, char** keyword, char** value);

#endif
