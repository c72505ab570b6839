// Text files read in blocks: the end and a read error told apart, and the
// reader's lines over them, a Ctrl-Z wherever it falls; only regular
// files open. Standard streams in text mode.
#include <string>
#include <vector>

#include "config/reader.hpp"
#include "fixture.hpp"
#include "platform/dos/dos.hpp"
#include "platform/platform.hpp"

namespace {

// Every result of platform_read_block until the second one that is not a
// block: blocks as their bytes, the rest as "<END>" or "<ERROR>".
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
        results.push_back(count == PLATFORM_READ_END ? "<END>" : count == PLATFORM_READ_ERROR ? "<ERROR>" : "<?>");
        if (++ends == 1)
            reads_at_the_end = sim.reads;
    }
    EXPECT_EQ(sim.reads, reads_at_the_end);
    platform_close(file);
    return results;
}

struct block_case {
    std::string bytes;
    long read_error_at, read_at_most;
    std::vector<std::string> expected;
};

// A Ctrl-Z is a byte like any other here: the reader looks for it.
TEST_F(DosLayer, BlocksEndsAndErrors)
{
    const std::string b256(FILE_BLOCK_SIZE, 'b');
    const block_case cases[] = {
        {"", -1, -1, {"<END>", "<END>"}},
        {"abc", -1, -1, {"abc", "<END>", "<END>"}},
        {b256 + "cd", -1, -1, {b256, "cd", "<END>", "<END>"}},
        {b256 + b256 + "cd", FILE_BLOCK_SIZE + 44, -1, {b256, "<ERROR>", "<ERROR>"}}, // a read error mid-file
        {"ab\x1A" "cd\x1A", -1, -1, {"ab\x1A" "cd\x1A", "<END>", "<END>"}},
        {"abcdefg", -1, 3, {"abc", "def", "g", "<END>", "<END>"}}, // reads shorter than asked are no end
    };
    for (const block_case& c : cases) {
        sim_reset();
        sim_add_file("VORN.CFG", c.bytes);
        sim.files["VORN.CFG"].read_error_at = c.read_error_at;
        sim.files["VORN.CFG"].read_at_most = c.read_at_most;
        EXPECT_EQ(read_blocks("vorn.cfg"), c.expected) << c.bytes.substr(0, 8) << " " << c.bytes.size();
        EXPECT_EQ(sim.open_handles, 0);
    }
}

// What the reader gives for a file, block shapes aside: each line up to a
// line feed with its CRs dropped, then the last one (what is left before
// the end of the text, maybe nothing); and how the text ended.
struct text_as_read {
    std::vector<std::string> lines;
    int ended;
    bool operator==(const text_as_read& other) const { return lines == other.lines && ended == other.ended; }
};

void PrintTo(const text_as_read& text, std::ostream* out)
{
    *out << ::testing::PrintToString(text.lines) << " ended " << text.ended;
}

text_as_read modelled(const std::string& bytes)
{
    std::size_t ctrl_z = bytes.find('\x1A');
    text_as_read model{{""}, ctrl_z == std::string::npos || ctrl_z + 1 == bytes.size() ? PLATFORM_READ_END : PLATFORM_READ_CUT};
    for (char c : bytes.substr(0, ctrl_z)) {
        if (c == '\n')
            model.lines.emplace_back();
        else if (c != '\r' && model.lines.back().size() < CONFIG_LINE_SIZE - 1)
            model.lines.back() += c;
    }
    return model;
}

text_as_read read_lines(const char* name)
{
    text_as_read got{{}, 1};
    platform_file* file = platform_open_text(name);
    if (file == nullptr)
        return got;
    config_stream stream;
    start_config_stream(&stream, file);
    char line[CONFIG_LINE_SIZE];
    for (int more = 1; more;) {
        more = read_config_line(&stream, line, CONFIG_LINE_SIZE) != nullptr;
        got.lines.emplace_back(line);
    }
    got.ended = stream.ended;
    int reads = sim.reads;
    EXPECT_EQ(next_config_block(&stream), 0);
    EXPECT_EQ(sim.reads, reads); // once the text is over DOS is not asked again
    platform_close(file);
    return got;
}

// A Ctrl-Z read through DOS as real DOS reads: in any place of a block, a
// line or a CR LF, in blocks as long as asked or shorter (a redirector may
// give fewer bytes than asked before the end), in files that end without
// a line feed.
TEST_F(DosLayer, LinesEndAtACtrlZWhereverItFalls)
{
    const std::string a = std::string(FILE_BLOCK_SIZE - 8, 'a') + "\r\n";
    const std::string files[] = {
        "Host h\r\nUser u\r\n\x1A",          // the last byte, as DOS editors write it
        "Host h\r\nUser u\r\n\x1A\x1A",       // and one more
        "Host h\r\nUser u\x1A\r\nPort 1\r\n", // inside a line
        "Host h\r\x1A\nUser u\r\n",           // right after a CR
        "\x1AHost h\n",                       // the first byte
        "Host h\nUser u",                      // no line feed at the end
        "Host h\nUser u\x1A",
        a + "Port 12\x1A\n",                  // the last byte of the first block
        a + "Port 12\x1A",                    // ... and of the file
        a + "Port 123\x1A" "Term t\n",         // the first byte of the second block
        a + "Port 12\r\x1A",                  // ... right after a CR at the end of the first
        a + "Port 12\r\nTerm t",               // no Ctrl-Z: a CR LF across two blocks
    };
    for (long at_most : {-1L, 1L, 5L, FILE_BLOCK_SIZE - 1L})
        for (const std::string& bytes : files) {
            sim_reset();
            sim_add_file("VORN.CFG", bytes);
            sim.files["VORN.CFG"].read_at_most = at_most;
            EXPECT_EQ(read_lines("vorn.cfg"), modelled(bytes)) << bytes.substr(bytes.size() < 20 ? 0 : bytes.size() - 20) << ", reads of at most " << at_most;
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
