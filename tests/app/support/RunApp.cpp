/*
 * Starts the built program as a child with pipes on its three standard streams, and can run it to
 * its end. RunApp takes the pipes from SpawnApp, writes the script, closes the input so that the
 * child sees its end, then gathers both outputs until they close or the deadline passes.
 */
#include "support/RunApp.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

std::filesystem::path AppBinary() { return std::filesystem::path(ZAVIKOM_BINARY_DIR) / "bin" / "zavikom"; }

std::filesystem::path FreshDir(const std::string& tag) {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("zavikom-" + tag + "-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

int SpawnApp(const std::vector<std::string>& args, AppPipes& pipes) {
    int in[2], out[2], err[2];
    if (pipe(in) || pipe(out) || pipe(err)) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        // The copies on 0, 1 and 2 stay; a leftover write end of its own input would keep the
        // child from seeing end of file.
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        std::vector<char*> argv;
        const std::string binary = AppBinary().string();
        argv.push_back(const_cast<char*>(binary.c_str()));
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and stdio buffers inherited
        // from the test process.
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // Writing to a child that has gone then fails with EPIPE instead of killing the tests.
    signal(SIGPIPE, SIG_IGN);
    pipes = {in[1], out[0], err[0]};
    return pid;
}

AppRun RunApp(const std::vector<std::string>& args, const std::string& stdinText, double timeoutSeconds) {
    AppPipes p;
    const pid_t pid = SpawnApp(args, p);
    if (pid < 0) return {};
    if (!stdinText.empty()) (void)!write(p.In, stdinText.data(), stdinText.size());
    close(p.In);
    AppRun run;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    pollfd fds[2] = {{p.Out, POLLIN, 0}, {p.Err, POLLIN, 0}};
    int open = 2;
    while (open > 0 && std::chrono::steady_clock::now() < deadline) {
        if (poll(fds, 2, 100) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[i].fd);
                // poll ignores a negative descriptor, so the other stream is still read alone.
                fds[i].fd = -1;
                --open;
            } else {
                (i == 0 ? run.Out : run.Err).append(buffer, static_cast<std::size_t>(n));
            }
        }
    }
    // A stream still open means the time ran out; a child ended by this signal gives ExitCode -1,
    // with the text read so far kept.
    if (open > 0) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
