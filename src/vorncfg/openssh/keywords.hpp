// OpenSSH's client keywords (OpenSSH 9.2): the ones of its ssh_config
// manual page and the old names it still takes, for telling a setting
// another ssh would use from a mistyped one, and what each old name does.
#ifndef VORN_OPENSSH_KEYWORDS_HPP
#define VORN_OPENSSH_KEYWORDS_HPP

// How many names the table holds: the 104 keywords of the manual and the
// 25 old names OpenSSH still accepts.
const int OPENSSH_KEYWORD_COUNT = 129;

// Alphabetical, A-Z folded; the spelling is the manual's. One text, each
// name ended by a zero byte, the last by two: no table of pointers.
inline constexpr char OPENSSH_KEYWORDS[] =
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

// The place of `name` (spelt as the table spells it) in the table, for
// the compiler to work out: a name the table does not hold is a compile
// error where the place must be a constant.
constexpr int openssh_place(const char* name)
{
    int index = 0;
    for (const char* keyword = OPENSSH_KEYWORDS;; ++index) {
        int i = 0;
        while (keyword[i] != '\0' && keyword[i] == name[i])
            ++i;
        if (keyword[i] == '\0' && name[i] == '\0')
            return index;
        keyword += i;
        while (*keyword++ != '\0') {
        }
    }
}

// The place in the table of `word` (A-Z folded), or -1.
int openssh_keyword_index(const char* word);

// The keyword as the table spells it when `word` is one (A-Z folded, every
// other byte exact: "identityfile" gives "IdentityFile"), else null.
const char* openssh_keyword(const char* word);

// The names in alphabetical order (A-Z folded): the one at `index`, or
// null outside the table.
const char* openssh_keyword_at(int index);

// What OpenSSH makes of the name at `index`: `index` itself for a keyword
// of the manual; for an old name, the place of the keyword it now is, or
// one of these for one that does nothing.
const int OPENSSH_IGNORED = -1;     // deprecated: read and passed over in silence
const int OPENSSH_UNSUPPORTED = -2; // passed over with a message
int openssh_current(int index);

#endif
