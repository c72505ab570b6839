#include "vorncfg/openssh/keywords.hpp"

#include <cstdint>

#include "common/bytes.hpp"

// The names that begin with one letter, A to Z: where the first stands in
// the text, and its place in the table; the 27th entries mark the end.
struct letter_groups {
    std::uint16_t offset[27];
    std::uint8_t first[27];
};

static constexpr char upper(char byte)
{
    return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte;
}

// Made by the compiler from the text; no code runs at start-up.
static constexpr letter_groups group_by_first_letter()
{
    letter_groups groups = {};
    int offset = 0;
    int index = 0;
    for (int letter = 0; letter <= 26; ++letter) {
        while (OPENSSH_KEYWORDS[offset] != '\0' && upper(OPENSSH_KEYWORDS[offset]) < 'A' + letter) {
            while (OPENSSH_KEYWORDS[offset++] != '\0') {
            }
            ++index;
        }
        groups.offset[letter] = static_cast<std::uint16_t>(offset);
        groups.first[letter] = static_cast<std::uint8_t>(index);
    }
    return groups;
}
static constexpr letter_groups GROUPS = group_by_first_letter();
static_assert(GROUPS.first[26] == OPENSSH_KEYWORD_COUNT && OPENSSH_KEYWORDS[GROUPS.offset[26]] == '\0',
              "OPENSSH_KEYWORD_COUNT counts the names, each of which begins with a letter");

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

int openssh_keyword_index(const char* word)
{
    unsigned letter = static_cast<unsigned char>(letter_upper(word[0])) - 'A';
    if (letter >= 26)
        return -1;
    // Only the names of the word's first letter are compared; a name is
    // passed over from the first byte that differs.
    const char* keyword = OPENSSH_KEYWORDS + GROUPS.offset[letter];
    const char* end = OPENSSH_KEYWORDS + GROUPS.offset[letter + 1];
    for (int index = GROUPS.first[letter]; keyword != end; ++index) {
        const char* w = word;
        while (*keyword != '\0' && letter_lower(*keyword) == letter_lower(*w)) {
            ++keyword;
            ++w;
        }
        if (*keyword == '\0' && *w == '\0')
            return index;
        keyword += text_length(keyword) + 1;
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
    // The walk starts at the first name of the letter the place lies in.
    int letter = 0;
    while (GROUPS.first[letter + 1] <= index)
        ++letter;
    const char* keyword = OPENSSH_KEYWORDS + GROUPS.offset[letter];
    for (index -= GROUPS.first[letter]; index > 0; --index)
        keyword += text_length(keyword) + 1;
    return keyword;
}

int openssh_current(int index)
{
    for (const old_name& old : OLD_NAMES)
        if (old.index == index)
            return old.becomes == IGNORED ? OPENSSH_IGNORED : old.becomes == UNSUPPORTED ? OPENSSH_UNSUPPORTED : old.becomes;
    return index;
}
