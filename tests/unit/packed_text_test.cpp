// vorncfg's packed texts: each decodes to its literal, whatever the part
// size it is read in; a report line of packed texts is the line of the same
// texts plain; data is never decoded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_platform.hpp"
#include "vorncfg/report/packed.hpp"
#include "vorncfg/report/report.hpp"

namespace {

std::string decoded(text_reader reader, int room)
{
    std::string text;
    char part[80];
    while (read_part(reader, part, room) != 0)
        text += part;
    return text;
}

std::vector<std::string> dictionary()
{
    std::vector<std::string> words;
    for (const char* word = PACKED_WORDS; word != PACKED_WORDS + sizeof PACKED_WORDS - 1; word += words.back().size() + 1)
        words.emplace_back(word);
    return words;
}

PACKED_TEXT(WORDY, "the line is ignored: OpenSSH reads this file, the Host line of it not");

} // namespace

TEST(PackedText, DecodesToItsLiteral)
{
    struct row {
        packed_text packed;
        std::string literal;
    } rows[] = {
        {NO_TEXT, ""},
        {PACKED("x"), "x"},
        {WORDY, "the line is ignored: OpenSSH reads this file, the Host line of it not"},
        {PACKED("\nHost *\n    # 'quoted' \"and\" \\ back\n"), "\nHost *\n    # 'quoted' \"and\" \\ back\n"},
        {PACKED("OpenSSHOpenSSH "), "OpenSSHOpenSSH "},
    };
    for (const row& r : rows)
        for (int room : {2, 3, 7, 80}) {
            SCOPED_TRACE(r.literal + " in parts of " + std::to_string(room - 1));
            EXPECT_EQ(decoded(read_packed(r.packed), room), r.literal);
        }
    // The words took their codes: fewer bytes than the text.
    EXPECT_LT(sizeof WORDY_BYTES, sizeof "the line is ignored: OpenSSH reads this file, the Host line of it not" * 3 / 4);
}

TEST(PackedText, EveryCodeIsItsWord)
{
    std::vector<std::string> words = dictionary();
    ASSERT_GT(words.size(), 0u);
    ASSERT_LE(words.size(), 128u);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const unsigned char text[] = {static_cast<unsigned char>(0x80 + i), 'x', static_cast<unsigned char>(0x80 + i), 0};
        EXPECT_EQ(decoded(read_packed({text}), 80), words[i] + "x" + words[i]) << i;
    }
}

TEST(PackedText, DataIsNeverDecoded)
{
    const char data[] = "\x80\x81\xff";
    EXPECT_EQ(decoded(read_plain(data), 80), data);
    reset_report();
    report_start("f", 1);
    report_text(PACKED("the "));
    report_config(data);
    report_text(data);
    report_end();
    EXPECT_EQ(fake::out, std::string("f:1: the \\x80\\x81\\xFF") + data + "\n");
}

// Packed pieces are as wide as their text: a line of them is fitted,
// shortened and broken as the same line of plain texts.
TEST(PackedText, ALineOfPackedTextsIsTheLineOfPlainTexts)
{
    for (std::size_t length : {10u, 40u, 52u, 53u, 54u, 70u, 200u}) {
        SCOPED_TRACE(length);
        std::string value(length, 'v');
        std::string lines[2];
        for (int packed = 0; packed < 2; ++packed) {
            fake::out.clear();
            reset_report();
            report_warning_start("file", 12);
            if (packed)
                report_text(PACKED("the value of this line is "));
            else
                report_text("the value of this line is ");
            report_quoted(value.c_str());
            if (packed)
                report_text(PACKED(", and the rest of the line is ignored"));
            else
                report_text(", and the rest of the line is ignored");
            report_end();
            lines[packed] = fake::out;
        }
        EXPECT_EQ(lines[1], lines[0]);
        EXPECT_NE(lines[0].find("file:12: warning: the value of this line"), std::string::npos);
    }
}
