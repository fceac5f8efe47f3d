#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>

// The content server program run as a child on 127.0.0.1, on a port of its choosing, with a
// review store in a fresh folder: for what only a process of its own shows (its memory).
class ServerProcess {
public:
    explicit ServerProcess(const std::filesystem::path& content);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return _port; }
    // Resident memory now and at its peak (VmRSS, VmHWM), in KiB.
    long ResidentKiB() const { return Status("VmRSS:"); }
    long PeakResidentKiB() const { return Status("VmHWM:"); }
    // Stops it with SIGTERM; its exit status (0 for a clean stop).
    int Stop();

private:
    long Status(const std::string& field) const;

    std::filesystem::path _dir;
    pid_t _pid = -1;
    int _port = 0;
};
