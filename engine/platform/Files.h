#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads a whole file; false with the reason in `error`.
bool ReadFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out, std::string& error);
bool ReadTextFile(const std::filesystem::path& path, std::string& out, std::string& error);

// Replaces `path` with `data` so that after a crash at any moment the file holds either its
// old or its new content: the bytes go to a temporary file in the same folder, reach the disk,
// and the temporary file is renamed over the old one.
bool WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size, std::string& error);
// The same, with the failed call's errno in `errorNumber` (0 on success), for a caller that
// must tell a full disk (ENOSPC, EDQUOT) from other failures.
bool WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size, std::string& error,
                         int& errorNumber);
inline bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string& error) {
    return WriteFileAtomically(path, text.data(), text.size(), error);
}

// Prefix of the temporary files of WriteFileAtomically; a crash can leave one behind.
inline constexpr const char* TEMP_FILE_PREFIX = ".partial-";

}  // namespace engine
