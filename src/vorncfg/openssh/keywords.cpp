#include "vorncfg/openssh/keywords.hpp"

#include <cstdint>

#include "common/bytes.hpp"

// Where each name begins in the text, by its place, made by the compiler
// from the text, so no code runs at start-up. The names are 16 bytes long
// on average: a name's offset is kept as what it lies past 16 bytes a
// place, in one byte.
const int NAME_STEP = 16;
struct keyword_offsets {
    std::uint8_t past_step[OPENSSH_KEYWORD_COUNT];
    int fits; // 1 when each offset fits in its byte
    int end;  // of the last name's zero byte
};
static constexpr keyword_offsets offsets_of_names()
{
    keyword_offsets offsets = {};
    offsets.fits = 1;
    int offset = 0;
    for (int index = 0; index < OPENSSH_KEYWORD_COUNT; ++index) {
        int past = offset - NAME_STEP * (index - 1);
        offsets.fits &= past >= 0 && past <= 255;
        offsets.past_step[index] = static_cast<std::uint8_t>(past);
        while (OPENSSH_KEYWORDS[offset++] != '\0') {
        }
    }
    offsets.end = offset;
    return offsets;
}
static constexpr keyword_offsets OFFSETS = offsets_of_names();
static_assert(OFFSETS.fits, "each name's offset fits in its byte");
static_assert(OFFSETS.end == sizeof OPENSSH_KEYWORDS - 1, "OPENSSH_KEYWORD_COUNT counts the names");

// The name at `index` (0 to OPENSSH_KEYWORD_COUNT - 1).
static constexpr const char* name_at(int index)
{
    return OPENSSH_KEYWORDS + OFFSETS.past_step[index] + NAME_STEP * (index - 1);
}

// The names by a hash of their bytes with A-Z folded (the same for every
// spelling the lookup takes), in a table of 256 slots: a slot
// holds a name's place + 1, or 0; a name whose slot is taken stands in
// the next free one (about half of them stay free).
const int SLOT_COUNT = 256;
static constexpr unsigned char hash_step(unsigned char hash, char byte)
{
    return static_cast<unsigned char>(hash * 5u + (static_cast<unsigned char>(byte) | 0x20u));
}
struct keyword_slots {
    std::uint8_t place_plus_one[SLOT_COUNT];
};
static constexpr keyword_slots slots_of_names()
{
    keyword_slots slots = {};
    for (int index = 0; index < OPENSSH_KEYWORD_COUNT; ++index) {
        unsigned char slot = 0;
        for (const char* name = name_at(index); *name != '\0'; ++name)
            slot = hash_step(slot, *name);
        while (slots.place_plus_one[slot] != 0)
            ++slot;
        slots.place_plus_one[slot] = static_cast<std::uint8_t>(index + 1);
    }
    return slots;
}
static constexpr keyword_slots SLOTS = slots_of_names();
static_assert(SLOT_COUNT == 256 && OPENSSH_KEYWORD_COUNT < SLOT_COUNT,
              "a slot's number is one byte, and a lookup ends at a free slot");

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
    unsigned char slot = 0;
    for (const char* w = word; *w != '\0'; ++w)
        slot = hash_step(slot, *w);
    // The names in the slots from the word's on to a free one.
    for (int place; (place = SLOTS.place_plus_one[slot]) != 0; ++slot)
        if (text_equal_folded(name_at(place - 1), word))
            return place - 1;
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
