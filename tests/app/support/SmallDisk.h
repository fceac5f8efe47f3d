#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

// A real file system that fills up: a tmpfs of a few bytes mounted over a test's folder for
// the life of the object (and lazily unmounted after it, should a file still be open). Mounting
// needs root, as CI runs; elsewhere Mounted() is false and Why() says why, for the test to skip.
class SmallDisk {
public:
    SmallDisk(std::filesystem::path folder, std::size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return _mounted; }
    const std::string& Why() const { return _why; }
    // Gives the file system a new size, keeping its files; false when the kernel refuses.
    bool Resize(std::size_t bytes);

private:
    std::filesystem::path _folder;
    bool _mounted = false;
    std::string _why;
};
