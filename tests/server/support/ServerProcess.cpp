/*
 * Runs the content server as a child process for tests and reads its memory figures from /proc.
 * The constructor forks and execs the binary, then blocks until the child's first output line
 * gives the port or its output ends. Stop signals and reaps the child; the destructor does so if
 * the test has not, then removes the folder.
 */
#include "support/ServerProcess.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <vector>

extern char** environ;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool ADDRESS_SANITIZER = true;
#elif defined(__has_feature)
constexpr bool ADDRESS_SANITIZER = __has_feature(address_sanitizer);
#else
constexpr bool ADDRESS_SANITIZER = false;
#endif

// The child's environment. Under AddressSanitizer freed memory waits in a quarantine of 256 MB
// before it is used again, which would stand for memory the server holds; the child's is off.
std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> environment;
    std::string asan = "ASAN_OPTIONS=";
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (variable.rfind("ASAN_OPTIONS=", 0) == 0)
            asan = variable + ":";
        else
            environment.push_back(variable);
    }
    // Appended last so that these settings win over inherited ones: "detect_leaks=0" becomes
    // "detect_leaks=0:quarantine_size_mb=0:...".
    if (ADDRESS_SANITIZER) environment.push_back(asan + "quarantine_size_mb=0:thread_local_quarantine_size_kb=0");
    else if (asan != "ASAN_OPTIONS=") environment.push_back(asan.substr(0, asan.size() - 1));
    return environment;
}

}  // namespace

ServerProcess::ServerProcess(const std::filesystem::path& content) {
    _dir = std::filesystem::temp_directory_path() / ("zavikom-server-process-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(_dir);
    const std::string db = (_dir / "reviews.sqlite3").string();
    const auto environment = ChildEnvironment();
    std::vector<char*> envp;
    // These pointers borrow from `environment`, which must stay alive and unchanged until execle.
    for (const auto& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    const std::string binary = std::string(ZAVIKOM_BINARY_DIR) + "/bin/zavikom-content-server";
    int out[2];
    if (pipe(out) != 0) return;
    _pid = fork();
    if (_pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execle(binary.c_str(), binary.c_str(), "--content", content.c_str(), "--port", "0", "--db", db.c_str(),
               static_cast<char*>(nullptr), envp.data());
        _exit(127);
    }
    // While the parent holds a write end, a child that dies before printing would never produce
    // end of file, and the read below would hang.
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    // "port 40123" gives 40123; with another first line or none the port stays 0.
    if (line.rfind("port ", 0) == 0) _port = std::stoi(line.substr(5));
}

ServerProcess::~ServerProcess() {
    if (_pid > 0) {
        EXPECT_EQ(Stop(), 0) << "the content server did not stop cleanly";
    }
    std::error_code error;
    std::filesystem::remove_all(_dir, error);
}

int ServerProcess::Stop() {
    if (_pid <= 0) return -1;
    kill(_pid, SIGTERM);
    int status = 0;
    waitpid(_pid, &status, 0);
    // The pid is reaped, so a second Stop returns -1 and the destructor skips its own.
    _pid = -1;
    // Death by a signal is told apart from an exit: SIGKILL (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

long ServerProcess::Status(const std::string& field) const {
    std::ifstream in("/proc/" + std::to_string(_pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
    return -1;
}
