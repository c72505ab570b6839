// The corpus of OpenSSH configurations, converted and read back: for every
// file and every host worth typing, the front end reading the converted
// file gives the user, port, host name and TERM that OpenSSH's own client
// prints with `ssh -G`, or the converter warned on a line that concerns
// that host. OpenSSH is required: without it the test fails.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <iostream>

#include "convert/corpus_support.hpp"
#include "support/run_program.hpp"

namespace {

const std::string CORPUS = std::string(VORN_SOURCE_DIR) + "/tests/convert/corpus";

struct converted_file {
    std::string out, err;
    int status;
    std::vector<std::pair<std::string, long>> warnings; // file and line of each
};

// Parses what the converter writes to standard error as well as returning it, so that a test can
// ask which line each warning is on. Lines that do not have the form FILE:LINE: warning: TEXT stay
// in err alone.
converted_file convert(const std::string& path, const std::string& cwd)
{
    run_result r = run_program(VORN_VORNCFG, {"vorncfg", "--convert", path}, {}, cwd);
    converted_file c{r.out, r.err, r.status, {}};
    for (const std::string& line : lines_of(r.err)) {
        std::size_t at = line.find(": warning: ");
        // Searching backwards from the marker finds the colon before the line number, so a colon
        // inside the path stays in the file name. For "a.config:12: warning: x", at is 11 and
        // colon is 8, which gives "a.config" and 12. Without a marker the result here means
        // nothing, and the test of at below discards it.
        std::size_t colon = line.rfind(':', at - 1);
        if (at != std::string::npos && colon != std::string::npos)
            c.warnings.push_back({line.substr(0, colon), std::stol(line.substr(colon + 1, at - colon - 1))});
    }
    return c;
}

// Counts for one file or for the whole corpus. Each pair lands in exactly one of the other three,
// so exact + warned + differing equals pairs.
struct figures {
    int pairs = 0, exact = 0, warned = 0, differing = 0;
};

// Copies the corpus to HOME/.ssh, where OpenSSH looks for relative Includes.
void copy_tree(const std::string& from, const std::string& to)
{
    // mkdir makes only the last component, so the parent of the target must exist before the call;
    // the recursion keeps to that by making each directory before its entries.
    mkdir(to.c_str(), 0700);
    DIR* dir = opendir(from.c_str());
    // A fatal assertion returns from this call only, and the caller goes on with whatever was
    // copied.
    ASSERT_NE(dir, nullptr) << from;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info;
        stat((from + "/" + name).c_str(), &info);
        if (S_ISDIR(info.st_mode)) {
            copy_tree(from + "/" + name, to + "/" + name);
        } else {
            // Copied as raw bytes, so that a byte-order mark or CR line endings reach both
            // programs unchanged.
            std::string bytes = read_file(from + "/" + name);
            FILE* out = fopen((to + "/" + name).c_str(), "wb");
            ASSERT_NE(out, nullptr);
            fwrite(bytes.data(), 1, bytes.size(), out);
            fclose(out);
        }
    }
    closedir(dir);
}

std::vector<std::string> corpus_files(const std::string& dir, const std::string& suffix)
{
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    while (dirent* entry = d != nullptr ? readdir(d) : nullptr) {
        std::string name = entry->d_name;
        // The strict size test keeps the subtraction from wrapping around, and leaves out a file
        // named just like the suffix.
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(name);
    }
    if (d != nullptr)
        closedir(d);
    // readdir promises no order; sorting keeps the report the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ConvertCorpus, FrontEndOnConvertedFileAgreesWithOpenSsh)
{
    std::string ssh = find_openssh();
    ASSERT_FALSE(ssh.empty()) << "OpenSSH's ssh is not on PATH: tools/prerequisites.sh ssh installs it";
    temp_dir home;
    std::string dot_ssh = home.path + "/.ssh";
    copy_tree(CORPUS, dot_ssh);
    std::vector<std::string> names = corpus_files(dot_ssh, ".config");
    // Without a lower limit, an empty or partly copied corpus would pass with nothing compared.
    ASSERT_GE(names.size(), 8u);
    std::vector<std::string> included;
    for (const std::string& name : corpus_files(dot_ssh + "/include.d", ".conf"))
        included.push_back(dot_ssh + "/include.d/" + name);
    figures total;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string path = dot_ssh + "/" + name;
        converted_file converted = convert(path, home.path);
        // Ties the exit status to the parsed warnings: 0 with none, 1 with at least one. Any other
        // status, or a warning line that convert could not parse in an otherwise quiet run, stops
        // the test here.
        ASSERT_EQ(converted.status, converted.warnings.empty() ? 0 : 1) << converted.err;
        temp_dir run;
        run.write("vorn.cfg", converted.out);
        // A conversion that warned of nothing is clean for vorncfg --all: the
        // lint knows the converter's closing block of Hostname lines.
        run_result lint = run_program(VORN_VORNCFG, {"vorncfg", "--all", "x"}, {}, run.path);
        if (converted.status == 0) {
            EXPECT_EQ(lint.status, 0) << lint.out;
            for (const std::string& line : lines_of(lint.out))
                EXPECT_EQ(line.find("warning:"), std::string::npos) << line << "\n" << converted.out;
        }

        // A file OpenSSH rejects (a byte-order mark) is compared as read without the mark.
        std::string bytes = read_file(path);
        std::string oracle_file = path;
        bool rejected = bytes.rfind(BOM, 0) == 0;
        // The copy goes into the same directory under a name not ending in .config, and the list
        // of names was taken before, so it is never tested as a corpus file itself.
        if (rejected) {
            oracle_file = path + ".nobom";
            home.write(".ssh/" + name + ".nobom", bytes.substr(BOM.size()));
        }
        // Removing the mark removes no line, so the converter's line numbers still index this
        // list.
        std::vector<std::string> lines = lines_of(without_bom(bytes));
        std::vector<std::string> sources = {path};
        if (name == "include.config")
            sources.insert(sources.end(), included.begin(), included.end());
        figures file;
        for (const std::string& host : hosts_worth_typing(sources)) {
            int status = 0;
            connection theirs = openssh_reading(ssh, home.path, oracle_file, host, &status);
            ASSERT_EQ(status, 0) << host;
            if (rejected) {
                // Checks that OpenSSH does refuse the file with its mark; if it began to accept
                // it, the special treatment would no longer hold.
                int original_status = 0;
                openssh_reading(ssh, home.path, path, host, &original_status);
                EXPECT_NE(original_status, 0);
            }
            connection ours = vorn_reading(run.path, host);
            bool warned = false;
            for (const auto& warning : converted.warnings)
                warned |= warning.first != path || concerns(lines, warning.second, host) ||
                          (rejected && warning.second == 1);
            ++file.pairs;
            // An equal pair is exact even if a warning concerns the host. A rejected file is held
            // to more: it needs both equal readings and a warning, so equal readings without a
            // warning count as differing.
            if (ours == theirs && !rejected) {
                ++file.exact;
            } else if (warned && (!rejected || ours == theirs)) {
                ++file.warned;
            } else {
                ++file.differing;
                ADD_FAILURE() << host << ": OpenSSH " << theirs << ", Vorn " << ours << "\n" << converted.out;
            }
        }
        std::cout << name << ": " << file.pairs << " pairs, " << file.exact << " exact, " << file.warned
                  << " warned, " << file.differing << " differing without a warning\n";
        total.pairs += file.pairs;
        total.exact += file.exact;
        total.warned += file.warned;
        total.differing += file.differing;
    }
    std::cout << "corpus: " << names.size() << " files, " << total.pairs << " pairs, " << total.exact << " exact, "
              << total.warned << " warned, " << total.differing << " differing without a warning\n";
    EXPECT_EQ(total.differing, 0);
}

} // namespace
