// Reading the OpenSSH file (and the files it includes) line by line, once:
// the output is kept until the end, when the summary at its top is known.
#include "vorncfg/convert/convert.hpp"

#include <cstdint>

#include "common/bytes.hpp"
#include "config/reader.hpp"
#include "platform/platform.hpp"
#include "vorncfg/convert/output.hpp"
#include "vorncfg/convert/state.hpp"
#include "vorncfg/openssh/keywords.hpp"
#include "vorncfg/openssh/values.hpp"
#include "vorncfg/report/report.hpp"

static const int LINE_SIZE = 1024; // a line of 1,023 bytes and the terminator
PACKED_TEXT(REFUSES_FILE, ": OpenSSH refuses the file");
PACKED_TEXT(INCLUDE_NAMED, "Include ");
PACKED_TEXT(ONE_VALUE, ": takes one value, OpenSSH refuses the file");
const char CONVERTED_HEADER[] = "# converted by vorncfg --convert from";
PACKED_EXTERN(CR_INSIDE, "CR inside the line: OpenSSH reads it otherwise");
// OpenSSH reads Includes 16 deep and rejects a file that goes deeper.
static const int INCLUDE_DEPTH_MAX = 16;

static char* line; // LINE_SIZE + 1 bytes, shared by every file: a line is done before the next is read
static char* line_words; // its split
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
    int under_patterns = conversion.included_under_patterns;
    context_kind outer = conversion.section.kind;
    conversion.included_under_patterns |= outer == PATTERNS;
    ++include_depth;
    convert_file(path);
    --include_depth;
    conversion.included_under_patterns = under_patterns;
    if (outer == ALL_HOSTS && conversion.section.kind != ALL_HOSTS) {
        close_section();
        start_section_for_every_host();
    }
}

// Why an Include is not read: null bytes when it may be read.
static packed_text include_refused(const char* name, const char* path)
{
    // Patterns and ~ are for convert runs of their own.
    if (path == nullptr || name[0] == '~' || !is_literal(name) || text_find_first(name, '[') != nullptr)
        return PACKED(": not read");
    if (include_depth == INCLUDE_DEPTH_MAX)
        return PACKED(": too deep: OpenSSH rejects the file");
    for (int depth = 0; depth <= include_depth; ++depth)
        if (text_equal(path, open_names[depth]))
            return depth == include_depth ? PACKED(": includes itself: OpenSSH rejects the file")
                                          : PACKED(": a cycle: OpenSSH rejects the file");
    return {nullptr};
}

// An Include line; one of lines `left_out` is not followed.
static void convert_include(const openssh_line& words, const char* text, int left_out)
{
    out_commented(text);
    // What a file included there holds is not read, so not checked either
    // (OpenSSH reads it, and may refuse the file for a line of it).
    if (left_out || conversion.section.kind == DEAD)
        return convert_warn(PACKED("Include"), nullptr, PACKED(": in lines left out, not read"));
    // The included lines reuse the line and word buffers: keep the names.
    std::size_t size = arguments_size(words.arguments, words.count);
    char* names = static_cast<char*>(platform_alloc(size));
    if (names == nullptr)
        convert_warn(NO_MEMORY, nullptr, LEFT_OUT);
    else
        bytes_copy(names, words.arguments, size);
    const char* name = names;
    for (int i = 0; i < words.count && names != nullptr; ++i, name = next_argument(name)) {
        char* path = path_beside_top_file(name);
        packed_text refused = include_refused(name, path);
        if (refused.bytes != nullptr)
            convert_warn_name(INCLUDE_NAMED, name, refused);
        else
            include_file(path);
        platform_release(path);
    }
    platform_release(names);
}

// A line OpenSSH refuses the whole file for, wherever it stands, is
// warned of. Returns 1 when the line is one.
static int warn_if_refused(const openssh_line& split, int index, keyword_kind kind)
{
    // The warning's text, what it quotes (or null) and its end: an open
    // quote's, unless a branch below sets others.
    packed_text text = PACKED("open quote");
    const char* quoted = nullptr;
    packed_text after = REFUSES_FILE;
    if (split.open_quote) {
        // the warning as set above
    } else if (index < 0) {
        text = PACKED("keyword ");
        quoted = split.keyword;
        after = PACKED(": unknown to OpenSSH");
    } else if (kind >= USER && kind <= HOST_NAME && (split.count != 1 || split.arguments[0] == '\0')) {
        text = ascii_text(openssh_keyword_at(index));
        after = ONE_VALUE;
    } else if (kind == INCLUDE && split.count == 0) {
        text = PACKED("Include without a file");
    } else if (kind == PORT && openssh_port(split.arguments) == 0) {
        text = PACKED("Port ");
        quoted = split.arguments;
    } else {
        return 0;
    }
    convert_warn(text, quoted, after);
    return 1;
}

// Converts one line, `text` up to `end`: one of the rest of a file
// `left_out` is only checked; `cr_inside`, a CR inside it, makes it one
// that cannot be written (2: OpenSSH reads a Host or Match line there).
// Returns 0 when the rest of the file is left out.
static int convert_line(char* text, const char* end, int left_out, int cr_inside)
{
    openssh_line split = split_openssh_text(text, static_cast<std::size_t>(end - text), line_words);
    int index = split.keyword != nullptr ? openssh_keyword_index(split.keyword) : -1;
    keyword_kind kind = kind_of(index);
    // OpenSSH may apply a HostName of lines left out too: a Match host
    // below tests it then.
    if (kind == HOST_NAME)
        conversion.hostname_met = 1;
    if (split.keyword == nullptr) {
        if (!left_out)
            out_copied(text);
    } else if (cr_inside) {
        // Split without its CRs the line is not OpenSSH's: nor is whether
        // OpenSSH refuses it.
        convert_warn(CR_INSIDE);
        out_commented(text);
        if (cr_inside > 1 && !left_out)
            close_section(); // the lines below it go into no section
    } else if (warn_if_refused(split, index, kind) || (left_out && kind != INCLUDE)) {
        out_commented(text);
    } else if (kind <= MATCH && conversion.included_under_patterns) {
        convert_warn(PACKED("Host in an Include under Host"), nullptr, PACKED(": left out to its end"));
        out_commented(text);
        return 0;
    } else if (kind == HOST) {
        convert_host_line(split, text);
    } else if (kind == MATCH) {
        convert_match_line(split, text);
    } else if (kind == INCLUDE) {
        convert_include(split, text, left_out);
    } else if (conversion.section.kind == DEAD) {
        out_commented(text);
    } else {
        convert_setting(index, split, text);
    }
    return 1;
}

// The reader fetches a block when it needs one; fetching the first here
// lets the first line be looked at before it is read.
static void fetch_first_block(config_stream* s)
{
    int count = platform_read_block(s->file, &s->next);
    if (count > 0) {
        s->end = s->next + count;
        return;
    }
    s->next = s->end;
    s->over = 1;
    s->ended = count;
}

// Whether the line about to be read holds a CR before its end (blanks and
// CRs there end no line), which the reader drops and OpenSSH keeps: 0 when
// it does not; 2 when, split with its CRs as OpenSSH splits it, it is a
// Host or Match line; else 1. Only the part of the line in the block at
// hand is looked at, up to a Ctrl-Z; the line buffer is scratch until the
// line is read.
static int cr_inside_next_line(const config_stream* s)
{
    const unsigned char* end = bytes_find(s->next, s->end, '\n');
    if (end == nullptr)
        end = s->end;
    const unsigned char* ctrl_z = bytes_find(s->next, end, CTRL_Z);
    if (ctrl_z != nullptr)
        end = ctrl_z;
    while (end != s->next && (end[-1] == '\r' || end[-1] == ' ' || end[-1] == '\t'))
        --end;
    if (bytes_find(s->next, end, '\r') == nullptr)
        return 0;
    std::size_t length = static_cast<std::size_t>(end - s->next);
    length = length < LINE_SIZE ? length : LINE_SIZE;
    bytes_copy(line, s->next, length);
    line[length] = '\0';
    openssh_line split = split_openssh_line(line, line_words);
    return split.keyword != nullptr && kind_of(openssh_keyword_index(split.keyword)) <= MATCH ? 2 : 1;
}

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
            convert_warn_name(INCLUDE_NAMED, name, NOT_OPENED[platform_why_not_opened(name)]);
        return;
    }
    open_names[include_depth] = name;
    const char* outer_file = conversion.file;
    long outer_line = conversion.line;
    conversion.file = name;
    conversion.line = 0;
    config_stream stream;
    start_config_stream(&stream, file);
    fetch_first_block(&stream);
    int left_out = 0;
    for (int more = 1; more;) {
        int cr_inside = cr_inside_next_line(&stream);
        char* got = read_config_line(&stream, line, LINE_SIZE + 1);
        if (got == nullptr && line[0] == '\0')
            break;
        ++conversion.line;
        std::size_t length = text_length(line);
        char* text = line;
        if (conversion.line == 1 && text[0] == '\xEF' && text[1] == '\xBB' && text[2] == '\xBF') {
            convert_warn(PACKED("byte-order mark: OpenSSH rejects the file"));
            text += 3;
        }
        if (length == LINE_SIZE) {
            convert_warn(PACKED("line over 1023 bytes: cut"));
            line[--length] = '\0';
        }
        left_out |= !convert_line(text, line + length, left_out, cr_inside && !is_blank_or_comment(text) ? cr_inside : 0);
        more = got != nullptr && !spool_full;
        if (spool_full == 1) {
            spool_full = 2;
            convert_warn(NO_MEMORY, nullptr, REST_LEFT_OUT);
        }
    }
    if (stream.ended == PLATFORM_READ_CUT)
        convert_warn(PACKED("Ctrl-Z: the rest is not read"));
    if (stream.ended == PLATFORM_READ_ERROR)
        note_unread(name);
    platform_close(file);
    conversion.file = outer_file;
    conversion.line = outer_line;
}

static int fail(packed_text text, const char* name)
{
    error_text(text);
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
        return fail(PACKED("vorncfg: cannot read "), unread_file);
    }
    end_spooling();
    out_line(CONVERTED_HEADER);
    out_commented_name(top_file);
    write_unused_summary();
    write_spooled_output();
    write_hostnames();
    int lost = flush_output();
    if (lost)
        return fail(PACKED("vorncfg: cannot write "), lost & PLATFORM_STDOUT ? "the output" : "the warnings");
    return conversion.warnings != 0 ? CONVERT_WARNED : CONVERT_EXACT;
}

int run_convert(int argc, char** argv)
{
    if (argc != 3)
        return fail(PACKED("Usage: vorncfg --convert FILE"), "");
    top_file = argv[2];
    unread_file = nullptr;
    const int words_size = openssh_words_size(LINE_SIZE);
    // The buffers of pointers at an address aligned for them: the heap
    // may give less.
    const std::size_t pad = sizeof(void*) - 1;
    char* block = static_cast<char*>(
        platform_alloc(pad + UNUSED_SIZE + words_size + LINE_SIZE + 1 + OUTPUT_BUFFER_SIZE));
    if (block == nullptr)
        return fail(PACKED("vorncfg: not enough memory to convert "), top_file);
    char* aligned = block + (-reinterpret_cast<std::uintptr_t>(block) & pad);
    use_unused_buffer(aligned);
    line_words = aligned + UNUSED_SIZE;
    line = line_words + words_size;
    use_output_buffer(line + LINE_SIZE + 1, line);
    conversion.warnings = 0;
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
