#pragma once
#include <string>

#include <sys/types.h>

// The development content server with the demo content, as a separate process on a free port
// of 127.0.0.1.
class DemoServer {
public:
    DemoServer();
    ~DemoServer() { Stop(); }
    // Stops it, expecting a clean exit.
    void Stop();
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(_port); }
    int Port() const { return _port; }

private:
    pid_t _pid = -1;
    int _port = 0;
};
