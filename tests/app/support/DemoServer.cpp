/*
 * Starts the content server as a child process with its own temporary folder and learns its port
 * from the first line it prints. The constructor blocks until that line or end of file arrives.
 * Stop ends and reaps the child once; the destructor calls it again harmlessly, then removes the
 * folder.
 */
#include "support/DemoServer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

DemoServer::DemoServer() {
    _dir = std::filesystem::temp_directory_path() / ("zavikom-demo-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(_dir);
    _db = _dir / "reviews.sqlite3";
    int out[2];
    if (pipe(out) != 0) return;
    _pid = fork();
    if (_pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        const std::string binary = std::string(ZAVIKOM_BINARY_DIR) + "/bin/zavikom-content-server";
        const std::string content = std::string(ZAVIKOM_SOURCE_DIR) + "/demo";
        execl(binary.c_str(), binary.c_str(), "--content", content.c_str(), "--port", "0", "--db", _db.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // While the parent held this write end, the read below would never see end of file if the
    // child died before printing.
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    // "port 8123" gives 8123; any other line leaves _port at 0.
    if (line.rfind("port ", 0) == 0) _port = std::stoi(line.substr(5));
}

DemoServer::~DemoServer() {
    Stop();
    std::error_code error;
    std::filesystem::remove_all(_dir, error);
}

void DemoServer::Stop() {
    if (_pid <= 0) return;
    kill(_pid, SIGTERM);
    int status = 0;
    waitpid(_pid, &status, 0);
    _pid = -1;
    // The server stops cleanly on SIGTERM; a crash or a sanitizer's report at its exit fails the run.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the content server ended with status " << status;
}
