// The heap inside the program's segment.
#include <cstdint>
#include <string>

#include "fixture.hpp"
#include "platform/dos/dos.hpp"
#include "platform/platform.hpp"

namespace {

alignas(2) char arena[1024];

bool inside(void* p, std::size_t size)
{
    char* c = static_cast<char*>(p);
    return c >= arena && c + size <= arena + sizeof arena;
}

TEST_F(DosLayer, HeapGivesDistinctBlocksInsideItsRoomAndRefusesBeyond)
{
    dos_heap_init(arena, arena + sizeof arena);
    void* a = platform_alloc(100);
    void* b = platform_alloc(1);
    void* c = platform_alloc(0);
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(inside(a, 100) && inside(b, 1) && inside(c, 0));
    EXPECT_TRUE(static_cast<char*>(b) >= static_cast<char*>(a) + 100);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % 2, 0u);
    EXPECT_EQ(platform_alloc(1024), nullptr);
    EXPECT_EQ(platform_alloc(0x10000), nullptr);
    // 102 + 4 + 4 bytes are laid out with their headers: 914 remain, which
    // hold a block of 912 bytes and nothing more.
    void* rest = platform_alloc(912);
    ASSERT_NE(rest, nullptr);
    EXPECT_TRUE(inside(rest, 912));
    EXPECT_EQ(platform_alloc(0), nullptr);
}

TEST_F(DosLayer, HeapReusesAndMergesReleasedBlocks)
{
    dos_heap_init(arena, arena + sizeof arena);
    void* a = platform_alloc(300);
    void* b = platform_alloc(300);
    void* c = platform_alloc(300);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(platform_alloc(300), nullptr);
    platform_release(b);
    EXPECT_EQ(platform_alloc(300), b); // the freed block again
    platform_release(a);
    platform_release(b);
    void* merged = platform_alloc(600); // a and b as one
    EXPECT_EQ(merged, a);
    platform_release(c); // the last block gives its room back
    void* d = platform_alloc(300);
    EXPECT_EQ(d, c);
    platform_release(nullptr);
}

TEST_F(DosLayer, HeapWithoutRoomRefusesEverything)
{
    dos_heap_init(arena + 100, arena + 50); // the stack's reserve reaches below the heap
    EXPECT_EQ(platform_alloc(1), nullptr);
}

} // namespace

namespace {

// Far blocks come from DOS once our block is cut to the one segment, grow
// in place keeping their bytes, hold bytes across paragraphs and go back
// to DOS; where DOS has no room left, the block stays as it was.
TEST_F(DosLayer, FarBlocksFromDosGrowKeepTheirBytesAndGoBack)
{
    sim.free_paragraphs = 0x2000; // 128 KB
    platform_far a = 0, b = 0;
    ASSERT_EQ(platform_far_resize(&a, 100), 1);
    EXPECT_EQ(sim.program_paragraphs, 0x1000u); // 64 KB kept of our block
    ASSERT_NE(a, 0u);
    platform_far_put(a, 90, "0123456789", 10); // across a paragraph's end
    ASSERT_EQ(platform_far_resize(&a, 0x18000), 1); // 96 KB: past a segment's reach
    platform_far_put(a, 0x17FFE, "yz", 2);
    char got[11] = {};
    platform_far_get(a, 90, got, 10);
    EXPECT_STREQ(got, "0123456789");
    platform_far_get(a, 0x17FFE, got, 2);
    EXPECT_EQ(std::string(got, 2), "yz");
    EXPECT_EQ(platform_far_resize(&b, 0x8010), 0); // 32 KB and a paragraph: 16 bytes short
    EXPECT_EQ(b, 0u);
    ASSERT_EQ(platform_far_resize(&b, 0x8000), 1);
    platform_far kept = a;
    EXPECT_EQ(platform_far_resize(&a, 0x18010), 0);
    EXPECT_EQ(a, kept);
    platform_far_release(a);
    platform_far_release(b);
    platform_far_release(0);
    EXPECT_TRUE(sim.blocks.empty());
    EXPECT_EQ(sim.free_paragraphs, 0x2000u);
}

} // namespace
