// Reading the OpenSSH file (and the files it includes) line by line, once:
// the output is kept until the end, when the summary at its top is known.
#include "vorncfg/convert/convert.hpp"

#include <cstdint>

#include "common/bytes.hpp"
#include "config/reader.hpp"
#include "platform/platform.hpp"
#include "vorncfg/convert/output.hpp"
#include "vorncfg/convert/state.hpp"
#include "vorncfg/convert/words.hpp"

static const int LINE_SIZE = 1024; // a line of 1,023 bytes and the terminator
// OpenSSH reads Includes 16 deep and rejects a file that goes deeper.
static const int INCLUDE_DEPTH_MAX = 16;

static char* line; // LINE_SIZE + 1 bytes, shared by every file: a line is done before the next is read
static const char* top_file;
static int include_depth;
// The files being read, the top one first: each stays open while a file
// it includes is read.
static const char* open_names[INCLUDE_DEPTH_MAX + 1];
// The first file that could not be read, or null.
static const char* unread_file;
static void convert_file(const char* name);

// `name` in the top file's directory (where OpenSSH looks for it when the
// top file is ~/.ssh/config) unless it is absolute; a heap copy.
static char* path_beside_top_file(const char* name)
{
    std::size_t directory = 0;
    if (name[0] != '/' && name[0] != '\\' && (name[0] == '\0' || name[1] != ':'))
        for (std::size_t i = 0; top_file[i] != '\0'; ++i)
            if (top_file[i] == '/' || top_file[i] == '\\' || top_file[i] == ':')
                directory = i + 1;
    char* path = static_cast<char*>(platform_alloc(directory + text_length(name) + 1));
    if (path != nullptr) {
        bytes_copy(path, top_file, directory);
        text_copy(path + directory, name);
    }
    return path;
}

// Reads one included file in place of its Include line. A section it
// opens ends with it: after it, the section that held the Include goes on.
static void include_file(const char* path)
{
    int under_patterns = included_under_patterns;
    context_kind outer = context.kind;
    included_under_patterns |= outer == PATTERNS;
    ++include_depth;
    convert_file(path);
    --include_depth;
    included_under_patterns = under_patterns;
    if (outer == ALL_HOSTS && context.kind != ALL_HOSTS) {
        close_section();
        start_section_for_every_host();
    }
}

// Why an Include is not read: null when it may be read.
static const char* include_refused(const char* name, const char* path)
{
    // Patterns and ~ are for convert runs of their own.
    if (path == nullptr || name[0] == '~' || !is_literal(name) || text_find_first(name, '[') != nullptr)
        return ": not read";
    if (include_depth == INCLUDE_DEPTH_MAX)
        return ": too deep: OpenSSH rejects the file";
    for (int depth = 0; depth <= include_depth; ++depth)
        if (text_equal(path, open_names[depth]))
            return depth == include_depth ? ": includes itself: OpenSSH rejects the file"
                                          : ": a cycle: OpenSSH rejects the file";
    return nullptr;
}

static void convert_include(const openssh_line& words, const char* text)
{
    out_commented(text);
    if (context.kind == DEAD)
        return;
    // The included lines reuse the line and word buffers: keep this line.
    char* copy = text_duplicate(text);
    int count = words.count;
    if (copy == nullptr)
        warn(NO_MEMORY, nullptr, LEFT_OUT);
    for (int i = 0; i < count && copy != nullptr; ++i) {
        const char* name = split_openssh_line(copy).arguments[i];
        char* path = path_beside_top_file(name);
        const char* refused = include_refused(name, path);
        if (refused != nullptr)
            warn_name("Include ", name, refused);
        else
            include_file(path);
        platform_release(path);
    }
    platform_release(copy);
}

// Converts one line; 0 when the rest of the file is left out.
static int convert_line(char* text)
{
    const openssh_line& words = split_openssh_line(text);
    keyword_kind kind = words.keyword != nullptr ? kind_of(words.keyword) : OTHER;
    if (words.keyword == nullptr) {
        out_text(text);
        out_text("\n");
    } else if (words.broken) {
        warn("open quote or too many words");
        out_commented(text);
    } else if (kind <= MATCH && included_under_patterns) {
        warn("Host in an Include under Host", nullptr, ": left out to its end");
        return 0;
    } else if (kind == HOST) {
        convert_host_line(words, text);
    } else if (kind == MATCH) {
        convert_match_line(words, text);
    } else if (kind == INCLUDE) {
        convert_include(words, text);
    } else if (context.kind == DEAD) {
        out_commented(text);
    } else {
        convert_setting(kind, words, text);
    }
    return 1;
}

// What a failed open of an included file is said to be, by
// platform_open_failure.
static const char* const NOT_OPENED[] = {
    ": it cannot be opened",
    ": no such file beside this one",
    ": a directory, not a file",
    ": a device or a FIFO, not a file",
    ": no permission to read it",
    ": its symbolic links lead in a circle",
    ": it cannot be opened",
};

// Takes down the first file that could not be read.
static void note_unread(const char* name)
{
    if (unread_file == nullptr)
        unread_file = text_duplicate(name);
    if (unread_file == nullptr)
        unread_file = top_file;
}

// Converts the named file. One that cannot be opened is a warning when it
// is included, and makes the run fail when it is the top file; so does a
// read error in any file.
static void convert_file(const char* name)
{
    platform_file* file = platform_open_text(name);
    if (file == nullptr) {
        if (include_depth == 0)
            note_unread(name);
        else
            warn_name("Include ", name, NOT_OPENED[platform_why_not_opened(name)]);
        return;
    }
    open_names[include_depth] = name;
    const char* outer_file = current_file;
    long outer_line = current_line;
    current_file = name;
    current_line = 0;
    config_stream stream;
    start_config_stream(&stream, file);
    for (int more = 1; more;) {
        char* got = read_config_line(&stream, line, LINE_SIZE + 1);
        if (got == nullptr && line[0] == '\0')
            break;
        ++current_line;
        std::size_t length = text_length(line);
        char* text = line;
        if (current_line == 1 && text[0] == '\xEF' && text[1] == '\xBB' && text[2] == '\xBF') {
            warn("byte-order mark: OpenSSH rejects the file");
            text += 3;
        }
        if (length == LINE_SIZE) {
            warn("line over 1023 bytes: cut");
            line[LINE_SIZE - 1] = '\0';
        }
        more = convert_line(text) && got != nullptr && !spool_full;
        if (spool_full == 1) {
            spool_full = 2;
            warn(NO_MEMORY, nullptr, REST_LEFT_OUT);
        }
    }
    if (stream.ended == PLATFORM_READ_CUT)
        warn("Ctrl-Z: the rest is not read");
    if (stream.ended == PLATFORM_READ_ERROR)
        note_unread(name);
    platform_close(file);
    current_file = outer_file;
    current_line = outer_line;
}

static int fail(const char* text, const char* name)
{
    platform_write(PLATFORM_STDERR, text);
    platform_write(PLATFORM_STDERR, name);
    platform_write(PLATFORM_STDERR, "\n");
    return CONVERT_FAILED;
}

// The end of a run: status 2 with a message when a file could not be
// read (and then nothing is written) or the output was not written whole.
static int finish()
{
    if (unread_file != nullptr) {
        flush_output();
        return fail("vorncfg: cannot read ", unread_file);
    }
    end_spooling();
    out_text("# converted by vorncfg --convert from\n");
    out_commented_name(top_file);
    write_unused_summary();
    write_spooled_output();
    write_hostnames();
    int lost = flush_output();
    if (lost)
        return fail("vorncfg: cannot write ", lost & PLATFORM_STDOUT ? "the output" : "the warnings");
    return warnings != 0 ? CONVERT_WARNED : CONVERT_EXACT;
}

int run_convert(int argc, char** argv)
{
    if (argc != 3)
        return fail("Usage: vorncfg --convert FILE", "");
    top_file = argv[2];
    unread_file = nullptr;
    const int words_size = words_buffer_size(LINE_SIZE);
    // The buffers of pointers at an address aligned for them: the heap
    // may give less.
    const std::size_t pad = sizeof(void*) - 1;
    char* block = static_cast<char*>(
        platform_alloc(pad + UNUSED_SIZE + words_size + LINE_SIZE + 1 + OUTPUT_BUFFER_SIZE));
    if (block == nullptr)
        return fail("vorncfg: not enough memory to convert ", top_file);
    char* aligned = block + (-reinterpret_cast<std::uintptr_t>(block) & pad);
    use_unused_buffer(aligned);
    use_words_buffer(aligned + UNUSED_SIZE);
    line = aligned + UNUSED_SIZE + words_size;
    use_output_buffer(line + LINE_SIZE + 1, line);
    warnings = 0;
    reset_context();
    reset_hostnames();
    convert_file(top_file);
    close_section();
    int status = finish();
    release_spool();
    platform_release(block);
    if (unread_file != top_file)
        platform_release(const_cast<char*>(unread_file));
    return status;
}
