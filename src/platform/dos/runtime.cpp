// What the compiler may call for copies and fills even in freestanding
// code, and the memchr the core asks for by name. SSH.COM only: the host has its C library.
#include <cstddef>

extern "C" {
void* memcpy(void* target, const void* source, std::size_t count)
{
    void* t = target;
    asm volatile("rep movsb" : "+D"(t), "+S"(source), "+c"(count) : : "memory");
    return target;
}

void* memmove(void* target, const void* source, std::size_t count)
{
    if (target <= source)
        return memcpy(target, source, count);
    char* t = static_cast<char*>(target) + count - 1;
    const char* s = static_cast<const char*>(source) + count - 1;
    asm volatile("std\n\trep movsb\n\tcld" : "+D"(t), "+S"(s), "+c"(count) : : "memory");
    return target;
}

// The core finds line ends with memchr: one string instruction.
void* memchr(const void* block, int byte, std::size_t count)
{
    if (count == 0)
        return nullptr;
    const char* p = static_cast<const char*>(block);
    bool found;
    asm volatile("repne scasb" : "+D"(p), "+c"(count), "=@ccz"(found) : "a"(byte), "m"(*(const char(*)[])block));
    return found ? const_cast<char*>(p - 1) : nullptr;
}

void* memset(void* target, int byte, std::size_t count)
{
    void* t = target;
    asm volatile("rep stosb" : "+D"(t), "+c"(count) : "a"(byte) : "memory");
    return target;
}

int memcmp(const void* a, const void* b, std::size_t count)
{
    const unsigned char* x = static_cast<const unsigned char*>(a);
    const unsigned char* y = static_cast<const unsigned char*>(b);
    for (; count > 0; --count, ++x, ++y)
        if (*x != *y)
            return *x - *y;
    return 0;
}
}
