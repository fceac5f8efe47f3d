#pragma once
#include <filesystem>
#include <string>

// The app's settings file: the content server's address and the network time-outs.
//   { "server": "http://...", "connectTimeoutSeconds": 10, "stallSeconds": 30 }
class AppSettings {
public:
    // Applies the file; false with the reason in `error` when it cannot be read.
    static bool Load(const std::filesystem::path& file, std::string& error);
    static std::filesystem::path DefaultFile();
    // Folder of the shipped assets (art, sounds, localization tables).
    static std::filesystem::path AssetsDir();
};
