#include "vorncfg/openssh/keywords.hpp"

#include "common/bytes.hpp"

// Alphabetical, A-Z folded; the spelling is the manual's. One text, each
// keyword ended by a zero byte, the last by two: no table of pointers.
static constexpr char OPENSSH_KEYWORDS[] =
    "AddKeysToAgent\0"
    "AddressFamily\0"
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
    "CheckHostIP\0"
    "Ciphers\0"
    "ClearAllForwardings\0"
    "Compression\0"
    "ConnectionAttempts\0"
    "ConnectTimeout\0"
    "ControlMaster\0"
    "ControlPath\0"
    "ControlPersist\0"
    "DynamicForward\0"
    "EnableEscapeCommandline\0"
    "EnableSSHKeysign\0"
    "EscapeChar\0"
    "ExitOnForwardFailure\0"
    "FingerprintHash\0"
    "ForkAfterAuthentication\0"
    "ForwardAgent\0"
    "ForwardX11\0"
    "ForwardX11Timeout\0"
    "ForwardX11Trusted\0"
    "GatewayPorts\0"
    "GlobalKnownHostsFile\0"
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
    "HostKeyAlgorithms\0"
    "HostKeyAlias\0"
    "Hostname\0"
    "IdentitiesOnly\0"
    "IdentityAgent\0"
    "IdentityFile\0"
    "IgnoreUnknown\0"
    "Include\0"
    "IPQoS\0"
    "KbdInteractiveAuthentication\0"
    "KbdInteractiveDevices\0"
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
    "ProxyCommand\0"
    "ProxyJump\0"
    "ProxyUseFdpass\0"
    "PubkeyAcceptedAlgorithms\0"
    "PubkeyAuthentication\0"
    "RekeyLimit\0"
    "RemoteCommand\0"
    "RemoteForward\0"
    "RequestTTY\0"
    "RequiredRSASize\0"
    "RevokedHostKeys\0"
    "SecurityKeyProvider\0"
    "SendEnv\0"
    "ServerAliveCountMax\0"
    "ServerAliveInterval\0"
    "SessionType\0"
    "SetEnv\0"
    "StdinNull\0"
    "StreamLocalBindMask\0"
    "StreamLocalBindUnlink\0"
    "StrictHostKeyChecking\0"
    "SyslogFacility\0"
    "TCPKeepAlive\0"
    "Tunnel\0"
    "TunnelDevice\0"
    "UpdateHostKeys\0"
    "User\0"
    "UserKnownHostsFile\0"
    "VerifyHostKeyDNS\0"
    "VisualHostKey\0"
    "XAuthLocation\0";

// How many keywords the text holds.
static constexpr int count_keywords()
{
    int count = 0;
    for (const char* p = OPENSSH_KEYWORDS; *p != '\0'; ++count)
        while (*p++ != '\0') {
        }
    return count;
}
static_assert(count_keywords() == OPENSSH_KEYWORD_COUNT, "OPENSSH_KEYWORD_COUNT counts the keywords");

int openssh_keyword_index(const char* word)
{
    int index = 0;
    for (const char* keyword = OPENSSH_KEYWORDS; *keyword != '\0'; keyword += text_length(keyword) + 1, ++index)
        if (text_equal_folded(word, keyword))
            return index;
    return -1;
}

const char* openssh_keyword(const char* word)
{
    return openssh_keyword_at(openssh_keyword_index(word));
}

const char* openssh_keyword_at(int index)
{
    if (index < 0)
        return nullptr;
    const char* keyword = OPENSSH_KEYWORDS;
    for (; *keyword != '\0' && index > 0; --index)
        keyword += text_length(keyword) + 1;
    return *keyword != '\0' ? keyword : nullptr;
}
