// Stand-in for the real backend, for the demo and the end-to-end tests.
//
// By default it prints the arguments it received, one per line, and exits 0.
// With VORND386_RECORD set it instead writes every argument (argv[0] first),
// each followed by a zero byte, to that file. VORND386_EXIT chooses the exit
// status.
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    const char* record = std::getenv("VORND386_RECORD");
    if (record != nullptr) {
        std::FILE* file = std::fopen(record, "wb");
        if (file == nullptr)
            return 99;
        for (int i = 0; i < argc; ++i)
            std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, file);
        std::fclose(file);
    } else {
        for (int i = 1; i < argc; ++i)
            std::printf("%s\n", argv[i]);
    }
    const char* status = std::getenv("VORND386_EXIT");
    return status != nullptr ? std::atoi(status) : 0;
}
