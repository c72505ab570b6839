#include "vorncfg/openssh/keywords.hpp"

#include <cstdint>

#include "common/bytes.hpp"

// The names by their first letter and their length, made by the compiler
// from the text (no code runs at start-up): for each letter A to Z, where
// its first name stands in the text and its place (the 27th entries mark
// the end), and the length of each name.
struct keyword_index_table {
    std::uint16_t offset[27];
    std::uint8_t first[27];
    std::uint8_t length[OPENSSH_KEYWORD_COUNT];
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
        table.offset[letter] = static_cast<std::uint16_t>(offset);
        table.first[letter] = static_cast<std::uint8_t>(index);
        for (; OPENSSH_KEYWORDS[offset] != '\0' && upper(OPENSSH_KEYWORDS[offset]) == 'A' + letter; ++index) {
            int length = 0;
            while (OPENSSH_KEYWORDS[offset + length] != '\0')
                ++length;
            table.length[index] = static_cast<std::uint8_t>(length);
            offset += length + 1;
        }
    }
    return table;
}
static constexpr keyword_index_table NAMES = index_of_names();

// 1 when the text holds OPENSSH_KEYWORD_COUNT names in the order of their
// first letters, each of letters and digits and beginning with a letter.
static constexpr int names_are_plain()
{
    int offset = 0;
    for (int index = 0; index < OPENSSH_KEYWORD_COUNT; ++index) {
        char letter = upper(OPENSSH_KEYWORDS[offset]);
        if (letter < 'A' || letter > 'Z' || index < NAMES.first[letter - 'A'] || index >= NAMES.first[letter - 'A' + 1])
            return 0;
        for (char byte = letter; byte != '\0'; byte = upper(OPENSSH_KEYWORDS[++offset]))
            if (!(byte >= 'A' && byte <= 'Z') && !(byte >= '0' && byte <= '9'))
                return 0;
        ++offset;
    }
    return OPENSSH_KEYWORDS[offset] == '\0' && offset == NAMES.offset[26];
}
static_assert(names_are_plain(), "OPENSSH_KEYWORD_COUNT counts the names, letters and digits by their first letter");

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
    std::size_t length = text_length(word);
    const char* name = OPENSSH_KEYWORDS + NAMES.offset[letter];
    for (int index = NAMES.first[letter]; index != NAMES.first[letter + 1]; ++index) {
        if (NAMES.length[index] == length && spells_name(word, name))
            return index;
        name += NAMES.length[index] + 1;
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
    const char* name = OPENSSH_KEYWORDS;
    for (int before = 0; before != index; ++before)
        name += NAMES.length[before] + 1;
    return name;
}

int openssh_current(int index)
{
    for (const old_name& old : OLD_NAMES)
        if (old.index == index)
            return old.becomes == IGNORED ? OPENSSH_IGNORED : old.becomes == UNSUPPORTED ? OPENSSH_UNSUPPORTED : old.becomes;
    return index;
}
