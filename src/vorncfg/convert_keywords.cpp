#include "vorncfg/convert_keywords.hpp"

#include "common/bytes.hpp"
#include "vorncfg/openssh_keywords.hpp"

// Gone from the manual, still read (and ignored) by the client.
static const char* const OLDER_SPELLINGS[] = {
    "ChallengeResponseAuthentication", "Cipher", "CompressionLevel", "FallBackToRsh", "HostbasedKeyTypes",
    "KeepAlive", "Protocol", "PubkeyAcceptedKeyTypes", "RhostsRSAAuthentication", "RSAAuthentication",
    "SmartcardDevice", "UsePrivilegedPort", "UseRoaming", "UseRsh",
};

const char* openssh_spelling(const char* word)
{
    const char* keyword = openssh_keyword(word);
    for (const char* older : OLDER_SPELLINGS)
        if (keyword == nullptr && text_equal_folded(older, word))
            keyword = older;
    return keyword;
}
