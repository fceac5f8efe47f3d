#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Writes files on a worker thread, one after another in the order asked, each crash-safely
// (WriteFileAtomically), so the main thread never waits for the disk. Flush waits until every
// write asked so far has ended.
class BackgroundWriter {
public:
    // `errorNumber` is the failed call's errno: ENOSPC or EDQUOT for a full disk.
    using OnError = std::function<void(const std::string& error, int errorNumber)>;
    static void Write(std::filesystem::path path, std::vector<std::uint8_t> data, OnError onError);
    // Whether a write of `path` is queued or running.
    static bool Pending(const std::filesystem::path& path);
    // The bytes of the writes queued or running, which the disk must still take.
    static std::size_t PendingBytes();
    static void Flush();
};

}  // namespace engine
