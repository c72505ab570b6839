// The built vorncfg as a user runs it, beside the built front end: its
// last line of output is the front end's echo for the same command line,
// working directory and files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <sstream>

#include "front_end_fixture.hpp"

namespace {

struct Vorncfg : FrontEnd {
    run_result vorncfg(const std::vector<std::string>& args)
    {
        std::vector<std::string> argv = {program_path};
        argv.insert(argv.end(), args.begin(), args.end());
        return run_program(VORN_VORNCFG, argv, env, dir.path);
    }
};

std::string last_line(const std::string& out)
{
    if (out.empty() || out.back() != '\n')
        return "";
    std::size_t start = out.rfind('\n', out.size() - 2);
    return out.substr(start == std::string::npos ? 0 : start + 1);
}

// The example of the README, byte for byte.
TEST_F(Vorncfg, ReadmeExample)
{
    dir.write("vorn.cfg", "Port 22\n"
                          "Host web* db*\n"
                          "    Hostnmae web.example.org\n"
                          "    Term vt100\n"
                          "    IdentityFile ~/.ssh/id_web\n"
                          "    UsePrivilegedPort Yes\n"
                          "Host db*\n"
                          "    User dba\n"
                          "Host *\n"
                          "    Term ansi\n"
                          "    User deploy\n");
    run_result r = vorncfg({"-p", "2222", "web1", "uptime"});
    EXPECT_EQ(r.out, "vorn.cfg: read for host web1\n"
                     "vorn.cfg:1: warning: setting before the first Host line: it never applies\n"
                     "vorn.cfg:2: Host web* matches web1\n"
                     "vorn.cfg:3: warning: unknown keyword 'Hostnmae': did you mean 'Hostname'?\n"
                     "vorn.cfg:4: Term vt100: sets -t vt100\n"
                     "vorn.cfg:6: warning: values compare exactly: 'Yes' turns -P off; write 'yes'\n"
                     "vorn.cfg:6: UsePrivilegedPort Yes: turns -P off for good\n"
                     "vorn.cfg:9: Host * matches web1\n"
                     "vorn.cfg:10: Term ansi: not applied, -t was set by vorn.cfg:4\n"
                     "vorn.cfg:11: User deploy: sets the user deploy\n"
                     "vorn.cfg:5: note: OpenSSH's IdentityFile: not used by vornd386 (1 line)\n"
                     "vorn.cfg: 3 warnings, 1 note\n"
                     "\\USERCONFIGFILE: not found\n"
                     "Command: vornd386 -p 2222 -t vt100 deploy web1 uptime\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(r.launched);
    EXPECT_EQ(last_line(r.out), ssh({"-p", "2222", "web1", "uptime"}).out);
}

// "not found" for a file that does not exist alone; whatever else cannot
// be read is skipped, with why, as a warning.
TEST_F(Vorncfg, FilesThatCannotBeReadAreSkippedWithWhy)
{
    program_path = "C:\\TOOLS\\VORNCFG.EXE";
    dir.write("C:\\TOOLS\\USERCONFIGFILE", "Host srv\nPort 2\n");
    const std::string rest = "C:\\TOOLS\\USERCONFIGFILE: read for host srv\n"
                             "C:\\TOOLS\\USERCONFIGFILE:1: Host srv matches srv\n"
                             "C:\\TOOLS\\USERCONFIGFILE:2: Port 2: sets -p 2\n"
                             "C:\\TOOLS\\USERCONFIGFILE: 0 warnings, 0 notes\n"
                             "Command: vornd386 -p 2 srv\n";
    const std::string cfg = dir.path + "/vorn.cfg";
    struct kind_case {
        const char* name;
        std::function<bool()> make; // false: this kind cannot be made here
        std::string first_line;
        int status;
    };
    const std::vector<kind_case> cases = {
        {"missing", [] { return true; }, "vorn.cfg: not found\n", 0},
        {"a directory", [&] { return mkdir(cfg.c_str(), 0755) == 0; },
         "vorn.cfg: warning: skipped: a directory, not a file\n", 1},
        {"a FIFO", [&] { return mkfifo(cfg.c_str(), 0644) == 0; },
         "vorn.cfg: warning: skipped: a device or a FIFO, not a file\n", 1},
        {"a device", [&] { return symlink("/dev/null", cfg.c_str()) == 0; },
         "vorn.cfg: warning: skipped: a device or a FIFO, not a file\n", 1},
        {"unreadable", [&] {
             dir.write("vorn.cfg", "Host *\nPort 1\n");
             return chmod(cfg.c_str(), 0) == 0 && access(cfg.c_str(), R_OK) != 0; // root reads it anyway
         },
         "vorn.cfg: warning: skipped: no permission to read it\n", 1},
        {"a symbolic link loop", [&] { return symlink("vorn.cfg", cfg.c_str()) == 0; },
         "vorn.cfg: warning: skipped: its symbolic links lead in a circle\n", 1},
    };
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        unlink(cfg.c_str());
        rmdir(cfg.c_str());
        if (!c.make())
            continue;
        ++made;
        run_result r = vorncfg({"srv"});
        EXPECT_EQ(r.out, c.first_line + rest);
        EXPECT_EQ(r.status, c.status);
    }
    EXPECT_GE(made, 5); // all but the unreadable file when run as root
    chmod(cfg.c_str(), 0644);
}

// The front end's diagnostics are part of the report, on standard output;
// the usage line names vorncfg; a refusal is the report's last line.
TEST_F(Vorncfg, RefusalsAsTheFrontEndWritesThem)
{
    program_path = "vorncfg";
    run_result r = vorncfg({"-p"});
    EXPECT_EQ(r.out, "vorncfg: option requires an argument -- p\nUnknown option ?\n"
                     "Usage: vorncfg [-v] [--all] [options] host|user@host [command [args]]\n");
    EXPECT_EQ(r.err, ""); // the files are never reached
    EXPECT_EQ(r.status, 2);

    dir.write("vorn.cfg", "Host *\nHostname -oProxyCommand=x\n");
    r = vorncfg({"web1"});
    EXPECT_EQ(last_line(r.out), "vorncfg: refusing host name '-oProxyCommand=x': it would be read as an option\n");
    EXPECT_EQ(r.out.find("Command:"), std::string::npos);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 2);
}

TEST_F(Vorncfg, HelpVersionAndItsOwnOptions)
{
    for (const char* help : {"--help", "/?"}) {
        run_result r = vorncfg({help, "web1"});
        EXPECT_EQ(r.out.rfind("Usage: vorncfg [-v] [--all] [options] host|user@host", 0), 0u) << help;
        EXPECT_NE(r.out.find("FILE:LINE: warning: TEXT"), std::string::npos);
        EXPECT_NE(r.out.find("FILE:LINE: note: TEXT"), std::string::npos);
        EXPECT_NE(r.out.find("Exit status: 0"), std::string::npos);
        EXPECT_NE(r.out.find("\n  --convert FILE  "), std::string::npos);
        EXPECT_EQ(r.status, 0);
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);)
            EXPECT_LE(line.size(), 79u) << line;
    }
    run_result r = vorncfg({"--version"});
    EXPECT_EQ(r.out, "vorncfg " VORN_VERSION "\n");
    EXPECT_EQ(r.status, 0);
    // Its own options come first; after them the front end's take over.
    dir.write("vorn.cfg", "Host db*\nFrobnicate 1\n");
    EXPECT_EQ(vorncfg({"web1"}).status, 0);
    EXPECT_EQ(vorncfg({"--all", "web1"}).status, 1);
    r = vorncfg({"web1", "-v"});
    EXPECT_EQ(last_line(r.out), "Command: vornd386 web1 -v\n");
}

TEST_F(Vorncfg, AReportThatCannotBeWrittenIsAnError)
{
    dir.write("vorn.cfg", "Host *\nPort 1\n");
    std::string command = "exec '" + std::string(VORN_VORNCFG) + "' web1 >/dev/full";
    run_result r = run_program("/bin/sh", {"sh", "-c", command}, env, dir.path);
    EXPECT_EQ(r.err, "vorncfg: the report could not be written\n");
    EXPECT_EQ(r.status, 2);
}

// The names shown for the files are given back at the end: a run under
// the leak checker (the sanitizer build) ends as any other.
TEST_F(Vorncfg, NoLeakOfTheNamesShown)
{
    dir.write("vorn.cfg", "Host a\n  Hostname first.example\n");
    env.push_back("ASAN_OPTIONS=detect_leaks=1");
    run_result r = vorncfg({"--all", "a"});
    EXPECT_EQ(r.err.find("LeakSanitizer"), std::string::npos) << r.err;
    EXPECT_EQ(r.status, 0);
}

// A configuration written for OpenSSH, as people keep them: for each of its
// hosts the report fits 79 columns, ends with the front end's echo, and
// says nothing of the sections that do not apply.
TEST_F(Vorncfg, AnOpenSshStyleFileHostByHost)
{
    const std::string file = read_file(std::string(VORN_SOURCE_DIR) + "/tests/data/openssh_style.cfg");
    ASSERT_FALSE(file.empty());
    dir.write("vorn.cfg", file);
    for (const char* host : {"web1", "web3", "db2", "build-03", "build-08", "pi-attic", "router", "legacy-7",
                             "nas", "ci", "ci-new", "other"}) {
        SCOPED_TRACE(host);
        run_result r = vorncfg({host});
        EXPECT_EQ(last_line(r.out), ssh({host}).out);
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_LE(line.size(), 79u) << line;
            EXPECT_EQ(line.find(" does not match "), std::string::npos) << line;
        }
    }
    // A finding longer than a line goes on in lines indented by four spaces.
    run_result r = vorncfg({"web3"});
    EXPECT_NE(r.out.find("vorn.cfg:22: warning: only the first pattern is used: 'web2 web3 web4' is\n"
                         "    ignored\n"),
              std::string::npos);
    EXPECT_EQ(r.status, 1);
    // "may": the files the Include of line 3 names, which are not read, may
    // set a proxy first.
    r = vorncfg({"web1"});
    EXPECT_NE(r.out.find("vorn.cfg:24: warning: OpenSSH may connect through ProxyJump 'bastion'; vornd386\n"
                         "    connects directly\n"),
              std::string::npos);
}

const std::string SSH_USAGE = "Usage: ssh [options] host|user@host [command [args]]\n";
const std::string VORNCFG_USAGE = "Usage: vorncfg [-v] [--all] [options] host|user@host [command [args]]\n";

// Random configuration files and command lines, run through both programs.
struct random_case {
    std::mt19937 rng;
    explicit random_case(unsigned seed) : rng(seed) {}

    std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); }
    template <typename T> const T& pick(const std::vector<T>& from) { return from[below(from.size())]; }

    std::string config()
    {
        static const std::vector<std::string> keywords = {
            "Host", "host", "HOST", "Hostname", "HostName", "Port", "Term", "Keymap", "Mode", "User",
            "UsePrivilegedPort", "Hostnmae", "Prot", "IdentityFile", "Hots"};
        static const std::vector<std::string> values = {
            "web1", "web*", "*", "w?b1", "db?", "!web1", "real", "-x", "a-b", "22", "vt100", "yes", "no",
            "maybe", "#c", "web1 web2", "1 #note", "x y"};
        static const std::vector<std::string> separators = {" ", "\t", "  ", " \r "};
        std::string text;
        std::size_t lines = below(12);
        for (std::size_t i = 0; i < lines; ++i) {
            std::size_t shape = below(20);
            if (shape == 0)
                text += "# comment";
            else if (shape == 1)
                text += pick(keywords);
            else if (shape == 2)
                text += "Term " + std::string(250 + below(10), 'x');
            else if (shape == 3)
                text += std::string("Port 1") + '\0' + "2";
            else
                text += (below(3) == 0 ? "  " : "") + pick(keywords) + pick(separators) + pick(values);
            text += below(6) == 0 ? "\r\n" : "\n";
        }
        if (below(10) == 0)
            text.insert(below(text.size() + 1), "\x1A");
        if (!text.empty() && below(4) == 0)
            text.pop_back(); // the last line without its line feed
        return text;
    }

    std::vector<std::string> command_line()
    {
        static const std::vector<std::string> options = {"-p", "2222", "-l", "bob", "-t", "ansi", "-P", "-gSn",
                                                         "-x", "-k", "-p22", "--", "-C"};
        static const std::vector<std::string> hosts = {"web1", "bob@web1", "@db1", "real", "-", "db2",
                                                       "x@web22"};
        std::vector<std::string> args;
        std::size_t count = below(4);
        for (std::size_t i = 0; i < count; ++i)
            args.push_back(pick(options));
        if (below(12) != 0)
            args.push_back(pick(hosts));
        std::size_t command = below(8) == 0 ? 25 + below(10) : below(3);
        for (std::size_t i = 0; i < command; ++i)
            args.push_back("c" + std::to_string(i));
        return args;
    }
};

TEST_F(Vorncfg, LastLineIsTheFrontEndsEcho)
{
    int echoed = 0, refused = 0;
    for (unsigned seed = 1; seed <= 250; ++seed) {
        random_case c(seed);
        std::string working = c.config(), program_dir = c.config();
        dir.write("vorn.cfg", working);
        dir.write("\\USERCONFIGFILE", program_dir);
        std::vector<std::string> args = c.command_line();
        SCOPED_TRACE("seed " + std::to_string(seed));
        run_result front = ssh(args);
        run_result explained = vorncfg(args);
        EXPECT_FALSE(explained.launched);
        EXPECT_EQ(explained.err, "");
        std::string diagnostics = front.err;
        std::size_t usage = diagnostics.find(SSH_USAGE);
        if (usage != std::string::npos)
            diagnostics.replace(usage, SSH_USAGE.size(), VORNCFG_USAGE);
        if (front.launched) {
            ++echoed;
            EXPECT_EQ(last_line(explained.out), front.out);
            EXPECT_EQ(explained.out.substr(0, diagnostics.size()), diagnostics); // the option diagnostics
            bool warned = explained.out.find(": warning: ") != std::string::npos;
            bool option_errors = front.err.find("Unknown option ?") != std::string::npos;
            EXPECT_EQ(explained.status, warned || option_errors ? 1 : 0);
        } else {
            ++refused;
            EXPECT_EQ(front.out, "");
            EXPECT_EQ(explained.out.find("Command:"), std::string::npos);
            ASSERT_GE(explained.out.size(), diagnostics.size());
            EXPECT_EQ(explained.out.substr(explained.out.size() - diagnostics.size()), diagnostics);
            EXPECT_EQ(explained.status, 2);
        }
        rmdir((dir.path + "/vorn.cfg").c_str());
    }
    // Both kinds of run are among the cases.
    EXPECT_GT(echoed, 100);
    EXPECT_GT(refused, 10);
}

} // namespace
