#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Where the app keeps its files: a data folder holding the private storage folder and the
// preference store's file.
class Storage {
public:
    // The user's data folder for the app ($XDG_DATA_HOME/zavikom, else ~/.local/share/zavikom).
    static std::filesystem::path DefaultDataDir();
    // Uses `dataDir` for this run: storage in dataDir/storage, preferences in
    // dataDir/preferences.sqlite3. Creates the folders (owner-only); false when it cannot.
    static bool SetDataDir(const std::filesystem::path& dataDir);
    // The same, with the reason in `error` when the folder cannot be made or written.
    static bool SetDataDir(const std::filesystem::path& dataDir, std::string& error);
    // For a run whose data folder cannot be written: a private temporary folder stands in for
    // it (removed at exit), so the run still caches what it downloads; nothing is kept after.
    static bool UseTemporaryDataDir();
    // Whether the data folder is the stand-in of UseTemporaryDataDir.
    static bool IsTemporary();
    static const std::filesystem::path& DataDir();
    // The private storage folder (persistentDataPath of the app).
    static const std::filesystem::path& PersistentDataPath();
    static std::filesystem::path PreferencesFile();
};

}  // namespace engine
