#include "support/run_program.hpp"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "support/argv.hpp"

temp_dir::temp_dir()
{
    char name[] = "/tmp/vorn-e2e-XXXXXX";
    if (mkdtemp(name) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    path = name;
}

temp_dir::~temp_dir()
{
    std::string command = "rm -rf '" + path + "'";
    if (std::system(command.c_str()) != 0)
        return;
}

void temp_dir::write(const std::string& name, const std::string& bytes) const
{
    std::ofstream file(path + "/" + name, std::ios::binary);
    file << bytes;
}

std::string read_file(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

static const unsigned RUN_TIME_LIMIT = 30; // seconds

// A new empty file of the temporary folder (TMPDIR, else /tmp), open for
// writing; its name in `path`. The child's output goes there, never into
// its working directory, which may be the user's or not writable.
static int capture_file(std::string& path)
{
    const char* folder = std::getenv("TMPDIR");
    path = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/vorn-output-XXXXXX";
    int fd = mkstemp(path.data());
    if (fd < 0)
        throw std::runtime_error("mkstemp failed in " + path);
    return fd;
}

run_result run_program(const std::string& program, const std::vector<std::string>& argv,
                       const std::vector<std::string>& env, const std::string& cwd)
{
    std::string out_path, err_path, record = cwd + "/.record";
    int out = capture_file(out_path), err = capture_file(err_path);
    unlink(record.c_str());
    std::vector<std::string> args = argv, environment = env;
    // The front end keeps what it read for good; under AddressSanitizer that
    // must not count as a leak. A preloaded test library may come first.
    environment.push_back("ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0");
    std::vector<char*> arg_pointers = argv_of(args), env_pointers = argv_of(environment);

    pid_t child = fork();
    if (child == 0) {
        int in = open("/dev/null", O_RDONLY);
        if (in < 0 || chdir(cwd.c_str()) != 0)
            _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        close(in);
        close(out);
        close(err);
        alarm(RUN_TIME_LIMIT); // a run that blocks ends as killed, not as a hung test
        execve(program.c_str(), arg_pointers.data(), env_pointers.data());
        _exit(127);
    }
    close(out);
    close(err);
    run_result result;
    int status = 0;
    waitpid(child, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = read_file(out_path);
    result.err = read_file(err_path);
    unlink(out_path.c_str());
    unlink(err_path.c_str());
    if (access(record.c_str(), F_OK) == 0) {
        result.launched = true;
        std::string bytes = read_file(record);
        std::size_t start = 0;
        for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
            result.received.push_back(bytes.substr(start, end - start));
    }
    return result;
}
