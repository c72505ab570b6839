// The built vorncfg as a user runs it, beside the built front end: its
// last line of output is the front end's echo for the same command line,
// working directory and files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <random>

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
                          "    UsePrivilegedPort maybe\n"
                          "Host *\n"
                          "    Term ansi\n"
                          "    User deploy\n");
    run_result r = vorncfg({"-p", "2222", "web1", "uptime"});
    EXPECT_EQ(r.out, "vorn.cfg: read for host web1\n"
                     "vorn.cfg:1: warning: setting before the first Host line: it never applies\n"
                     "vorn.cfg:2: warning: only the first pattern is used: 'db*' is ignored\n"
                     "vorn.cfg:2: Host web* matches web1\n"
                     "vorn.cfg:3: warning: unknown keyword 'Hostnmae': the line is ignored (did you mean "
                     "'Hostname'?)\n"
                     "vorn.cfg:4: Term vt100: sets -t vt100\n"
                     "vorn.cfg:5: warning: UsePrivilegedPort takes yes or no: 'maybe' turns -P off for good\n"
                     "vorn.cfg:5: UsePrivilegedPort maybe: turns -P off for good\n"
                     "vorn.cfg:6: Host * matches web1\n"
                     "vorn.cfg:7: Term ansi: not applied, -t was set by vorn.cfg:4\n"
                     "vorn.cfg:8: User deploy: sets the user deploy\n"
                     "\\USERCONFIGFILE: not found\n"
                     "Command: vornd386 -p 2222 -t vt100 deploy web1 uptime\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(r.launched);
    EXPECT_EQ(last_line(r.out), ssh({"-p", "2222", "web1", "uptime"}).out);
}

TEST_F(Vorncfg, ReadsTheFileBesideItselfAndSkipsADirectory)
{
    program_path = "C:\\TOOLS\\VORNCFG.EXE";
    ASSERT_EQ(mkdir((dir.path + "/vorn.cfg").c_str(), 0755), 0);
    dir.write("C:\\TOOLS\\USERCONFIGFILE", "Host srv\nPort 2\n");
    run_result r = vorncfg({"srv"});
    EXPECT_EQ(r.out, "vorn.cfg: not found\n"
                     "C:\\TOOLS\\USERCONFIGFILE: read for host srv\n"
                     "C:\\TOOLS\\USERCONFIGFILE:1: Host srv matches srv\n"
                     "C:\\TOOLS\\USERCONFIGFILE:2: Port 2: sets -p 2\n"
                     "Command: vornd386 -p 2 srv\n");
    EXPECT_EQ(r.status, 0);
}

TEST_F(Vorncfg, RefusalsAsTheFrontEndWritesThem)
{
    run_result r = vorncfg({"-p"});
    EXPECT_EQ(r.err, "ssh: option requires an argument -- p\nUnknown option ?\n"
                     "Usage: ssh [options] host|user@host [command [args]]\n");
    EXPECT_EQ(r.out, ""); // the files are never reached
    EXPECT_EQ(r.status, 2);

    dir.write("vorn.cfg", "Host *\nHostname -oProxyCommand=x\n");
    r = vorncfg({"web1"});
    EXPECT_EQ(r.err, "ssh: refusing host name '-oProxyCommand=x': it would be read as an option\n");
    EXPECT_EQ(r.out.find("Command:"), std::string::npos);
    EXPECT_EQ(r.status, 2);
}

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
        EXPECT_EQ(explained.err, front.err);
        if (front.launched) {
            ++echoed;
            EXPECT_EQ(last_line(explained.out), front.out);
            bool warned = explained.out.find(": warning: ") != std::string::npos;
            bool option_errors = front.err.find("Unknown option ?") != std::string::npos;
            EXPECT_EQ(explained.status, warned || option_errors ? 1 : 0);
        } else {
            ++refused;
            EXPECT_EQ(front.out, "");
            EXPECT_EQ(explained.out.find("Command:"), std::string::npos);
            EXPECT_EQ(explained.status, 2);
        }
        rmdir((dir.path + "/vorn.cfg").c_str());
    }
    // Both kinds of run are among the cases.
    EXPECT_GT(echoed, 100);
    EXPECT_GT(refused, 10);
}

} // namespace
