// The DOS layer's command line, environment walk, backend search and
// block reads, against a simulated DOS and a model of the DOS rules.
//
// Input: a flags byte, the tail's length byte, the count and bytes of the
// tail, a byte saying where backends lie (two bits for the working
// directory, two for each of the first PATH entries), then the
// environment block's bytes, padded with a fill byte to whole paragraphs.
// The same bytes are also read as a text file in blocks, and as lines by
// the configuration reader (reads shorter than asked by the flags' top
// two bits), which must give the text up to the first Ctrl-Z.
//
// The arguments must be those a model of the tail rules gives, and every
// run must end with the launch of the first existing candidate the
// model finds, "No such file or directory" when there is none, or the
// refusal of a tail over 126 characters. Reads outside the simulated
// blocks stop the run (dos_sim), overruns of the layer's buffers are the
// sanitizers' business.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/reader.hpp"
#include "support/dos_sim.hpp"
#include "platform/dos/dos.hpp"
#include "platform/platform.hpp"

namespace {

std::string upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// PATH's value as the model reads the block: the strings from the start,
// each to its zero byte or the block's end.
bool model_path(const std::string& block, std::string& value)
{
    for (std::size_t at = 0; at < block.size() && block[at] != '\0';) {
        std::size_t end = block.find('\0', at);
        if (end == std::string::npos)
            end = block.size();
        if (block.compare(at, 5, "PATH=") == 0 && at + 5 <= end) {
            value = block.substr(at + 5, end - at - 5);
            return true;
        }
        at = end + 1;
    }
    return false;
}

std::vector<std::string> split_entries(const std::string& value)
{
    std::vector<std::string> entries;
    for (std::size_t at = 0;;) {
        std::size_t end = value.find(';', at);
        entries.push_back(value.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos)
            return entries;
        at = end + 1;
    }
}

// The directory prefix of a PATH entry: the entry and a backslash unless
// it ends with one. Empty with ok = false when the entry is too long to
// be read as one.
std::string entry_prefix(const std::string& entry, bool& ok)
{
    std::string prefix = entry;
    if (prefix.empty() || prefix.back() != '\\')
        prefix += '\\';
    ok = entry.size() < LAUNCH_PATH_SIZE;
    return prefix;
}

// The name EXEC gets for NAME.COM behind `prefix`: made absolute from the
// current drive and its directory, upper case. Empty when the drive is
// unknown or the name is longer than a DOS path (127 bytes).
std::string absolute_candidate(const std::string& prefix, const std::string& extension)
{
    std::string name = upper(prefix + "VORND386" + extension);
    if (name.compare(0, 2, "\\\\") != 0) {
        char drive = sim.current_drive;
        if (name.size() >= 2 && name[1] == ':') {
            drive = name[0];
            name.erase(0, 2);
        }
        if (name.empty() || name[0] != '\\') {
            auto current = sim.current_directories.find(drive);
            if (current == sim.current_directories.end())
                return "";
            name = "\\" + current->second + (current->second.empty() ? "" : "\\") + name;
        }
        name = std::string(1, drive) + ":" + name;
    }
    return name.size() < LAUNCH_PATH_SIZE ? name : "";
}

// The arguments DOS users expect from a tail: it ends at the length byte
// (at most 127) or its first CR; blanks and tabs separate; a double-quoted
// run belongs to one argument and loses its quotes.
std::vector<std::string> model_arguments(unsigned length_byte, const std::string& bytes)
{
    std::string tail = bytes.substr(0, length_byte < 127 ? length_byte : 127);
    tail = tail.substr(0, tail.find('\r'));
    std::vector<std::string> arguments;
    for (std::size_t i = 0; i < tail.size();) {
        if (tail[i] == ' ' || tail[i] == '\t') {
            ++i;
            continue;
        }
        std::string argument;
        for (bool quoted = false; i < tail.size() && (quoted || (tail[i] != ' ' && tail[i] != '\t')); ++i)
            if (tail[i] == '"')
                quoted = !quoted;
            else
                argument += tail[i];
        arguments.push_back(argument.substr(0, argument.find('\0'))); // a zero byte ends the C string
    }
    return arguments;
}

void place(const std::string& prefix, int kind)
{
    if (kind == 1)
        sim_add_file(prefix + "VORND386.COM");
    else if (kind == 2)
        sim_add_file(prefix + "VORND386.EXE");
    else if (kind == 3)
        sim_add_directory(prefix + "VORND386.COM");
}

bool regular_file(const std::string& name)
{
    sim_file* file = sim_find(name);
    return !name.empty() && file != nullptr && !file->directory;
}

void check_launch(const std::string& block, bool has_environment)
{
    std::string joined;
    for (int i = 1; dos_argv[i] != nullptr; ++i)
        joined += (i > 1 ? " " : "") + std::string(dos_argv[i]);

    std::vector<std::string> candidates = {absolute_candidate("", ".COM"), absolute_candidate("", ".EXE")};
    std::string value;
    if (has_environment && model_path(block, value))
        for (const std::string& entry : split_entries(value)) {
            bool ok;
            std::string prefix = entry_prefix(entry, ok);
            if (ok) {
                candidates.push_back(absolute_candidate(prefix, ".COM"));
                candidates.push_back(absolute_candidate(prefix, ".EXE"));
            }
        }
    std::string expected;
    for (const std::string& candidate : candidates)
        if (regular_file(candidate)) {
            expected = candidate;
            break;
        }

    try {
        int error = platform_launch("vornd386", dos_argv);
        if (joined.size() > 126) {
            if (error != platform_error_too_big())
                std::abort();
        } else if (!expected.empty() || std::string(platform_error_text(error)) != "No such file or directory") {
            std::abort();
        }
    } catch (const sim_launched& launched) {
        if (joined.size() > 126 || launched.launch.path != expected || launched.launch.tail != joined)
            std::abort();
    }
}

void check_blocks(const std::string& bytes)
{
    sim_reset(); // a file set of its own
    sim_add_file("VORN.CFG", bytes);
    platform_file* file = platform_open_text("vorn.cfg");
    if (file == nullptr)
        std::abort();
    std::string text;
    int last;
    for (const unsigned char* data; (last = platform_read_block(file, &data)) > 0;)
        text.append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(last));
    platform_close(file);
    if (text != bytes || last != PLATFORM_READ_END)
        std::abort();
}

// The reader's lines over reads of at most `at_most` bytes (-1: as many as
// asked): the text before the first Ctrl-Z split at each line feed, CRs
// dropped, each line cut to what the buffer holds; and the end it tells.
void check_lines(const std::string& bytes, long at_most)
{
    sim_reset();
    sim_add_file("VORN.CFG", bytes);
    sim.files["VORN.CFG"].read_at_most = at_most;
    std::size_t z = bytes.find('\x1A');
    std::vector<std::string> expected{""};
    for (char c : bytes.substr(0, z)) {
        if (c == '\n')
            expected.emplace_back();
        else if (c != '\r' && expected.back().size() < CONFIG_LINE_SIZE - 1)
            expected.back() += c;
    }
    platform_file* file = platform_open_text("vorn.cfg");
    if (file == nullptr)
        std::abort();
    config_stream stream;
    start_config_stream(&stream, file);
    std::vector<std::string> lines;
    char line[CONFIG_LINE_SIZE];
    for (int more = 1; more;) {
        more = read_config_line(&stream, line, CONFIG_LINE_SIZE) != nullptr;
        lines.emplace_back(line, text_length(line));
    }
    platform_close(file);
    for (std::string& l : expected)
        l = l.substr(0, l.find('\0'));
    int expected_end = z == std::string::npos || z + 1 == bytes.size() ? PLATFORM_READ_END : PLATFORM_READ_CUT;
    if (lines != expected || stream.ended != expected_end)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    std::size_t at = 0;
    unsigned flags = data[at++];
    unsigned length_byte = data[at++];
    std::size_t tail_size = data[at++] % 128;
    if (size - at < tail_size + 1)
        return 0;
    std::string tail(reinterpret_cast<const char*>(data + at), tail_size);
    tail.resize(127, '\r'); // the PSP holds 127 bytes of tail
    at += tail_size;
    unsigned placement = data[at++];
    std::string block(reinterpret_cast<const char*>(data + at), size - at);
    if (flags & 2)
        block = "PATH=" + block;
    if (block.size() > 4096)
        return 0;

    sim_reset();
    sim.current_directories = {{'C', flags & 32 ? "WORK" : ""}, {'D', "UTIL"}};
    sim_set_tail(static_cast<int>(length_byte), tail);
    bool has_environment = (flags & 1) != 0;
    static const char fills[4] = {'\0', 'x', ';', '\\'};
    if (has_environment)
        sim_set_environment(block, 0, fills[(flags >> 2) & 3]);
    int argc = dos_read_command_line(flags & 16 ? 2 : 5);
    std::vector<std::string> arguments(dos_argv + 1, dos_argv + argc);
    if (dos_argv[argc] != nullptr || arguments != model_arguments(length_byte, tail))
        std::abort();

    place("", static_cast<int>(placement & 3));
    std::string value;
    if (has_environment && model_path(sim.environment, value)) {
        std::vector<std::string> entries = split_entries(value);
        for (std::size_t i = 0; i < entries.size() && i < 3; ++i) {
            bool ok;
            std::string prefix = entry_prefix(entries[i], ok);
            if (ok)
                place(prefix, static_cast<int>(placement >> (2 + 2 * i) & 3));
        }
    }
    check_launch(sim.environment, has_environment);
    check_blocks(block);
    static const long at_most[4] = {-1, 1, 3, 100};
    check_lines(block, at_most[flags >> 6 & 3]);
    return 0;
}
