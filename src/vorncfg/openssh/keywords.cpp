#include "vorncfg/openssh/keywords.hpp"

#include <cstdint>

#include "common/bytes.hpp"

// The names by their first letter, made by the compiler from the text (no
// code runs at start-up): for each letter A to Z the place of its first
// name (the 27th entry marks the end).
struct keyword_index_table {
    std::uint8_t first[27];
};

static constexpr char upper(char byte)
{
    return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte;
}

static constexpr keyword_index_table index_of_names()
{
    keyword_index_table table = {};
    int offset = 0;
    int index = 0;
    for (int letter = 0; letter <= 26; ++letter) {
        table.first[letter] = static_cast<std::uint8_t>(index);
        for (; OPENSSH_KEYWORDS[offset] != '\0' && upper(OPENSSH_KEYWORDS[offset]) == 'A' + letter; ++index)
            while (OPENSSH_KEYWORDS[offset++] != '\0') {
            }
    }
    return table;
}
static constexpr keyword_index_table NAMES = index_of_names();

// The program holds the names packed, made by the compiler from the text,
// and unpacks them the first time one is asked for. Packed, a name is
// the bytes it does not share with the name before it, and a word of
// WORDS in it one byte: its number. A byte from NEXT_NAME up ends a name
// and tells how many first bytes the next one shares with it; a zero
// byte ends the last.
static constexpr char WORDS[] = "Authentication\0Algorithms\0Command\0Forward\0Host\0Local\0Known\0Alive\0File\0Key";
const int WORD_COUNT = 10; // numbered 1 to 10: below every byte of a name
const int NEXT_NAME = 0x80;

// The word numbered `number` in WORDS.
static constexpr const char* word_numbered(int number)
{
    const char* word = WORDS;
    for (int i = 1; i < number; ++i)
        while (*word++ != '\0') {
        }
    return word;
}

// Where in WORDS each word begins, by its number (1 to WORD_COUNT).
struct word_starts {
    std::uint8_t at[WORD_COUNT + 1];
};
static constexpr word_starts starts_of_words()
{
    word_starts starts = {};
    for (int number = 1; number <= WORD_COUNT; ++number)
        starts.at[number] = static_cast<std::uint8_t>(word_numbered(number) - WORDS);
    return starts;
}
static constexpr word_starts WORD_STARTS = starts_of_words();

// The number of the word of WORDS that `text` begins with, or 0.
static constexpr int word_beginning(const char* text)
{
    for (int number = 1; number <= WORD_COUNT; ++number) {
        const char* word = word_numbered(number);
        int i = 0;
        while (word[i] != '\0' && word[i] == text[i])
            ++i;
        if (word[i] == '\0')
            return number;
    }
    return 0;
}

// Packs the names of OPENSSH_KEYWORDS into `out`, or only counts the
// bytes when `out` is null. Returns the packed size.
static constexpr int pack_names(std::uint8_t* out)
{
    int size = 0;
    const char* name = OPENSSH_KEYWORDS;
    for (const char* p = name;;) {
        int number = *p != '\0' ? word_beginning(p) : 0;
        int byte = number;
        if (*p == '\0') {
            const char* next = p + 1;
            int shared = 0;
            while (next[shared] != '\0' && next[shared] == name[shared])
                ++shared;
            byte = *next != '\0' ? NEXT_NAME + shared : 0;
            name = next;
            p = next + shared;
        } else if (number != 0) {
            for (const char* word = word_numbered(number); *word != '\0'; ++word)
                ++p;
        } else {
            byte = static_cast<unsigned char>(*p++);
        }
        if (out != nullptr)
            out[size] = static_cast<std::uint8_t>(byte);
        ++size;
        if (byte == 0)
            return size;
    }
}

struct packed_names {
    std::uint8_t bytes[pack_names(nullptr)];
};
static constexpr packed_names pack()
{
    packed_names packed = {};
    pack_names(packed.bytes);
    return packed;
}
static constexpr packed_names PACKED = pack();

// The names unpacked: their text as OPENSSH_KEYWORDS lays it out, and
// where each name begins in it (the last entry: the zero byte after the
// last name, where a name after it would begin).
struct unpacked_names {
    char text[sizeof OPENSSH_KEYWORDS];
    std::uint16_t start[OPENSSH_KEYWORD_COUNT + 1];
};

// Unpacks the names into `names`, zero bytes before: the zero bytes that
// end the names are left as they are.
static constexpr void unpack_names(const std::uint8_t* packed, unpacked_names* names)
{
    char* text = names->text;
    char* out = text;
    std::uint16_t* start = names->start; // the name being unpacked
    for (int byte = *packed; byte != 0; byte = *++packed) {
        if (byte >= NEXT_NAME) {
            const char* previous = text + *start;
            *++start = static_cast<std::uint16_t>(++out - text);
            for (int i = 0; i < byte - NEXT_NAME; ++i)
                *out++ = previous[i];
        } else if (byte <= WORD_COUNT) {
            for (const char* word = WORDS + WORD_STARTS.at[byte]; *word != '\0';)
                *out++ = *word++;
        } else {
            *out++ = static_cast<char>(byte);
        }
    }
    start[1] = static_cast<std::uint16_t>(out + 1 - text);
}

static constexpr unpacked_names unpack()
{
    unpacked_names names = {};
    unpack_names(PACKED.bytes, &names);
    return names;
}

// 1 when the packed names unpack to OPENSSH_KEYWORDS, OPENSSH_KEYWORD_COUNT
// names by their first letters, each of letters and digits, beginning
// with a letter, each where its start says.
static constexpr int names_are_plain()
{
    constexpr unpacked_names names = unpack();
    for (std::size_t i = 0; i < sizeof OPENSSH_KEYWORDS; ++i)
        if (names.text[i] != OPENSSH_KEYWORDS[i])
            return 0;
    int offset = 0;
    for (int index = 0; index < OPENSSH_KEYWORD_COUNT; ++index) {
        char letter = upper(OPENSSH_KEYWORDS[offset]);
        if (letter < 'A' || letter > 'Z' || index < NAMES.first[letter - 'A'] ||
            index >= NAMES.first[letter - 'A' + 1] || names.start[index] != offset)
            return 0;
        for (char byte = letter; byte != '\0'; byte = upper(OPENSSH_KEYWORDS[++offset]))
            if (!(byte >= 'A' && byte <= 'Z') && !(byte >= '0' && byte <= '9'))
                return 0;
        ++offset;
    }
    return OPENSSH_KEYWORDS[offset] == '\0' && names.start[OPENSSH_KEYWORD_COUNT] == offset;
}
static_assert(names_are_plain(), "the packed names unpack to OPENSSH_KEYWORD_COUNT names, letters and digits "
                                 "by their first letter");

// The names, unpacked on first use (a zero first byte: not yet).
static unpacked_names unpacked;

// Unpacks the names unless they are.
static void unpack_once()
{
    if (unpacked.text[0] == '\0')
        unpack_names(PACKED.bytes, &unpacked);
}

// The old names and what each became (a place, or 255 / 254 for
// OPENSSH_IGNORED / OPENSSH_UNSUPPORTED), as ssh -G takes them.
struct old_name {
    std::uint8_t index;
    std::uint8_t becomes;
};
static constexpr std::uint8_t IGNORED = 255;
static constexpr std::uint8_t UNSUPPORTED = 254;
static constexpr old_name OLD_NAMES[] = {
    {openssh_place("AFSTokenPassing"), UNSUPPORTED},
    {openssh_place("ChallengeResponseAuthentication"), openssh_place("KbdInteractiveAuthentication")},
    {openssh_place("Cipher"), IGNORED},
    {openssh_place("CompressionLevel"), UNSUPPORTED},
    {openssh_place("DSAAuthentication"), openssh_place("PubkeyAuthentication")},
    {openssh_place("FallBackToRsh"), IGNORED},
    {openssh_place("GlobalKnownHostsFile2"), IGNORED},
    {openssh_place("HostbasedKeyTypes"), openssh_place("HostbasedAcceptedAlgorithms")},
    {openssh_place("IdentityFile2"), openssh_place("IdentityFile")},
    {openssh_place("KeepAlive"), openssh_place("TCPKeepAlive")},
    {openssh_place("KerberosAuthentication"), UNSUPPORTED},
    {openssh_place("KerberosTGTPassing"), UNSUPPORTED},
    {openssh_place("Protocol"), IGNORED},
    {openssh_place("PubkeyAcceptedKeyTypes"), openssh_place("PubkeyAcceptedAlgorithms")},
    {openssh_place("RhostsAuthentication"), IGNORED},
    {openssh_place("RhostsRSAAuthentication"), UNSUPPORTED},
    {openssh_place("RSAAuthentication"), UNSUPPORTED},
    {openssh_place("SkeyAuthentication"), openssh_place("KbdInteractiveAuthentication")},
    {openssh_place("SmartcardDevice"), openssh_place("PKCS11Provider")},
    {openssh_place("TisAuthentication"), openssh_place("KbdInteractiveAuthentication")},
    {openssh_place("UseBlacklistedKeys"), IGNORED},
    {openssh_place("UsePrivilegedPort"), IGNORED},
    {openssh_place("UserKnownHostsFile2"), IGNORED},
    {openssh_place("UseRoaming"), IGNORED},
    {openssh_place("UseRsh"), IGNORED},
};
static_assert(OPENSSH_KEYWORD_COUNT - sizeof OLD_NAMES / sizeof OLD_NAMES[0] == 104,
              "the manual's 104 keywords and the old names");

// 1 when `word` spells `name` with A-Z folded. A name holds letters and
// digits alone: a byte that differs from the name's only in 0x20 is the
// same letter in the other case when the name's byte is a letter.
static int spells_name(const char* word, const char* name)
{
    for (;; ++word, ++name) {
        int difference = *word ^ *name;
        if (difference != 0 && (difference != 0x20 || *name < 'A'))
            return 0;
        if (*name == '\0')
            return 1;
    }
}

int openssh_keyword_index(const char* word)
{
    unsigned letter = static_cast<unsigned char>(letter_upper(word[0])) - 'A';
    if (letter >= 26)
        return -1;
    // Of the names of the word's first letter, only those of its length
    // are compared.
    const char* end = word;
    while (*end != '\0')
        ++end;
    unpack_once();
    for (int index = NAMES.first[letter]; index != NAMES.first[letter + 1]; ++index) {
        const char* name = unpacked.text + unpacked.start[index];
        if (unpacked.start[index + 1] - unpacked.start[index] == end - word + 1 && spells_name(word, name))
            return index;
    }
    return -1;
}

const char* openssh_keyword(const char* word)
{
    return openssh_keyword_at(openssh_keyword_index(word));
}

const char* openssh_keyword_at(int index)
{
    if (index < 0 || index >= OPENSSH_KEYWORD_COUNT)
        return nullptr;
    unpack_once();
    return unpacked.text + unpacked.start[index];
}

int openssh_current(int index)
{
    for (const old_name& old : OLD_NAMES)
        if (old.index == index)
            return old.becomes == IGNORED ? OPENSSH_IGNORED : old.becomes == UNSUPPORTED ? OPENSSH_UNSUPPORTED : old.becomes;
    return index;
}
