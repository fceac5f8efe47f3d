#pragma once
#include <optional>
#include <string>

namespace engine {

// The preference store: small values by key in a SQLite file. Every set is committed to disk
// before it returns, so a crash right after it loses nothing. The file is readable by its
// owner only. Reads and writes happen on the main thread.
class Prefs {
public:
    // Opens (or creates) the store at `path`; false, with the reason logged, when it cannot.
    static bool Open(const std::string& path);
    static void Close();

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static bool HasKey(const std::string& key);
    static void DeleteAll();
};

}  // namespace engine
