#include "support/dos_sim.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/dos/dos.hpp"

sim_state sim;

extern "C" {
char launch_prefix[LAUNCH_PREFIX_SIZE];
char launch_path[LAUNCH_PATH_SIZE];
}

struct open_file {
    std::string name;
    long position = 0;
    bool in_use = false;
};
static open_file handles[20]; // DOS gives each program 20, the first 5 taken

[[noreturn]] static void sim_fault(const char* what, unsigned a = 0, unsigned b = 0)
{
    std::fprintf(stderr, "simulated DOS: %s (%04X %04X)\n", what, a, b);
    std::abort();
}

void sim_reset()
{
    sim = sim_state();
    for (open_file& handle : handles)
        handle = open_file();
    std::memset(sim.psp, 0, sizeof sim.psp);
    sim.psp[0] = 0xCD;
    sim.psp[1] = 0x20;
    sim.psp[PSP_TAIL] = '\r';
    sim.psp[PSP_BLOCK_END] = (SIM_PSP + sim.program_paragraphs) & 0xFF;
    sim.psp[PSP_BLOCK_END + 1] = (SIM_PSP + sim.program_paragraphs) >> 8;
    std::memset(launch_prefix, 0, sizeof launch_prefix);
    std::memset(launch_path, 0, sizeof launch_path);
}

void sim_set_tail(int length_byte, const std::string& bytes)
{
    sim.psp[PSP_TAIL_LENGTH] = static_cast<unsigned char>(length_byte);
    std::memset(sim.psp + PSP_TAIL, 0, 256 - PSP_TAIL);
    std::memcpy(sim.psp + PSP_TAIL, bytes.data(), bytes.size() < 127 ? bytes.size() : 127);
}

void sim_set_environment(const std::string& bytes, unsigned paragraphs, char fill)
{
    unsigned needed = static_cast<unsigned>((bytes.size() + 15) / 16);
    if (paragraphs < needed)
        paragraphs = needed;
    sim.environment = bytes;
    sim.environment.resize(paragraphs * 16, fill);
    sim.has_environment = true;
    sim.psp[PSP_ENVIRONMENT] = SIM_ENVIRONMENT & 0xFF;
    sim.psp[PSP_ENVIRONMENT + 1] = SIM_ENVIRONMENT >> 8;
}

std::string sim_environment_block(const std::string& strings, const std::string& program)
{
    std::string block;
    for (std::size_t at = 0; at < strings.size();) {
        std::size_t end = strings.find('\n', at);
        if (end == std::string::npos)
            end = strings.size();
        block += strings.substr(at, end - at) + '\0';
        at = end + 1;
    }
    block += '\0'; // ends the strings; with none, it is the block's first byte
    block += std::string("\1\0", 2) + program + '\0';
    return block;
}

static std::string upper(std::string name)
{
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return name;
}

static std::string directory_of(const std::string& name)
{
    std::size_t slash = name.rfind('\\');
    return slash == std::string::npos ? "" : name.substr(0, slash);
}

std::string sim_full_name(const std::string& given)
{
    std::string name = upper(given);
    if (name.compare(0, 2, "\\\\") == 0)
        return name;
    char drive = sim.current_drive;
    if (name.size() >= 2 && name[1] == ':') {
        drive = name[0];
        name.erase(0, 2);
    }
    auto current = sim.current_directories.find(drive);
    if (current == sim.current_directories.end())
        return "";
    if (name.empty() || name[0] != '\\')
        name = "\\" + current->second + "\\" + name;
    std::vector<std::string> parts;
    for (std::size_t at = 0; at < name.size();) {
        std::size_t end = name.find('\\', at);
        if (end == std::string::npos)
            end = name.size();
        std::string part = name.substr(at, end - at);
        if (part == "..") {
            if (parts.empty())
                return "";
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = end + 1;
    }
    std::string full(1, drive);
    full += ":";
    for (const std::string& part : parts)
        full += "\\" + part;
    return parts.empty() ? full + "\\" : full;
}

sim_file* sim_find(const std::string& name)
{
    std::string full = sim_full_name(name);
    if (full.empty())
        return nullptr;
    for (auto& entry : sim.files)
        if (sim_full_name(entry.first) == full)
            return &entry.second;
    return nullptr;
}

void sim_add_directory(const std::string& name)
{
    sim_file directory;
    directory.directory = true;
    sim.files[upper(name)] = directory;
}

void sim_add_file(const std::string& name, const std::string& bytes)
{
    std::string directory = directory_of(upper(name));
    if (!directory.empty() && directory.back() != ':' && sim_find(directory) == nullptr)
        sim_add_directory(directory);
    sim.files[upper(name)].bytes = bytes;
}

// Pointers the layer passes in registers: dos_offset hands out small
// numbers that dos_call turns back into pointers.
static const void* offsets[8];
static unsigned next_offset;

std::uint16_t dos_offset(const void* object)
{
    if (object == launch_path)
        return SIM_LAUNCH_PATH_OFFSET;
    next_offset = (next_offset + 1) % 8;
    offsets[next_offset] = object;
    return static_cast<std::uint16_t>(0x8000 + next_offset);
}

static const void* pointer_at(std::uint16_t offset)
{
    if (offset < 0x8000 || offset >= 0x8008)
        sim_fault("a register names no object of the program", offset);
    return offsets[offset - 0x8000];
}

std::uint16_t dos_psp_segment()
{
    return SIM_PSP;
}

// The byte at segment:offset inside a block 48h gave, or null outside
// every one.
static char* block_byte(std::uint16_t segment, std::uint16_t offset)
{
    unsigned long address = segment * 16ul + offset;
    auto block = sim.blocks.upper_bound(segment);
    if (block == sim.blocks.begin())
        return nullptr;
    --block;
    unsigned long start = block->first * 16ul;
    return address - start < block->second.size() ? &block->second[address - start] : nullptr;
}

unsigned char dos_peek(std::uint16_t segment, std::uint16_t offset)
{
    if (char* byte = block_byte(segment, offset))
        return static_cast<unsigned char>(*byte);
    if (segment == SIM_PSP)
        return sim.psp[offset & 0xFF];
    if (sim.has_environment && segment == SIM_ENVIRONMENT) {
        if (offset >= sim.environment.size())
            sim_fault("read past the environment block", segment, offset);
        return static_cast<unsigned char>(sim.environment[offset]);
    }
    if (sim.has_environment && segment == SIM_ENVIRONMENT - 1 && offset < 16) {
        // The environment's MCB: 'M', the owner (our PSP), the size.
        unsigned paragraphs = static_cast<unsigned>(sim.environment.size() / 16);
        unsigned char mcb[16] = {'M', SIM_PSP & 0xFF, SIM_PSP >> 8, static_cast<unsigned char>(paragraphs),
                                 static_cast<unsigned char>(paragraphs >> 8)};
        return mcb[offset];
    }
    sim_fault("read outside the modelled memory", segment, offset);
}

void dos_poke(std::uint16_t segment, std::uint16_t offset, unsigned char byte)
{
    if (char* at = block_byte(segment, offset)) {
        *at = static_cast<char>(byte);
        return;
    }
    if (segment != SIM_PSP || offset > 0xFF)
        sim_fault("write outside our PSP", segment, offset);
    sim.psp[offset] = byte;
}

void dos_far_write(std::uint16_t segment, std::uint16_t offset, const void* bytes, std::uint16_t count)
{
    for (std::uint16_t i = 0; i < count; ++i)
        dos_poke(segment, static_cast<std::uint16_t>(offset + i), static_cast<const unsigned char*>(bytes)[i]);
}

void dos_far_read(std::uint16_t segment, std::uint16_t offset, void* bytes, std::uint16_t count)
{
    for (std::uint16_t i = 0; i < count; ++i)
        static_cast<unsigned char*>(bytes)[i] = dos_peek(segment, static_cast<std::uint16_t>(offset + i));
}

static int fail(dos_regs* r, int code)
{
    r->ax = static_cast<std::uint16_t>(code);
    return 1;
}

// 02h when the directory is there and the name is not, 03h when the
// directory (or the drive) is not.
static int missing(const std::string& name)
{
    std::string full = sim_full_name(name);
    if (full.empty())
        return 3;
    std::string directory = directory_of(full);
    if (directory.size() == 2 && directory[1] == ':')
        return 2; // the root
    sim_file* found = sim_find(directory);
    return found != nullptr && found->directory ? 2 : 3;
}

static int open_read(dos_regs* r)
{
    std::string name = static_cast<const char*>(pointer_at(r->dx));
    sim_file* file = sim_find(name);
    if (file == nullptr)
        return fail(r, missing(name));
    if (file->directory)
        return fail(r, 5);
    if (sim.handles_left == 0)
        return fail(r, 4); // too many open files
    for (int h = 5; h < 20; ++h)
        if (!handles[h].in_use) {
            sim.handles_left -= sim.handles_left > 0;
            handles[h] = {name, 0, true};
            ++sim.open_handles;
            r->ax = static_cast<std::uint16_t>(h);
            return 0;
        }
    return fail(r, 4);
}

static open_file* handle_of(dos_regs* r)
{
    if (r->bx < 5 || r->bx >= 20 || !handles[r->bx].in_use)
        return nullptr;
    return &handles[r->bx];
}

static int read_handle(dos_regs* r)
{
    ++sim.reads;
    open_file* handle = handle_of(r);
    if (handle == nullptr)
        return fail(r, 6);
    const sim_file& file = *sim_find(handle->name);
    long end = static_cast<long>(file.bytes.size());
    long count = r->cx;
    if (file.read_at_most >= 0 && count > file.read_at_most)
        count = file.read_at_most;
    if (file.read_error_at >= 0 && handle->position + count > file.read_error_at)
        return fail(r, 0x1E); // read fault
    if (count > end - handle->position)
        count = end - handle->position;
    if (count > 0)
        std::memcpy(const_cast<void*>(pointer_at(r->dx)), file.bytes.data() + handle->position,
                    static_cast<std::size_t>(count));
    handle->position += count;
    r->ax = static_cast<std::uint16_t>(count);
    return 0;
}

static int write_handle(dos_regs* r)
{
    const char* bytes = static_cast<const char*>(pointer_at(r->dx));
    std::uint16_t count = r->cx;
    if (r->bx == 1 && sim.out_room >= 0 && count > sim.out_room)
        count = static_cast<std::uint16_t>(sim.out_room); // DOS writes what fits, and no error
    if (r->bx == 1) {
        sim.out.append(bytes, count);
        if (sim.out_room >= 0)
            sim.out_room -= count;
    } else if (r->bx == 2) {
        sim.err.append(bytes, count);
    } else {
        return fail(r, 6);
    }
    r->ax = count;
    return 0;
}

// 47h: the current directory of drive DL (0: the current drive) at DS:SI.
static int current_directory(dos_regs* r)
{
    char drive = (r->dx & 0xFF) == 0 ? sim.current_drive : static_cast<char>('A' + (r->dx & 0xFF) - 1);
    auto current = sim.current_directories.find(drive);
    if (current == sim.current_directories.end())
        return fail(r, 0x0F); // invalid drive
    char* out = static_cast<char*>(const_cast<void*>(pointer_at(r->si)));
    std::memcpy(out, current->second.c_str(), current->second.size() + 1);
    r->ax = 0x0100;
    return 0;
}

// 48h: BX paragraphs; the segment in AX, or error 8 and the most there is in BX.
static int allocate(dos_regs* r)
{
    if (sim.program_paragraphs > 0x1000)
        return fail(r, 8); // a .COM that kept all memory leaves none to give
    if (r->bx > sim.free_paragraphs) {
        r->bx = static_cast<std::uint16_t>(sim.free_paragraphs);
        return fail(r, 8);
    }
    static std::uint16_t next_segment;
    if (sim.blocks.empty())
        next_segment = 0x4000;
    std::uint16_t segment = next_segment;
    next_segment = static_cast<std::uint16_t>(next_segment + 0x1000); // room to grow in place
    sim.blocks[segment] = std::string(r->bx * 16u, '\xCC');
    sim.free_paragraphs -= r->bx;
    r->ax = segment;
    return 0;
}

// 49h: gives back the block at ES.
static int release(dos_regs* r)
{
    auto block = sim.blocks.find(r->es);
    if (block == sim.blocks.end())
        return fail(r, 9); // invalid memory block address
    sim.free_paragraphs += static_cast<unsigned>(block->second.size() / 16);
    sim.blocks.erase(block);
    return 0;
}

// 4Ah: the block at ES (0: our PSP) to BX paragraphs, in place; without
// room, error 8 and the most it may have in BX.
static int resize(dos_regs* r)
{
    if (r->es == 0 || r->es == SIM_PSP) {
        sim.program_paragraphs = r->bx;
        return 0;
    }
    auto block = sim.blocks.find(r->es);
    if (block == sim.blocks.end())
        return fail(r, 9);
    unsigned had = static_cast<unsigned>(block->second.size() / 16);
    if (r->bx > had + sim.free_paragraphs) {
        r->bx = static_cast<std::uint16_t>(had + sim.free_paragraphs);
        return fail(r, 8);
    }
    sim.free_paragraphs = sim.free_paragraphs + had - r->bx;
    block->second.resize(r->bx * 16u, '\xCC');
    return 0;
}

int dos_call(dos_regs* r)
{
    switch (r->ax >> 8) {
    case 0x19: // the current drive in AL; the carry is left as the gate set it
        r->ax = static_cast<std::uint16_t>((r->ax & 0xFF00) | (sim.current_drive - 'A'));
        return 1;
    case 0x30:
        r->ax = static_cast<std::uint16_t>(sim.dos_version);
        return 0;
    case 0x3D:
        return open_read(r);
    case 0x3E:
        if (handle_of(r) == nullptr)
            return fail(r, 6);
        handles[r->bx].in_use = false;
        --sim.open_handles;
        return 0;
    case 0x3F:
        return read_handle(r);
    case 0x40:
        return write_handle(r);
    case 0x43: {
        std::string name = static_cast<const char*>(pointer_at(r->dx));
        sim_file* file = sim_find(name);
        if (file == nullptr)
            return fail(r, missing(name));
        r->cx = file->directory ? 0x10 : 0x20;
        return 0;
    }
    case 0x44:
        if (r->ax != 0x4400 || handle_of(r) == nullptr)
            return fail(r, 1);
        r->dx = sim_find(handles[r->bx].name)->device ? 0x80 | 0x04 : 0x02;
        return 0;
    case 0x47:
        return current_directory(r);
    case 0x48:
        return allocate(r);
    case 0x49:
        return release(r);
    case 0x4A:
        return resize(r);
    default:
        sim_fault("INT 21h function not modelled", r->ax);
    }
}

void dos_launch_stub(std::uint16_t paragraphs)
{
    sim_launched launched;
    launched.launch.path = launch_path;
    launched.launch.tail.assign(reinterpret_cast<const char*>(sim.psp + PSP_TAIL), sim.psp[PSP_TAIL_LENGTH]);
    if (sim.psp[PSP_TAIL + sim.psp[PSP_TAIL_LENGTH]] != '\r')
        sim_fault("tail without its CR");
    launched.launch.paragraphs = paragraphs;
    throw launched;
}
