// The heap inside the program's segment.
#include <cstdint>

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
