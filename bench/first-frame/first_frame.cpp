// Time from starting the app's process to its first frame drawn headless, beside SDL alone
// opening its offscreen target and drawing one frame. Both programs print the monotonic time
// at which their first frame was done; the time is taken from just before the process starts.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Nanoseconds on the monotonic clock, which processes on one machine share, so the child's printed
// time can be compared with the parent's.
long long Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Milliseconds from the spawn to the child's "first-frame" line, or -1.
double TimeOne(const std::vector<std::string>& argv) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stderr goes into the pipe, where the time is looked for; its stdout is
    // discarded.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> args;
    // The pointers borrow from argv's strings, which outlive the spawn; the list must end in a
    // null pointer.
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // Taken before the spawn, so creating the process counts towards the result.
    const long long start = Now();
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its write end, or the read loop below would never see the end of the
    // pipe. Reading to that end also keeps a talkative child from blocking on a full pipe.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return -1;
    }
    std::string output;
    char buffer[512];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const auto at = output.find("first-frame ");
    if (at == std::string::npos) return -1;
    // 12 is the length of "first-frame " with its space. A printed 5000000000 against a start of
    // 4750000000 gives 250 ms.
    return (std::atoll(output.c_str() + at + 12) - start) / 1e6;
}

// With 15 runs this is the eighth smallest value. The vector must not be empty.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    const std::string bin = std::string(ZAVIKOM_BINARY_DIR);
    // The process id keeps runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("zavikom-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the script is on disk before a
    // child reads it.
    std::ofstream(dir / "quit.txt") << "quit\n";
    auto app = [&](const std::string& scene) {
        std::vector<std::string> argv = {bin + "/bin/zavikom", "--headless", "--size", "1280x720",
                                         "--data-dir", (dir / "data").string(), "--script", (dir / "quit.txt").string(),
                                         "--report-first-frame"};
        // An empty name leaves the option out, and the app opens its start scene.
        if (!scene.empty()) argv.insert(argv.end(), {"--scene", scene});
        return argv;
    };
    const std::vector<std::string> reference = {bin + "/bench/bench-sdl-first-frame"};
    constexpr int RUNS = 15;
    std::vector<double> gallery, start, sdl;
    // Once each to warm the disk cache, then alternating runs.
    TimeOne(app("ui-gallery"));
    TimeOne(reference);
    for (int i = 0; i < RUNS; ++i) {
        gallery.push_back(TimeOne(app("ui-gallery")));
        start.push_back(TimeOne(app("")));
        sdl.push_back(TimeOne(reference));
    }
    // Done before the check for failed runs, so the early return leaves no folder behind.
    std::filesystem::remove_all(dir);
    // TimeOne returns exactly -1 on failure, so comparing for equality finds it; one failed run
    // voids the whole result, since -1 would pull a median down.
    for (auto* v : {&gallery, &start, &sdl})
        if (std::find(v->begin(), v->end(), -1.0) != v->end()) {
            std::fprintf(stderr, "first-frame: a run printed no first frame\n");
            return 1;
        }
    const double g = Median(gallery), s = Median(start), r = Median(sdl);
    std::printf("first-frame: median of %d runs, 1280x720 headless (target under 400 ms)\n", RUNS);
    std::printf("app, gallery scene: %.1f ms\n", g);
    std::printf("app, start scene:   %.1f ms\n", s);
    std::printf("SDL alone:          %.1f ms\n", r);
    std::printf("first-frame ratio %.3f\n", g / r);
    return 0;
}
