// Reading the OpenSSH file (and the files it includes) line by line, in
// two passes: the first counts what the summary at the top tells, the
// second writes.
#include "vorncfg/convert.hpp"

#include "common/bytes.hpp"
#include "config/reader.hpp"
#include "platform/platform.hpp"
#include "vorncfg/convert_output.hpp"
#include "vorncfg/convert_state.hpp"
#include "vorncfg/convert_words.hpp"

const char CONVERT_OPTION[] = "--convert";

static const int LINE_SIZE = 1024;
static const int INCLUDE_DEPTH_MAX = 8;

static char* line; // LINE_SIZE bytes, shared by every file: a line is done before the next is read
static const char* top_file;
static int include_depth;
static int read_failed;

static void convert_file(const char* name, platform_file* file);

// `name` beside the top file, unless it is absolute; a heap copy.
static char* path_beside_top_file(const char* name)
{
    std::size_t directory = 0;
    for (std::size_t i = 0; top_file[i] != '\0'; ++i)
        if (top_file[i] == '/' || top_file[i] == '\\' || top_file[i] == ':')
            directory = i + 1;
    if (name[0] == '/' || name[0] == '\\' || (name[0] != '\0' && name[1] == ':'))
        directory = 0;
    char* path = static_cast<char*>(platform_alloc(directory + text_length(name) + 1));
    if (path != nullptr) {
        bytes_copy(path, top_file, directory);
        text_copy(path + directory, name);
    }
    return path;
}

// Reads one included file in place of its Include line. A section it
// opens ends with it: after it, the section that held the Include goes on.
static void include_file(const char* name, char* path)
{
    platform_file* file = path != nullptr ? platform_open_text(path) : nullptr;
    if (name[0] == '~' || !is_literal(name) || text_find_first(name, '[') != nullptr)
        warn("Include ", name, ": patterns and ~ are not read; convert the files alone");
    else if (file == nullptr)
        warn("Include ", name, ": no such file beside this one");
    else if (include_depth == INCLUDE_DEPTH_MAX)
        warn("Include ", name, ": too deep");
    else
        goto read;
    if (file != nullptr)
        platform_close(file);
    return;
read:
    out_text("# read from ");
    out_text(path);
    out_end();
    int under_patterns = included_under_patterns;
    int dead = dead_until_include_ends;
    context_kind outer = context.kind;
    included_under_patterns |= outer == PATTERNS;
    dead_until_include_ends = 0;
    ++include_depth;
    convert_file(path, file);
    --include_depth;
    included_under_patterns = under_patterns;
    dead_until_include_ends = dead;
    if (outer == ALL_HOSTS && context.kind != ALL_HOSTS) {
        close_section();
        context.kind = ALL_HOSTS;
        context.header_due = 1;
    }
}

static void convert_include(const openssh_line& words, const char* text)
{
    out_commented(text);
    if (context.kind == DEAD || dead_until_include_ends)
        return;
    // The included lines reuse the line and word buffers: keep this line.
    char* copy = text_duplicate(text);
    int count = words.count;
    for (int i = 0; i < count && copy != nullptr; ++i) {
        char* name = text_duplicate(split_openssh_line(copy).arguments[i]);
        char* path = name != nullptr ? path_beside_top_file(name) : nullptr;
        include_file(name != nullptr ? name : "", path);
        platform_release(path);
        platform_release(name);
    }
    platform_release(copy);
}

static void convert_line(char* text)
{
    const openssh_line& words = split_openssh_line(text);
    if (words.keyword == nullptr) {
        out_text(text);
        out_end();
    } else if (words.broken) {
        warn("a quote not closed, or too many words", nullptr, LEFT_OUT);
        out_commented(text);
    } else if (text_equal_folded(words.keyword, "Host")) {
        convert_host_line(words, text);
    } else if (text_equal_folded(words.keyword, "Match")) {
        convert_match_line(words, text);
    } else if (text_equal_folded(words.keyword, "Include")) {
        convert_include(words, text);
    } else if (context.kind == DEAD || dead_until_include_ends) {
        out_commented(text);
    } else {
        convert_setting(words, text);
    }
}

static void convert_file(const char* name, platform_file* file)
{
    const char* outer_file = current_file;
    long outer_line = current_line;
    current_file = name;
    current_line = 0;
    config_stream stream;
    start_config_stream(&stream, file);
    for (char* got = line; got != nullptr;) {
        got = read_config_line(&stream, line, LINE_SIZE);
        if (got == nullptr && line[0] == '\0')
            break;
        ++current_line;
        char* text = line;
        if (current_line == 1 && text[0] == '\xEF' && text[1] == '\xBB' && text[2] == '\xBF') {
            warn("UTF-8 byte-order mark: OpenSSH rejects the file; read without it");
            text += 3;
        }
        if (text_length(line) == LINE_SIZE - 1)
            warn("line longer than 1023 bytes: cut");
        convert_line(text);
    }
    if (stream.ended == PLATFORM_READ_CUT)
        warn("Ctrl-Z: the rest of the file is not read");
    read_failed |= stream.ended == PLATFORM_READ_ERROR;
    platform_close(file);
    current_file = outer_file;
    current_line = outer_line;
}

static int convert_pass(int pass)
{
    writing = pass == 2;
    reset_warnings();
    reset_context();
    reset_hostnames();
    read_failed = 0;
    platform_file* file = platform_open_text(top_file);
    if (file == nullptr)
        return 0;
    convert_file(top_file, file);
    close_section();
    return !read_failed;
}

static int fail(const char* text, const char* name)
{
    platform_write(PLATFORM_STDERR, text);
    platform_write(PLATFORM_STDERR, name);
    platform_write(PLATFORM_STDERR, "\n");
    return CONVERT_FAILED;
}

int run_convert(int argc, char** argv)
{
    if (argc != 3)
        return fail("Usage: vorncfg --convert FILE", "");
    top_file = argv[2];
    line = static_cast<char*>(platform_alloc(LINE_SIZE + words_buffer_size(LINE_SIZE)));
    if (line == nullptr)
        return fail("vorncfg: no memory", "");
    use_words_buffer(line + LINE_SIZE);
    reset_unused();
    if (!convert_pass(1))
        return fail("vorncfg: cannot read ", top_file);
    writing = 1;
    current_line = 0;
    out_text("# converted by vorncfg --convert from\n");
    out_commented(top_file);
    write_unused_summary();
    convert_pass(2);
    write_hostnames();
    return warning_count() != 0 ? CONVERT_WARNED : CONVERT_EXACT;
}
