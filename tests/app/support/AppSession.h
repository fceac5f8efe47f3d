#pragma once
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

// The real program driven line by line through `--script -`, as another program would drive
// it: commands go to its standard input as they are written, and what it prints comes back a
// line at a time.
class AppSession {
public:
    explicit AppSession(const std::vector<std::string>& args);
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    void Send(const std::string& command);
    // The next line the program printed, or nothing when none came within `seconds`.
    std::optional<std::string> ReadLine(double seconds = 20);
    // Closes its input and waits for it to end; its exit status, or -1 when it had to be killed.
    int Finish(double seconds = 20);
    // What it wrote to its standard error so far.
    const std::string& Err() const { return _err; }

private:
    void Pump(int timeoutMs);

    pid_t _pid = -1;
    int _in = -1, _out = -1, _errFd = -1;
    std::string _pending, _err;
};
