// The heap: blocks between the end of .bss and the stack's reserve, each
// behind a 2-byte header holding its size (header included, even) with
// bit 0 set while it is in use. Freed blocks merge with free blocks behind
// them, and a free block at the end gives its room back.
#include "platform/platform.hpp"
#include "platform/dos/dos.hpp"

static std::uint16_t* heap_base;
static std::uint16_t* heap_top;   // end of the blocks laid out so far
static std::uint16_t* heap_limit; // nothing is laid out from here on

void dos_heap_init(char* base, char* limit)
{
    std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(base) + 1) & ~static_cast<std::uintptr_t>(1);
    std::uintptr_t last = reinterpret_cast<std::uintptr_t>(limit) & ~static_cast<std::uintptr_t>(1);
    if (last < first)
        last = first;
    heap_base = heap_top = reinterpret_cast<std::uint16_t*>(first);
    heap_limit = reinterpret_cast<std::uint16_t*>(last);
}

static std::uint16_t* block_after(std::uint16_t* block)
{
    return block + (*block & ~1u) / 2;
}

void* platform_alloc(std::size_t size)
{
    if (size > 0xFF00)
        return nullptr;
    std::uint16_t need = static_cast<std::uint16_t>((size + 2 + 1) & ~1u);
    if (need < 4)
        need = 4;
    for (std::uint16_t* block = heap_base; block < heap_top; block = block_after(block)) {
        if (*block & 1)
            continue;
        for (std::uint16_t* after = block_after(block); after < heap_top && !(*after & 1); after = block_after(block))
            *block = static_cast<std::uint16_t>(*block + *after);
        if (*block < need)
            continue;
        if (*block - need >= 4) {
            block[need / 2] = static_cast<std::uint16_t>(*block - need);
            *block = need;
        }
        *block |= 1;
        return block + 1;
    }
    if (static_cast<std::size_t>(heap_limit - heap_top) < need / 2u)
        return nullptr;
    std::uint16_t* block = heap_top;
    *block = static_cast<std::uint16_t>(need | 1);
    heap_top = block + need / 2;
    return block + 1;
}

void platform_release(void* pointer)
{
    if (pointer == nullptr)
        return;
    std::uint16_t* block = static_cast<std::uint16_t*>(pointer) - 1;
    *block &= static_cast<std::uint16_t>(~1u);
    if (block_after(block) == heap_top)
        heap_top = block;
}
