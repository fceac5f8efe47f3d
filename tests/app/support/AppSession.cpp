/*
 * Runs the program as a child process and talks to it over pipes. Send writes to its input, Pump
 * does the reading and sorts the bytes into _pending (standard output) and _err (standard error),
 * and ReadLine cuts whole lines from _pending. Finish ends and reaps the child; the destructor
 * calls it if the test has not.
 */
#include "support/AppSession.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "support/RunApp.h"

AppSession::AppSession(const std::vector<std::string>& args) {
    AppPipes pipes;
    _pid = SpawnApp(args, pipes);
    _in = pipes.In;
    _out = pipes.Out;
    _errFd = pipes.Err;
}

AppSession::~AppSession() {
    if (_pid > 0) Finish(5);
}

void AppSession::Send(const std::string& command) {
    const std::string line = command + "\n";
    if (_in >= 0) (void)!write(_in, line.data(), line.size());
}

void AppSession::Pump(int timeoutMs) {
    // poll skips negative descriptors, so a stream already closed drops out while the other is
    // still read.
    pollfd fds[2] = {{_out, POLLIN, 0}, {_errFd, POLLIN, 0}};
    if (poll(fds, 2, timeoutMs) <= 0) return;
    for (int i = 0; i < 2; ++i) {
        if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
        char buffer[4096];
        const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
        if (n <= 0) {
            close(fds[i].fd);
            (i == 0 ? _out : _errFd) = -1;
        } else {
            (i == 0 ? _pending : _err).append(buffer, static_cast<std::size_t>(n));
        }
    }
}

std::optional<std::string> AppSession::ReadLine(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        // Buffered lines come before the deadline and closed-pipe checks, so lines already
        // received stay readable after the program closes its output.
        if (const auto end = _pending.find('\n'); end != std::string::npos) {
            std::string line = _pending.substr(0, end);
            _pending.erase(0, end + 1);
            return line;
        }
        if (_out < 0 || std::chrono::steady_clock::now() > deadline) return std::nullopt;
        Pump(50);
    }
}

int AppSession::Finish(double seconds) {
    if (_pid <= 0) return -1;
    if (_in >= 0) close(_in);
    _in = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (waitpid(_pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(_pid, SIGKILL);
            waitpid(_pid, &status, 0);
            _pid = -1;
            return -1;
        }
        // Output is drained while waiting, because a child blocked on a full pipe would never
        // exit.
        if (_out >= 0 || _errFd >= 0)
            Pump(50);
        else
            usleep(20000);
    }
    _pid = -1;
    for (int fd : {_out, _errFd})
        if (fd >= 0) close(fd);
    _out = _errFd = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
