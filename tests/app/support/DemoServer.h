#pragma once
#include <filesystem>
#include <string>

#include <sys/types.h>

// The development content server with the demo content, as a separate process on a free port
// of 127.0.0.1.
class DemoServer {
public:
    DemoServer();
    ~DemoServer();
    // Stops it, expecting a clean exit.
    void Stop();
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(_port); }
    int Port() const { return _port; }
    // The reviews of its feedback API, in a folder of the test's own.
    const std::filesystem::path& Db() const { return _db; }

private:
    std::filesystem::path _dir, _db;
    pid_t _pid = -1;
    int _port = 0;
};
