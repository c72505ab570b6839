#include "fake_platform.hpp"

#include <cstdlib>
#include <map>

#include "platform/platform.hpp"

// Every block handed out and not yet released: the front end keeps its
// configuration values for good, so reset() gives them back. Never
// destroyed, so what is still held at exit stays reachable.
static std::map<const void*, std::size_t>& blocks = *new std::map<const void*, std::size_t>;

namespace fake {
std::string out;
std::string err;
std::map<std::string, std::string> files;
int open_files = 0;
long allocations_left = -1;
long live_blocks = 0;
std::string launched_name;
std::vector<std::string> launched_argv;
int launch_error = 2;
int flushes = 0;

void reset()
{
    out.clear();
    err.clear();
    files.clear();
    open_files = 0;
    allocations_left = -1;
    live_blocks = 0;
    launched_name.clear();
    launched_argv.clear();
    launch_error = 2;
    flushes = 0;
    for (auto& block : blocks)
        std::free(const_cast<void*>(block.first));
    blocks.clear();
}

bool in_live_block(const void* pointer)
{
    auto after = blocks.upper_bound(pointer);
    if (after == blocks.begin())
        return false;
    --after;
    const char* start = static_cast<const char*>(after->first);
    return static_cast<const char*>(pointer) < start + after->second;
}
} // namespace fake

static std::string& stream_text(platform_stream stream)
{
    return stream == PLATFORM_STDOUT ? fake::out : fake::err;
}

void platform_write(platform_stream stream, const char* text)
{
    stream_text(stream) += text;
}

void platform_write_byte(platform_stream stream, unsigned char byte)
{
    stream_text(stream) += static_cast<char>(byte);
}

void platform_flush()
{
    ++fake::flushes;
}

struct platform_file {
    std::string bytes;
    std::size_t next;
    bool ended;
};

platform_file* platform_open_text(const char* name)
{
    auto found = fake::files.find(name);
    if (found == fake::files.end())
        return nullptr;
    ++fake::open_files;
    return new platform_file{found->second, 0, false};
}

int platform_read_byte(platform_file* file)
{
    if (file->ended || file->next >= file->bytes.size() || file->bytes[file->next] == 0x1A) {
        file->ended = true;
        return -1;
    }
    return static_cast<unsigned char>(file->bytes[file->next++]);
}

void platform_close(platform_file* file)
{
    --fake::open_files;
    delete file;
}

void* platform_alloc(std::size_t size)
{
    if (fake::allocations_left == 0)
        return nullptr;
    if (fake::allocations_left > 0)
        --fake::allocations_left;
    ++fake::live_blocks;
    void* block = std::malloc(size);
    blocks[block] = size;
    return block;
}

void platform_release(void* block)
{
    if (block == nullptr)
        return;
    --fake::live_blocks;
    blocks.erase(block);
    std::free(block);
}

int platform_launch(const char* name, const char* const* argv)
{
    fake::launched_name = name;
    fake::launched_argv.clear();
    for (; *argv != nullptr; ++argv)
        fake::launched_argv.push_back(*argv);
    return fake::launch_error;
}

int platform_error_too_big()
{
    return 7;
}

const char* platform_error_text(int code)
{
    switch (code) {
    case 2: return "No such file or directory";
    case 7: return "Argument list too long";
    default: return "Some error";
    }
}
