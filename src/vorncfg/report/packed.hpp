// vorncfg's fixed texts kept packed: each word of PACKED_WORDS that a text
// holds is written as one byte, 0x80 for the first word, 0x81 for the
// next and so on; every other byte of the text (all of them below 0x80)
// stands for itself. The packing is done by the compiler: PACKED("...")
// and PACKED_TEXT(NAME, "...") keep only the packed bytes (the fewest a
// text packs into), so the program
// holds no plain copy of the text.
//
// A packed text has a type of its own, packed_text: the writers that take
// one decode it, and data (names, values, lines of a file, whose bytes
// from 0x80 on are the user's) stays a plain char pointer that no writer
// decodes.
#ifndef VORN_PACKED_HPP
#define VORN_PACKED_HPP

#include "vorncfg/report/packed_words.hpp"

// A fixed text, packed, ended by a zero byte: made only by PACKED,
// PACKED_TEXT, PACKED_EXTERN and ascii_text.
struct packed_text {
    const unsigned char* bytes;
};

// The empty text.
inline constexpr unsigned char NO_TEXT_BYTES[1] = {0};
constexpr packed_text NO_TEXT = {NO_TEXT_BYTES};

// Reads a text a byte at a time: a packed text decoded, a plain one (data)
// as it is.
struct text_reader {
    const unsigned char* at;
    const char* word; // the rest of the word being decoded; "" between words
    bool packed;
};

constexpr text_reader read_packed(packed_text text)
{
    return {text.bytes, "", 1};
}

inline text_reader read_plain(const char* text)
{
    return {reinterpret_cast<const unsigned char*>(text), "", 0};
}

// A fixed text of the program that is plain ASCII (a keyword of OpenSSH's
// table as a warning's text) as a packed text: every byte below 0x80
// stands for itself. Never for data.
inline packed_text ascii_text(const char* fixed)
{
    return {reinterpret_cast<const unsigned char*>(fixed)};
}

// The word written as `code` (0x80 and over).
constexpr const char* packed_word(unsigned char code)
{
    const char* word = PACKED_WORDS;
    for (int skip = code - 0x80; skip != 0; --skip) {
        while (*word != '\0')
            ++word;
        ++word;
    }
    return word;
}

// The next byte of the text; 0 at its end.
constexpr char next_byte(text_reader& reader)
{
    while (*reader.word == '\0') {
        unsigned char code = *reader.at;
        if (code == 0)
            return 0;
        ++reader.at;
        if (code < 0x80 || !reader.packed)
            return static_cast<char>(code);
        reader.word = packed_word(code);
    }
    return *reader.word++;
}

// Decodes the next bytes of the text into `out`, at most `room - 1` of
// them and a terminator. Returns how many; 0 once the text is all read.
int read_part(text_reader& reader, char* out, int room);

// The number of dictionary words and their codes' range.
constexpr int packed_word_count()
{
    int count = 0;
    for (const char* c = PACKED_WORDS; c != PACKED_WORDS + sizeof PACKED_WORDS - 1; ++c)
        count += *c == '\0';
    return count;
}
const int PACKED_WORD_COUNT = packed_word_count();
static_assert(PACKED_WORD_COUNT <= 0x80, "every word needs a code of 0x80 to 0xFF");

// Where each word begins in PACKED_WORDS: the packing looks at every word
// at every place of a text, so it does not walk the dictionary each time.
struct packed_word_starts {
    int start[PACKED_WORD_COUNT];
};

constexpr packed_word_starts find_word_starts()
{
    packed_word_starts starts = {};
    for (int i = 0, at = 0; i < PACKED_WORD_COUNT; ++i) {
        starts.start[i] = at;
        while (PACKED_WORDS[at] != '\0')
            ++at;
        ++at;
    }
    return starts;
}

constexpr packed_word_starts PACKED_WORD_STARTS = find_word_starts();

// The length of the dictionary word at `word` when `text` begins with it,
// else 0.
constexpr int word_match(const char* text, const char* word)
{
    int n = 0;
    for (; word[n] != '\0'; ++n)
        if (text[n] != word[n])
            return 0;
    return n;
}

// The shortest packing of a text of N bytes (its terminator included):
// for each place, the fewest packed bytes from there on, and the code
// that begins them (0: the byte itself) with the bytes it stands for.
template <int N> struct packing_plan {
    int rest[N];
    unsigned char code[N];
    int step[N];
};

template <int N> constexpr packing_plan<N> plan_packing(const char* text)
{
    packing_plan<N> plan = {};
    plan.rest[N - 1] = 1;
    for (int at = N - 2; at >= 0; --at) {
        plan.rest[at] = 1 + plan.rest[at + 1];
        plan.step[at] = 1;
        for (int i = 0; i < PACKED_WORD_COUNT; ++i) {
            int n = word_match(text + at, PACKED_WORDS + PACKED_WORD_STARTS.start[i]);
            if (n != 0 && 1 + plan.rest[at + n] < plan.rest[at]) {
                plan.rest[at] = 1 + plan.rest[at + n];
                plan.code[at] = static_cast<unsigned char>(0x80 + i);
                plan.step[at] = n;
            }
        }
    }
    return plan;
}

// The bytes of `text` (N bytes with its terminator) packed, its
// terminator included.
template <int N> constexpr int packed_size(const char* text)
{
    return plan_packing<N>(text).rest[0];
}

template <int SIZE> struct packed_bytes {
    unsigned char bytes[SIZE];
};

// `text` of N bytes packed into SIZE bytes (packed_size<N>(text)).
template <int SIZE, int N> constexpr packed_bytes<SIZE> pack_text(const char* text)
{
    packing_plan<N> plan = plan_packing<N>(text);
    packed_bytes<SIZE> packed = {};
    for (int i = 0, at = 0; at < N - 1; ++i, at += plan.step[at])
        packed.bytes[i] = plan.code[at] != 0 ? plan.code[at] : static_cast<unsigned char>(text[at]);
    return packed;
}

// 1 when `text` is plain ASCII and `packed` decodes to it.
constexpr bool packs_back(const char* text, packed_text packed)
{
    text_reader reader = read_packed(packed);
    for (;; ++text) {
        if (static_cast<unsigned char>(*text) >= 0x80)
            return 0;
        if (next_byte(reader) != *text)
            return 0;
        if (*text == '\0')
            return 1;
    }
}

// Defines NAME, a packed_text of the literal, at namespace or block scope.
#define PACKED_TEXT(NAME, LITERAL)                                                                                  \
    static constexpr packed_bytes<packed_size<sizeof(LITERAL)>(LITERAL)> NAME##_BYTES =                             \
        pack_text<packed_size<sizeof(LITERAL)>(LITERAL), sizeof(LITERAL)>(LITERAL);                                 \
    static constexpr packed_text NAME = {NAME##_BYTES.bytes};                                                       \
    static_assert(packs_back(LITERAL, NAME), "a fixed text must be ASCII and decode to itself")

// Defines NAME, a packed_text of the literal with external linkage: its
// header declares it `extern const packed_text NAME;`.
#define PACKED_EXTERN(NAME, LITERAL)                                                                       \
    PACKED_TEXT(NAME##_PACKED, LITERAL);                                                                  \
    const packed_text NAME = NAME##_PACKED

// The literal as a packed_text, where it is used.
#define PACKED(LITERAL)                                                                                             \
    ([] {                                                                                                           \
        PACKED_TEXT(packed_literal, "" LITERAL);                                                                    \
        return packed_literal;                                                                                      \
    }())

#endif
