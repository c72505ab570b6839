#include "config/reader.hpp"

#include "common/bytes.hpp"
#include "config/host_pattern.hpp"
#include "config/keywords.hpp"

static const char SECTION_KEYWORD[] = "Host";

char* read_config_line(platform_file* stream, char* buffer, int size)
{
    int length = 0;
    for (;;) {
        int byte = platform_read_byte(stream);
        if (byte < 0) {
            buffer[length] = '\0';
            return nullptr;
        }
        if (byte == '\n') {
            buffer[length] = '\0';
            return buffer;
        }
        if (byte != '\r' && length < size - 1)
            buffer[length++] = static_cast<char>(byte);
    }
}

static char* skip_white_space(char* text)
{
    while (is_white_space(static_cast<unsigned char>(*text)))
        ++text;
    return text;
}

static char* skip_token(char* text)
{
    while (*text != '\0' && !is_white_space(static_cast<unsigned char>(*text)))
        ++text;
    return text;
}

int is_blank_or_comment(const char* line)
{
    while (is_white_space(static_cast<unsigned char>(*line)))
        ++line;
    return *line == '\0' || *line == '#';
}

int split_keyword_value(char* line, char** keyword, char** value)
{
    char* p = skip_white_space(line);
    if (*p == '\0')
        return 0;
    *keyword = p;
    p = skip_token(p);
    if (*p == '\0')
        return 0;
    char* keyword_end = p;
    p = skip_white_space(p);
    if (*p == '\0')
        return 0;
    *value = p;
    p = skip_token(p);
    *keyword_end = '\0';
    *p = '\0';
    return 1;
}

// One line of the file: a Host line decides whether the section that it
// opens applies; a setting inside an applying section is applied.
static void process_line(char* line, const char* host, int* section_matches)
{
    char* keyword;
    char* value;
    if (is_blank_or_comment(line) || !split_keyword_value(line, &keyword, &value))
        return;
    if (text_equal_folded(keyword, SECTION_KEYWORD))
        *section_matches = host_matches_pattern(host, value);
    else if (*section_matches)
        apply_setting(keyword, value);
}

void read_config_file(const char* name, const char* host)
{
    platform_file* file = platform_open_text(name);
    if (file == nullptr)
        return;
    int section_matches = 0;
    char line[CONFIG_LINE_SIZE];
    // The last line counts even without a line feed after it.
    for (int more = 1; more;) {
        more = read_config_line(file, line, CONFIG_LINE_SIZE) != nullptr;
        process_line(line, host, &section_matches);
    }
    platform_close(file);
}
