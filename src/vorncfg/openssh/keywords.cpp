#include "vorncfg/openssh/keywords.hpp"

#include <cstdint>

#include "common/bytes.hpp"

// The names by their first letter, made by the compiler from the text (no
// code runs at start-up): for each letter A to Z the place of its first
// name (the 27th entry marks the end), and where each name begins in the
// text (the last entry: where a name after the last would). The names are
// 16 bytes long on average: an offset is kept as what it lies past 16
// bytes a place, in one byte.
const int NAME_STEP = 16;
struct keyword_index_table {
    std::uint8_t first[27];
    std::uint8_t past_step[OPENSSH_KEYWORD_COUNT + 1];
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
        for (; OPENSSH_KEYWORDS[offset] != '\0' && upper(OPENSSH_KEYWORDS[offset]) == 'A' + letter; ++index) {
            table.past_step[index] = static_cast<std::uint8_t>(offset - NAME_STEP * (index - 1));
            while (OPENSSH_KEYWORDS[offset++] != '\0') {
            }
        }
    }
    table.past_step[index] = static_cast<std::uint8_t>(offset - NAME_STEP * (index - 1));
    return table;
}
static constexpr keyword_index_table NAMES = index_of_names();

// The name at `index` (0 to OPENSSH_KEYWORD_COUNT: the last is the zero
// byte after the names).
static constexpr const char* name_at(int index)
{
    return OPENSSH_KEYWORDS + NAMES.past_step[index] + NAME_STEP * (index - 1);
}

// 1 when the text holds OPENSSH_KEYWORD_COUNT names by their first
// letters, each of letters and digits, beginning with a letter, and where
// the table says.
static constexpr int names_are_plain()
{
    int offset = 0;
    for (int index = 0; index < OPENSSH_KEYWORD_COUNT; ++index) {
        char letter = upper(OPENSSH_KEYWORDS[offset]);
        if (letter < 'A' || letter > 'Z' || index < NAMES.first[letter - 'A'] ||
            index >= NAMES.first[letter - 'A' + 1] || name_at(index) != OPENSSH_KEYWORDS + offset)
            return 0;
        for (char byte = letter; byte != '\0'; byte = upper(OPENSSH_KEYWORDS[++offset]))
            if (!(byte >= 'A' && byte <= 'Z') && !(byte >= '0' && byte <= '9'))
                return 0;
        ++offset;
    }
    return OPENSSH_KEYWORDS[offset] == '\0' && name_at(OPENSSH_KEYWORD_COUNT) == OPENSSH_KEYWORDS + offset;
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
    const char* end = word;
    while (*end != '\0')
        ++end;
    for (int index = NAMES.first[letter]; index != NAMES.first[letter + 1]; ++index) {
        const char* name = name_at(index);
        if (name_at(index + 1) - name == end - word + 1 && spells_name(word, name))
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
    return name_at(index);
}

int openssh_current(int index)
{
    for (const old_name& old : OLD_NAMES)
        if (old.index == index)
            return old.becomes == IGNORED ? OPENSSH_IGNORED : old.becomes == UNSUPPORTED ? OPENSSH_UNSUPPORTED : old.becomes;
    return index;
}
