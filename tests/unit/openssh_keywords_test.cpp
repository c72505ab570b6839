// The OpenSSH keyword table: lookup with A-Z folded, and what old names
// become (as ssh -G 9.2 takes them).
#include <gtest/gtest.h>

#include <string>

#include "vorncfg/openssh/keywords.hpp"

namespace {

TEST(OpenSshKeywords, FindsKeywordsInAnyCaseAndGivesTheManualSpelling)
{
    const char* cases[][2] = {
        {"IdentityFile", "IdentityFile"},       {"identityfile", "IdentityFile"},
        {"SERVERALIVEINTERVAL", "ServerAliveInterval"}, {"proxyjump", "ProxyJump"},
        {"Host", "Host"},                        {"match", "Match"},
        {"include", "Include"},                 {"AddKeysToAgent", "AddKeysToAgent"},
        {"xauthlocation", "XAuthLocation"},     {"macs", "MACs"},
    };
    for (auto& c : cases) {
        const char* found = openssh_keyword(c[0]);
        ASSERT_NE(found, nullptr) << c[0];
        EXPECT_STREQ(found, c[1]) << c[0];
    }
}

TEST(OpenSshKeywords, RefusesNearMissesAndOtherClientsWords)
{
    for (const char* word : {"", "IdentityFil", "IdentityFiles", "Identity File", "IdentityFile ",
                             "UseKeychain", "Hostnmae", "Term", "Keymap", "\xc4\xb0"
                             "dentityFile",
                             // bytes that fold onto a digit or a letter when 0x20 is set
                             "ForwardX\x11\x11", "IdentityFile\x12", "H\x0fst", "Port\x80"}) {
        EXPECT_EQ(openssh_keyword(word), nullptr) << word;
    }
}

TEST(OpenSshKeywords, EveryEntryIsFoundUnderItsOwnNameOnce)
{
    int count = 0;
    std::string previous;
    for (const char* keyword = openssh_keyword_at(0); keyword != nullptr; keyword = openssh_keyword_at(++count)) {
        EXPECT_EQ(openssh_keyword(keyword), keyword);
        std::string folded;
        for (const char* p = keyword; *p; ++p)
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
        EXPECT_EQ(openssh_keyword(folded.c_str()), keyword);
        std::string upper;
        for (char c : folded)
            upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(openssh_keyword(upper.c_str()), keyword);
        EXPECT_LT(previous, folded) << "out of order or twice: " << keyword;
        previous = folded;
    }
    EXPECT_EQ(count, OPENSSH_KEYWORD_COUNT);
    EXPECT_EQ(openssh_keyword_at(-1), nullptr);
    int current = 0;
    for (int i = 0; i < count; ++i)
        current += openssh_current(i) == i;
    EXPECT_EQ(current, 104); // OpenSSH 9.2's manual lists 104 client keywords
}

TEST(OpenSshKeywords, OldNamesBecomeTheirKeywordOrNothing)
{
    struct row {
        const char* old;
        const char* becomes; // null: passed over
        int fate;
    };
    const row rows[] = {
        {"PubkeyAcceptedKeyTypes", "PubkeyAcceptedAlgorithms", 0},
        {"challengeresponseauthentication", "KbdInteractiveAuthentication", 0},
        {"KeepAlive", "TCPKeepAlive", 0},
        {"IdentityFile2", "IdentityFile", 0},
        {"HostbasedKeyTypes", "HostbasedAcceptedAlgorithms", 0},
        {"UseRoaming", nullptr, OPENSSH_IGNORED},
        {"Protocol", nullptr, OPENSSH_IGNORED},
        {"UsePrivilegedPort", nullptr, OPENSSH_IGNORED},
        {"RSAAuthentication", nullptr, OPENSSH_UNSUPPORTED},
        {"CompressionLevel", nullptr, OPENSSH_UNSUPPORTED},
    };
    for (const row& r : rows) {
        int index = openssh_keyword_index(r.old);
        ASSERT_GE(index, 0) << r.old;
        int current = openssh_current(index);
        if (r.becomes != nullptr)
            EXPECT_STREQ(openssh_keyword_at(current), r.becomes) << r.old;
        else
            EXPECT_EQ(current, r.fate) << r.old;
    }
    EXPECT_EQ(openssh_current(openssh_keyword_index("User")), openssh_keyword_index("User"));
}

} // namespace
