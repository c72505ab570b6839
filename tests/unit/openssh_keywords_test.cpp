// The OpenSSH keyword table: lookup with A-Z folded, nothing else.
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
                             "dentityFile"}) {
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
        EXPECT_LT(previous, folded) << "out of order or twice: " << keyword;
        previous = folded;
    }
    EXPECT_EQ(count, 104); // OpenSSH 9.2's manual lists 104 client keywords
    EXPECT_EQ(openssh_keyword_at(-1), nullptr);
}

} // namespace
