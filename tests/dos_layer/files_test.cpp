// Text files read in blocks: the end, a read error and a Ctrl-Z told
// apart; only regular files open. Standard streams in text mode.
#include <string>
#include <vector>

#include "fixture.hpp"
#include "platform/dos/dos.hpp"
#include "platform/platform.hpp"

namespace {

// Every result of platform_read_block until the second one that is not a
// block: blocks as their bytes, the rest as "<END>", "<ERROR>", "<CUT>".
// Once the text is over, DOS is not asked again.
std::vector<std::string> read_blocks(const char* name)
{
    std::vector<std::string> results;
    platform_file* file = platform_open_text(name);
    if (file == nullptr)
        return {"<NOT OPENED>"};
    int reads_at_the_end = -1;
    for (int ends = 0; ends < 2;) {
        const unsigned char* data = nullptr;
        int count = platform_read_block(file, &data);
        if (count > 0) {
            results.emplace_back(reinterpret_cast<const char*>(data), static_cast<std::size_t>(count));
            continue;
        }
        results.push_back(count == PLATFORM_READ_END ? "<END>" : count == PLATFORM_READ_ERROR ? "<ERROR>" : "<CUT>");
        if (++ends == 1)
            reads_at_the_end = sim.reads;
    }
    EXPECT_EQ(sim.reads, reads_at_the_end);
    platform_close(file);
    return results;
}

struct block_case {
    std::string bytes;
    long read_error_at;
    std::vector<std::string> expected;
};

TEST_F(DosLayer, BlocksEndsErrorsAndCtrlZ)
{
    const std::string a255(FILE_BLOCK_SIZE - 1, 'a'), b256(FILE_BLOCK_SIZE, 'b');
    const block_case cases[] = {
        {"", -1, {"<END>", "<END>"}},
        {"abc", -1, {"abc", "<END>", "<END>"}},
        {b256 + "cd", -1, {b256, "cd", "<END>", "<END>"}},
        {b256 + b256 + "cd", FILE_BLOCK_SIZE + 44, {b256, "<ERROR>", "<ERROR>"}},     // a read error mid-file
        {"ab\x1A" "cd", -1, {"ab", "<CUT>", "<CUT>"}},               // Ctrl-Z mid-block
        {"\x1A" "cd", -1, {"<CUT>", "<CUT>"}},
        {"ab\x1A", -1, {"ab", "<END>", "<END>"}},                    // Ctrl-Z as the last byte
        {"\x1A", -1, {"<END>", "<END>"}},
        {a255 + "\x1A", -1, {a255, "<END>", "<END>"}},               // the block's last byte, nothing after
        {a255 + "\x1A" "more", -1, {a255, "<CUT>", "<CUT>"}},        // the block's last byte, more after
        {a255 + "\x1A" "more", FILE_BLOCK_SIZE, {a255, "<END>", "<END>"}},       // ... and the read after it fails
        {b256 + "\x1A", -1, {b256, "<END>", "<END>"}},               // Ctrl-Z alone in the next block
    };
    for (const block_case& c : cases) {
        sim_reset();
        sim_add_file("VORN.CFG", c.bytes);
        sim.files["VORN.CFG"].read_error_at = c.read_error_at;
        EXPECT_EQ(read_blocks("vorn.cfg"), c.expected) << c.bytes.substr(0, 8) << " " << c.bytes.size();
        EXPECT_EQ(sim.open_handles, 0);
    }
}

TEST_F(DosLayer, OnlyRegularFilesOpen)
{
    sim_add_file("CON", "typed");
    sim.files["CON"].device = true;
    sim_add_directory("C:\\DIR");
    EXPECT_EQ(platform_open_text("con"), nullptr);
    EXPECT_EQ(platform_open_text("C:\\DIR"), nullptr);
    EXPECT_EQ(platform_open_text("missing"), nullptr);
    EXPECT_EQ(sim.open_handles, 0); // the device was closed again

    sim_add_file("ONE", "1");
    platform_file* file = platform_open_text("ONE");
    ASSERT_NE(file, nullptr);
    platform_close(file);
    EXPECT_EQ(sim.open_handles, 0);
}

// Files open at once, each read where it stands: the first in its own
// place, the others in blocks of the heap, which closing gives back. With
// the heap spent, or DOS out of handles, the open fails and leaves no
// handle open.
TEST_F(DosLayer, SeveralFilesOpenAtOnce)
{
    alignas(2) static char arena[(PLATFORM_FILES_OPEN - 1) * (FILE_BESIDE_BLOCK_SIZE + 16)]; // the first needs none
    dos_heap_init(arena, arena + sizeof arena);
    std::vector<platform_file*> files;
    for (int n = 0; n < PLATFORM_FILES_OPEN; ++n) {
        std::string name = "F" + std::to_string(n);
        sim_add_file(name, std::string(FILE_BLOCK_SIZE + 1, static_cast<char>('a' + n)));
        files.push_back(platform_open_text(name.c_str()));
        ASSERT_NE(files.back(), nullptr) << n;
    }
    EXPECT_EQ(sim.open_handles, PLATFORM_FILES_OPEN);
    sim_add_file("MORE", "m");
    EXPECT_EQ(platform_open_text("MORE"), nullptr); // no room left for its block
    EXPECT_EQ(sim.open_handles, PLATFORM_FILES_OPEN);
    const unsigned char* data = nullptr;
    ASSERT_EQ(platform_read_block(files[0], &data), FILE_BLOCK_SIZE);
    for (int n = PLATFORM_FILES_OPEN - 1; n >= 1; --n) {
        ASSERT_EQ(platform_read_block(files[n], &data), FILE_BESIDE_BLOCK_SIZE);
        EXPECT_EQ(data[0], 'a' + n);
    }
    ASSERT_EQ(platform_read_block(files[0], &data), 1); // where it was
    EXPECT_EQ(data[0], 'a');
    platform_close(files[1]); // its block goes back to the heap: one more opens
    platform_file* more = platform_open_text("MORE");
    ASSERT_NE(more, nullptr);
    platform_close(more);
    for (int n = 0; n < PLATFORM_FILES_OPEN; ++n)
        if (n != 1)
            platform_close(files[n]);
    EXPECT_EQ(sim.open_handles, 0);

    sim.handles_left = 0; // DOS refuses: "too many open files"
    EXPECT_EQ(platform_open_text("MORE"), nullptr);
    EXPECT_EQ(sim.open_handles, 0);
}

TEST_F(DosLayer, StreamsWriteLineFeedsAsCrLf)
{
    platform_write(PLATFORM_STDOUT, "Command: x\n\nend");
    platform_write_byte(PLATFORM_STDERR, '\n');
    platform_write_byte(PLATFORM_STDERR, 'e');
    EXPECT_EQ(sim.out, "Command: x\r\n\r\nend");
    EXPECT_EQ(sim.err, "\r\ne");
}

} // namespace
