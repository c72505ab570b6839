#include "support/fake_platform.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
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
std::map<std::string, std::size_t> read_error_at;
std::size_t block_size = 7;
int reads_after_end = 0;
long allocations_left = -1;
long refused_allocation = 0;
long allocations = 0;
long live_blocks = 0;
std::string launched_name;
std::vector<std::string> launched_argv;
int launch_error = 2;
int flushes = 0;
std::map<std::string, int> unopenable;
std::size_t output_room = std::string::npos;

void reset()
{
    out.clear();
    err.clear();
    files.clear();
    open_files = 0;
    read_error_at.clear();
    block_size = 7;
    reads_after_end = 0;
    allocations_left = -1;
    refused_allocation = 0;
    allocations = 0;
    live_blocks = 0;
    launched_name.clear();
    launched_argv.clear();
    launch_error = 2;
    flushes = 0;
    unopenable.clear();
    output_room = std::string::npos;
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

int platform_write_all(platform_stream stream, const char* text)
{
    std::string& record = stream_text(stream);
    std::size_t length = std::char_traits<char>::length(text);
    if (stream == PLATFORM_STDOUT && fake::output_room != std::string::npos &&
        record.size() + length > fake::output_room) {
        record.append(text, fake::output_room > record.size() ? fake::output_room - record.size() : 0);
        return 0;
    }
    record += text;
    return 1;
}

int platform_write_checked(platform_stream stream, const char* text)
{
    return platform_write_all(stream, text);
}

void platform_flush()
{
    ++fake::flushes;
}

// A file as the real platforms read it: blocks of at most
// fake::block_size bytes as they stand (a Ctrl-Z among them), and a read
// error where fake::read_error_at says (the bytes before it still arrive).
struct platform_file {
    std::string bytes;
    std::size_t next;
    std::size_t error_at; // bytes.size() + 1: never
    int ended;
    bool over;            // a read returned no block
};

platform_file* platform_open_text(const char* name)
{
    auto found = fake::files.find(name);
    if (found == fake::files.end() || fake::unopenable.count(name) != 0)
        return nullptr;
    ++fake::open_files;
    auto error = fake::read_error_at.find(name);
    std::size_t error_at = error != fake::read_error_at.end() ? error->second : found->second.size() + 1;
    return new platform_file{found->second, 0, error_at, 0, false};
}

platform_open_failure platform_why_not_opened(const char* name)
{
    auto refused = fake::unopenable.find(name);
    if (refused != fake::unopenable.end())
        return static_cast<platform_open_failure>(refused->second);
    return fake::files.count(name) != 0 ? PLATFORM_OPEN_OTHER : PLATFORM_OPEN_NOT_FOUND;
}

// Names are shown as given.
void platform_name_as_opened(const char* name, char* shown)
{
    std::string text(name);
    std::copy(text.begin(), text.end(), shown);
    shown[text.size()] = '\0';
}

int platform_read_block(platform_file* file, const unsigned char** data)
{
    if (file->over) {
        ++fake::reads_after_end;
        return file->ended;
    }
    std::size_t stop = std::min({file->bytes.size(), file->next + fake::block_size, file->error_at});
    if (stop == file->next) {
        file->ended = stop == file->error_at ? PLATFORM_READ_ERROR : PLATFORM_READ_END;
        file->over = true;
        return file->ended;
    }
    *data = reinterpret_cast<const unsigned char*>(file->bytes.data() + file->next);
    int count = static_cast<int>(stop - file->next);
    file->next = stop;
    return count;
}

void platform_close(platform_file* file)
{
    --fake::open_files;
    delete file;
}

void* platform_alloc(std::size_t size)
{
    if (++fake::allocations == fake::refused_allocation || fake::allocations_left == 0)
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

// Far blocks are heap blocks, counted and refused like them.
static void* fake_far_resize(platform_far block, unsigned long size)
{
    void* moved = platform_alloc(size);
    if (moved != nullptr && block != 0) {
        std::memcpy(moved, reinterpret_cast<void*>(block), std::min<std::size_t>(size, blocks[reinterpret_cast<void*>(block)]));
        platform_release(reinterpret_cast<void*>(block));
    }
    return moved;
}

int platform_far_resize(platform_far* block, unsigned long size)
{
    void* moved = fake_far_resize(*block, size);
    if (moved == nullptr)
        return 0;
    *block = reinterpret_cast<platform_far>(moved);
    return 1;
}

void platform_far_put(platform_far block, unsigned long at, const void* bytes, unsigned count)
{
    std::memcpy(reinterpret_cast<char*>(block) + at, bytes, count);
}

void platform_far_get(platform_far block, unsigned long at, void* bytes, unsigned count)
{
    std::memcpy(bytes, reinterpret_cast<const char*>(block) + at, count);
}

void platform_far_release(platform_far block)
{
    platform_release(reinterpret_cast<void*>(block));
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
