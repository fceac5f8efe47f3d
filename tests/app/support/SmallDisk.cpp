/*
 * Mounts a size-limited tmpfs for the life of the object; a failed step records its reason and
 * leaves _mounted false, which turns the destructor and Resize into no-ops.
 */
#include "support/SmallDisk.h"

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string SizeOption(std::size_t bytes) { return "size=" + std::to_string(bytes) + ",mode=0700"; }

}  // namespace

SmallDisk::SmallDisk(std::filesystem::path folder, std::size_t bytes) : _folder(std::move(folder)) {
    if (::geteuid() != 0) {
        _why = "mounting a small tmpfs needs root";
        return;
    }
    std::filesystem::create_directories(_folder);
    if (::mount("zavikom-small-disk", _folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, SizeOption(bytes).c_str()) != 0) {
        _why = std::string("cannot mount a tmpfs on ") + _folder.string() + ": " + std::strerror(errno);
        return;
    }
    _mounted = true;
}

SmallDisk::~SmallDisk() {
    if (_mounted) ::umount2(_folder.c_str(), MNT_DETACH);
}

bool SmallDisk::Resize(std::size_t bytes) {
    // A remount replaces the mount flags, so the two restrictions are passed again with the new
    // size.
    return _mounted && ::mount("zavikom-small-disk", _folder.c_str(), "tmpfs", MS_REMOUNT | MS_NOSUID | MS_NODEV,
                               SizeOption(bytes).c_str()) == 0;
}
