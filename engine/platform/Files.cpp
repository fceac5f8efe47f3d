/*
 * Reads whole files into memory and replaces files through a temporary one, with plain POSIX calls
 * where the data must be known to reach the disk. Failures come back as false with a readable
 * reason, and the writer can also hand out errno.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine {

bool ReadFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return false;
    }
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    // tellg gives -1 when the position cannot be told, which must not reach resize as a huge
    // unsigned size.
    if (size < 0) {
        error = "cannot read " + path.string();
        return false;
    }
    in.seekg(0);
    out.resize(static_cast<std::size_t>(size));
    // An empty file is a success with an empty `out`; the read is skipped.
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
        error = "cannot read " + path.string();
        return false;
    }
    return true;
}

bool ReadTextFile(const std::filesystem::path& path, std::string& out, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(path, bytes, error)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size, std::string& error) {
    int errorNumber = 0;
    return WriteFileAtomically(path, data, size, error, errorNumber);
}

bool WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size, std::string& error,
                         int& errorNumber) {
    errorNumber = 0;
    const auto folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    // Kept in the target's own folder because rename cannot move a file across file systems.
    // mkstemp replaces the six X in place, so `temp` then holds the real name.
    std::string temp = (folder / (std::string(TEMP_FILE_PREFIX) + "XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        errorNumber = errno;
        error = "cannot create a file in " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    auto fail = [&](const char* what) {
        // errno is saved first, since the close and unlink below may change it.
        errorNumber = errno;
        error = std::string(what) + " " + path.string() + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    const auto* bytes = static_cast<const char*>(data);
    std::size_t written = 0;
    while (written < size) {
        // write may take only part of the bytes, so the loop goes on from where it stopped; a call
        // interrupted by a signal is simply repeated.
        const ssize_t n = ::write(fd, bytes + written, size - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write");
        }
        written += static_cast<std::size_t>(n);
    }
    // The bytes must be on the disk before the rename, or a crash could leave the new name on a
    // file without its content.
    if (::fsync(fd) != 0) return fail("cannot flush");
    // `fail` is not used from here on, as it would close the descriptor a second time.
    if (::close(fd) != 0) {
        errorNumber = errno;
        error = "cannot close " + path.string() + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        errorNumber = errno;
        error = "cannot replace " + path.string() + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself must reach the disk too.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // The new content is already in place, so a folder that cannot be opened does not turn the
    // write into a failure.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace engine
