#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    // Sets several texts in one transaction: a crash at any moment leaves the store with all of
    // them or with none, never with some (values that only make sense together, such as a
    // user and the token that goes with it).
    static void SetStrings(const std::vector<std::pair<std::string, std::string>>& values);
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static bool HasKey(const std::string& key);
    static void DeleteAll();
};

}  // namespace engine
