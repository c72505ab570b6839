#include "vorncfg/convert_keywords.hpp"

#include "common/bytes.hpp"

const char* const OPENSSH_KEYWORDS[] = {
    "AddKeysToAgent", "AddressFamily", "BatchMode", "BindAddress", "BindInterface", "CanonicalDomains",
    "CanonicalizeFallbackLocal", "CanonicalizeHostname", "CanonicalizeMaxDots",
    "CanonicalizePermittedCNAMEs", "CASignatureAlgorithms", "CertificateFile",
    "ChallengeResponseAuthentication", "ChannelTimeout", "CheckHostIP", "Cipher", "Ciphers",
    "ClearAllForwardings", "Compression", "CompressionLevel", "ConnectionAttempts", "ConnectTimeout",
    "ControlMaster", "ControlPath", "ControlPersist", "DynamicForward", "EnableEscapeCommandline",
    "EnableSSHKeysign", "EscapeChar", "ExitOnForwardFailure", "FallBackToRsh", "FingerprintHash",
    "ForkAfterAuthentication", "ForwardAgent", "ForwardX11", "ForwardX11Timeout", "ForwardX11Trusted",
    "GatewayPorts", "GlobalKnownHostsFile", "GSSAPIAuthentication", "GSSAPIClientIdentity",
    "GSSAPIDelegateCredentials", "GSSAPIKexAlgorithms", "GSSAPIKeyExchange", "GSSAPIRenewalForcesRekey",
    "GSSAPIServerIdentity", "GSSAPITrustDns", "HashKnownHosts", "Host", "HostbasedAcceptedAlgorithms",
    "HostbasedAuthentication", "HostbasedKeyTypes", "HostKeyAlgorithms", "HostKeyAlias", "HostName",
    "IdentitiesOnly", "IdentityAgent", "IdentityFile", "IgnoreUnknown", "Include", "IPQoS",
    "KbdInteractiveAuthentication", "KbdInteractiveDevices", "KeepAlive", "KexAlgorithms",
    "KnownHostsCommand", "LocalCommand", "LocalForward", "LogLevel", "LogVerbose", "MACs", "Match",
    "NoHostAuthenticationForLocalhost", "NumberOfPasswordPrompts", "ObscureKeystrokeTiming",
    "PasswordAuthentication", "PermitLocalCommand", "PermitRemoteOpen", "PKCS11Provider", "Port",
    "PreferredAuthentications", "Protocol", "ProxyCommand", "ProxyJump", "ProxyUseFdpass",
    "PubkeyAcceptedAlgorithms", "PubkeyAcceptedKeyTypes", "PubkeyAuthentication", "RekeyLimit",
    "RemoteCommand", "RemoteForward", "RequestTTY", "RequiredRSASize", "RevokedHostKeys",
    "RhostsRSAAuthentication", "RSAAuthentication", "SecurityKeyProvider", "SendEnv",
    "ServerAliveCountMax", "ServerAliveInterval", "SessionType", "SetEnv", "SmartcardDevice",
    "StdinNull", "StreamLocalBindMask", "StreamLocalBindUnlink", "StrictHostKeyChecking",
    "SyslogFacility", "Tag", "TCPKeepAlive", "Tunnel", "TunnelDevice", "UpdateHostKeys",
    "UsePrivilegedPort", "User", "UserKnownHostsFile", "UseRoaming", "UseRsh", "VerifyHostKeyDNS",
    "VisualHostKey", "XAuthLocation",
};

const int OPENSSH_KEYWORD_COUNT = sizeof OPENSSH_KEYWORDS / sizeof OPENSSH_KEYWORDS[0];

int openssh_keyword_index(const char* keyword)
{
    for (int i = 0; i < OPENSSH_KEYWORD_COUNT; ++i)
        if (text_equal_folded(OPENSSH_KEYWORDS[i], keyword))
            return i;
    return -1;
}
