#include "vorncfg/openssh/keywords.hpp"

#include <cstdint>

#include "common/bytes.hpp"

// Alphabetical, A-Z folded; the spelling is the manual's. One text, each
// name ended by a zero byte, the last by two: no table of pointers.
static constexpr char OPENSSH_KEYWORDS[] =
    "AddKeysToAgent\0"
    "AddressFamily\0"
    "AFSTokenPassing\0"
    "BatchMode\0"
    "BindAddress\0"
    "BindInterface\0"
    "CanonicalDomains\0"
    "CanonicalizeFallbackLocal\0"
    "CanonicalizeHostname\0"
    "CanonicalizeMaxDots\0"
    "CanonicalizePermittedCNAMEs\0"
    "CASignatureAlgorithms\0"
    "CertificateFile\0"
    "ChallengeResponseAuthentication\0"
    "CheckHostIP\0"
    "Cipher\0"
    "Ciphers\0"
    "ClearAllForwardings\0"
    "Compression\0"
    "CompressionLevel\0"
    "ConnectionAttempts\0"
    "ConnectTimeout\0"
    "ControlMaster\0"
    "ControlPath\0"
    "ControlPersist\0"
    "DSAAuthentication\0"
    "DynamicForward\0"
    "EnableEscapeCommandline\0"
    "EnableSSHKeysign\0"
    "EscapeChar\0"
    "ExitOnForwardFailure\0"
    "FallBackToRsh\0"
    "FingerprintHash\0"
    "ForkAfterAuthentication\0"
    "ForwardAgent\0"
    "ForwardX11\0"
    "ForwardX11Timeout\0"
    "ForwardX11Trusted\0"
    "GatewayPorts\0"
    "GlobalKnownHostsFile\0"
    "GlobalKnownHostsFile2\0"
    "GSSAPIAuthentication\0"
    "GSSAPIClientIdentity\0"
    "GSSAPIDelegateCredentials\0"
    "GSSAPIKexAlgorithms\0"
    "GSSAPIKeyExchange\0"
    "GSSAPIRenewalForcesRekey\0"
    "GSSAPIServerIdentity\0"
    "GSSAPITrustDns\0"
    "HashKnownHosts\0"
    "Host\0"
    "HostbasedAcceptedAlgorithms\0"
    "HostbasedAuthentication\0"
    "HostbasedKeyTypes\0"
    "HostKeyAlgorithms\0"
    "HostKeyAlias\0"
    "Hostname\0"
    "IdentitiesOnly\0"
    "IdentityAgent\0"
    "IdentityFile\0"
    "IdentityFile2\0"
    "IgnoreUnknown\0"
    "Include\0"
    "IPQoS\0"
    "KbdInteractiveAuthentication\0"
    "KbdInteractiveDevices\0"
    "KeepAlive\0"
    "KerberosAuthentication\0"
    "KerberosTGTPassing\0"
    "KexAlgorithms\0"
    "KnownHostsCommand\0"
    "LocalCommand\0"
    "LocalForward\0"
    "LogLevel\0"
    "LogVerbose\0"
    "MACs\0"
    "Match\0"
    "NoHostAuthenticationForLocalhost\0"
    "NumberOfPasswordPrompts\0"
    "PasswordAuthentication\0"
    "PermitLocalCommand\0"
    "PermitRemoteOpen\0"
    "PKCS11Provider\0"
    "Port\0"
    "PreferredAuthentications\0"
    "Protocol\0"
    "ProxyCommand\0"
    "ProxyJump\0"
    "ProxyUseFdpass\0"
    "PubkeyAcceptedAlgorithms\0"
    "PubkeyAcceptedKeyTypes\0"
    "PubkeyAuthentication\0"
    "RekeyLimit\0"
    "RemoteCommand\0"
    "RemoteForward\0"
    "RequestTTY\0"
    "RequiredRSASize\0"
    "RevokedHostKeys\0"
    "RhostsAuthentication\0"
    "RhostsRSAAuthentication\0"
    "RSAAuthentication\0"
    "SecurityKeyProvider\0"
    "SendEnv\0"
    "ServerAliveCountMax\0"
    "ServerAliveInterval\0"
    "SessionType\0"
    "SetEnv\0"
    "SkeyAuthentication\0"
    "SmartcardDevice\0"
    "StdinNull\0"
    "StreamLocalBindMask\0"
    "StreamLocalBindUnlink\0"
    "StrictHostKeyChecking\0"
    "SyslogFacility\0"
    "TCPKeepAlive\0"
    "TisAuthentication\0"
    "Tunnel\0"
    "TunnelDevice\0"
    "UpdateHostKeys\0"
    "UseBlacklistedKeys\0"
    "UsePrivilegedPort\0"
    "User\0"
    "UserKnownHostsFile\0"
    "UserKnownHostsFile2\0"
    "UseRoaming\0"
    "UseRsh\0"
    "VerifyHostKeyDNS\0"
    "VisualHostKey\0"
    "XAuthLocation\0";

// The names that begin with one letter, A to Z: where the first stands in
// the text and its place in the table; the 27th entry marks the end.
struct letter_group {
    std::uint16_t offset;
    std::uint8_t first;
};
struct letter_groups {
    letter_group letter[27];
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
        groups.letter[letter] = {static_cast<std::uint16_t>(offset), static_cast<std::uint8_t>(index)};
    }
    return groups;
}
static constexpr letter_groups GROUPS = group_by_first_letter();
static_assert(GROUPS.letter[26].first == OPENSSH_KEYWORD_COUNT && OPENSSH_KEYWORDS[GROUPS.letter[26].offset] == '\0',
              "OPENSSH_KEYWORD_COUNT counts the names, each of which begins with a letter");

// The place of `name` in the table, made by the compiler.
static constexpr std::uint8_t place_of(const char* name)
{
    int index = 0;
    for (const char* keyword = OPENSSH_KEYWORDS;; ++index) {
        int i = 0;
        while (keyword[i] != '\0' && keyword[i] == name[i])
            ++i;
        if (keyword[i] == '\0' && name[i] == '\0')
            return static_cast<std::uint8_t>(index);
        keyword += i;
        while (*keyword++ != '\0') {
        }
    }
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
    {place_of("AFSTokenPassing"), UNSUPPORTED},
    {place_of("ChallengeResponseAuthentication"), place_of("KbdInteractiveAuthentication")},
    {place_of("Cipher"), IGNORED},
    {place_of("CompressionLevel"), UNSUPPORTED},
    {place_of("DSAAuthentication"), place_of("PubkeyAuthentication")},
    {place_of("FallBackToRsh"), IGNORED},
    {place_of("GlobalKnownHostsFile2"), IGNORED},
    {place_of("HostbasedKeyTypes"), place_of("HostbasedAcceptedAlgorithms")},
    {place_of("IdentityFile2"), place_of("IdentityFile")},
    {place_of("KeepAlive"), place_of("TCPKeepAlive")},
    {place_of("KerberosAuthentication"), UNSUPPORTED},
    {place_of("KerberosTGTPassing"), UNSUPPORTED},
    {place_of("Protocol"), IGNORED},
    {place_of("PubkeyAcceptedKeyTypes"), place_of("PubkeyAcceptedAlgorithms")},
    {place_of("RhostsAuthentication"), IGNORED},
    {place_of("RhostsRSAAuthentication"), UNSUPPORTED},
    {place_of("RSAAuthentication"), UNSUPPORTED},
    {place_of("SkeyAuthentication"), place_of("KbdInteractiveAuthentication")},
    {place_of("SmartcardDevice"), place_of("PKCS11Provider")},
    {place_of("TisAuthentication"), place_of("KbdInteractiveAuthentication")},
    {place_of("UseBlacklistedKeys"), IGNORED},
    {place_of("UsePrivilegedPort"), IGNORED},
    {place_of("UserKnownHostsFile2"), IGNORED},
    {place_of("UseRoaming"), IGNORED},
    {place_of("UseRsh"), IGNORED},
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
    const char* keyword = OPENSSH_KEYWORDS + GROUPS.letter[letter].offset;
    const char* end = OPENSSH_KEYWORDS + GROUPS.letter[letter + 1].offset;
    for (int index = GROUPS.letter[letter].first; keyword != end; ++index) {
        const char* w = word;
        while (*keyword != '\0' && letter_lower(*keyword) == letter_lower(*w)) {
            ++keyword;
            ++w;
        }
        if (*keyword == '\0' && *w == '\0')
            return index;
        while (*keyword++ != '\0') {
        }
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
    int letter = 0;
    while (GROUPS.letter[letter + 1].first <= index)
        ++letter;
    const char* keyword = OPENSSH_KEYWORDS + GROUPS.letter[letter].offset;
    for (int n = GROUPS.letter[letter].first; n < index; ++n)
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
