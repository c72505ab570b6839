// The floor of reading a configuration outside an applying section, for
// bench/config_speed.sh: the file read in the platform's blocks, memchr to
// each line feed, then a test of the line's first word (blanks skipped,
// "Host" compared folded, as one word). Prints how many lines begin with
// it, so that the work is done. A line that crosses two blocks is not
// looked at.
#include <cstddef>

#include "common/bytes.hpp"
#include "config/reader.hpp"
#include "platform/platform.hpp"

int main(int argc, char** argv)
{
    platform_file* file = argc > 1 ? platform_open_text(argv[1]) : nullptr;
    if (file == nullptr)
        return 1;
    unsigned long found = 0;
    const unsigned char* block;
    for (int count; (count = platform_read_block(file, &block)) > 0;) {
        const unsigned char* end = block + count;
        for (const unsigned char* p = block; p != end;) {
            auto line_feed = static_cast<const unsigned char*>(__builtin_memchr(p, '\n', static_cast<std::size_t>(end - p)));
            if (line_feed == nullptr)
                break;
            while (*p == ' ' || *p == '\t')
                ++p;
            found += line_feed - p >= 4 && folded_word_at(p) == SECTION_WORD;
            p = line_feed + 1;
        }
    }
    platform_close(file);
    char digits[24];
    platform_write(PLATFORM_STDOUT, decimal_digits(found, digits + sizeof digits - 1));
    platform_write(PLATFORM_STDOUT, "\n");
    return 0;
}
