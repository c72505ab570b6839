// The POSIX layer's file reads: once the text is over, whatever the file
// gains later is never read. Its far blocks keep their bytes as they grow,
// in their room and past it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "platform/platform.hpp"

namespace {

std::string block_text(platform_file* file, int* result)
{
    const unsigned char* data = nullptr;
    *result = platform_read_block(file, &data);
    return *result > 0 ? std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(*result)) : "";
}

TEST(PosixFiles, NothingIsReadAfterTheEndOfTheText)
{
    struct {
        const char* bytes;
        const char* text;
        int end;
    } cases[] = {
        {"User a\n", "User a\n", PLATFORM_READ_END},
        {"User a\n\x1A" "x", "User a\n\x1A" "x", PLATFORM_READ_END}, // the reader looks for the Ctrl-Z
    };
    for (const auto& c : cases) {
        char name[] = "/tmp/vorn_posix_test_XXXXXX";
        int descriptor = mkstemp(name);
        ASSERT_GE(descriptor, 0);
        close(descriptor);
        std::ofstream(name, std::ios::binary) << c.bytes;
        platform_file* file = platform_open_text(name);
        ASSERT_NE(file, nullptr);
        int result;
        EXPECT_EQ(block_text(file, &result), c.text) << c.bytes;
        EXPECT_EQ(block_text(file, &result), "");
        EXPECT_EQ(result, c.end) << c.bytes;
        std::ofstream(name, std::ios::binary | std::ios::app) << "Port 9\n";
        EXPECT_EQ(block_text(file, &result), "") << c.bytes;
        EXPECT_EQ(result, c.end) << c.bytes;
        platform_close(file);
        std::remove(name);
    }
}

TEST(PosixFarBlocks, KeepTheirBytesAsTheyGrowAndShrink)
{
    // Past 1 GB a block outgrows the room set aside for it and moves.
    const unsigned long sizes[] = {1, 16384, 3ul << 20, 1ul << 30, (1ul << 30) + (5ul << 20), 100};
    std::vector<unsigned long> marked; // each holds its offset's low byte
    platform_far block = 0;
    for (unsigned long size : sizes) {
        ASSERT_EQ(platform_far_resize(&block, size), 1) << size;
        ASSERT_NE(block, 0u);
        for (unsigned long at : marked) {
            if (at >= size)
                continue;
            unsigned char byte = 0;
            platform_far_get(block, at, &byte, 1);
            ASSERT_EQ(byte, static_cast<unsigned char>(at)) << "byte " << at << " at size " << size;
        }
        for (unsigned long at = size / 3; at < size; at += size / 3 + 1) {
            unsigned char byte = static_cast<unsigned char>(at);
            platform_far_put(block, at, &byte, 1);
            marked.push_back(at);
        }
    }
    platform_far_release(block);
    platform_far_release(0);
}

} // namespace
