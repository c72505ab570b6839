// The primitives through which the DOS layer reaches DOS: the INT 21h
// gate and far access, a byte or a run at a time. The host tests simulate them.
#include "platform/dos/dos.hpp"

int dos_call(dos_regs* r)
{
    std::uint16_t ax = r->ax, bx = r->bx, cx = r->cx, dx = r->dx, si = r->si, di = r->di;
    std::uint16_t es = r->es != 0 ? r->es : dos_psp_segment();
    bool carry;
    // Carry is set before the call: a DOS that does not know a function
    // returns without touching it, and that reads as a failure.
    // Compiled code keeps values in 32-bit registers across the call, but
    // what sits on INT 21h in front of DOS may be 386 code that restores
    // only their lower halves. AX to DI are outputs here, so the compiler
    // assumes nothing of their upper halves afterwards; EBP is saved
    // around the call, and ESP's upper half, 0 since the start-up code, is
    // cleared again.
    // The direction flag goes back to clear, as compiled code has it, and
    // ES back to DS: compiled code takes them as equal. ES is loaded
    // before the push, as GCC may address `es` through ESP.
    asm volatile("movw %w7, %%es\n\t"
                 "pushl %%ebp\n\t"
                 "stc\n\t"
                 "int $0x21\n\t"
                 "movzwl %%sp, %%esp\n\t"
                 "popl %%ebp\n\t"
                 "cld\n\t"
                 "pushw %%ds\n\t"
                 "popw %%es"
                 : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx), "+S"(si), "+D"(di), "=@ccc"(carry)
                 : "rm"(es)
                 : "memory");
    r->ax = ax;
    r->bx = bx;
    r->cx = cx;
    r->dx = dx;
    r->si = si;
    r->di = di;
    return carry;
}

std::uint16_t dos_offset(const void* object)
{
    return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(object));
}

std::uint16_t dos_psp_segment()
{
    std::uint16_t segment;
    asm("movw %%cs, %0" : "=r"(segment));
    return segment;
}

unsigned char dos_peek(std::uint16_t segment, std::uint16_t offset)
{
    unsigned char byte;
    asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%k2), %0"
                 : "=q"(byte)
                 : "r"(segment), "r"(static_cast<std::uint32_t>(offset))
                 : "memory");
    return byte;
}

void dos_poke(std::uint16_t segment, std::uint16_t offset, unsigned char byte)
{
    asm volatile("movw %w0, %%fs\n\tmovb %2, %%fs:(%k1)"
                 :
                 : "r"(segment), "r"(static_cast<std::uint32_t>(offset)), "q"(byte)
                 : "memory");
}

// The far copies leave ES equal to DS again and DS as it was: compiled
// code takes both as our segment.
void dos_far_write(std::uint16_t segment, std::uint16_t offset, const void* bytes, std::uint16_t count)
{
    std::uint32_t di = offset, cx = count;
    const void* si = bytes;
    asm volatile("movw %w3, %%es\n\t"
                 "rep movsb\n\t"
                 "pushw %%ds\n\t"
                 "popw %%es"
                 : "+D"(di), "+S"(si), "+c"(cx)
                 : "r"(segment)
                 : "memory");
}

void dos_far_read(std::uint16_t segment, std::uint16_t offset, void* bytes, std::uint16_t count)
{
    std::uint32_t si = offset, cx = count;
    void* di = bytes;
    asm volatile("pushw %%ds\n\t"
                 "movw %w3, %%ds\n\t"
                 "rep movsb\n\t"
                 "popw %%ds"
                 : "+D"(di), "+S"(si), "+c"(cx)
                 : "r"(segment)
                 : "memory");
}
