/*
 * Keeps the run's data folder, its storage subfolder and a temporary flag in function-local
 * statics, without locking. The paths stay empty until a SetDataDir call succeeds, so one must
 * come before the getters are of use. Both folders are created and probed before any of the three
 * values changes, so a failed call leaves the earlier choice in force.
 */
#include "engine/platform/Storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/log/Log.h"

namespace engine {
namespace {

std::filesystem::path& Data() {
    static std::filesystem::path data;
    return data;
}
std::filesystem::path& Store() {
    static std::filesystem::path store;
    return store;
}

bool& Temporary() {
    static bool temporary = false;
    return temporary;
}

bool MakePrivateDir(const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        error = "cannot create " + dir.string() + ": " + (ec ? ec.message() : "not a folder");
        return false;
    }
    // create_directories leaves the mode of an existing folder alone, so owner-only access is set
    // here for old and new folders alike.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
    // A folder that exists but cannot be written would fail every save later, one by one.
    const auto probe = dir / ".write-check";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot write in " + dir.string() + ": " + std::generic_category().message(errno);
        return false;
    }
    ::close(fd);
    std::filesystem::remove(probe, ec);
    return true;
}

}  // namespace

std::filesystem::path Storage::DefaultDataDir() {
    // A variable that is set but empty counts as unset; XDG_DATA_HOME=/d gives /d/zavikom.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "zavikom";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "zavikom";
    return std::filesystem::temp_directory_path() / "zavikom";
}

bool Storage::SetDataDir(const std::filesystem::path& dataDir) {
    std::string error;
    if (SetDataDir(dataDir, error)) return true;
    Log::Error("Storage: {}", error);
    return false;
}

bool Storage::SetDataDir(const std::filesystem::path& dataDir, std::string& error) {
    std::error_code ec;
    // An absolute path keeps pointing at the same folder if the working directory changes later.
    auto absolute = std::filesystem::absolute(dataDir, ec);
    if (ec) absolute = dataDir;
    if (!MakePrivateDir(absolute, error) || !MakePrivateDir(absolute / "storage", error)) return false;
    Data() = absolute;
    Store() = absolute / "storage";
    Temporary() = false;
    return true;
}

bool Storage::UseTemporaryDataDir() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "zavikom-XXXXXX").string();
    if (ec) pattern = "/tmp/zavikom-XXXXXX";
    // mkdtemp replaces the six X's in place, so from here on pattern holds the real folder's name.
    if (!::mkdtemp(pattern.data())) return false;
    std::string error;
    if (!SetDataDir(pattern, error)) return false;
    // Must follow SetDataDir, which clears the flag.
    Temporary() = true;
    // The atexit handler can capture nothing, so the path has to be static. Constructed before the
    // handler is registered, it is destroyed only after the handler has run.
    static const std::filesystem::path made = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(made, ignored);
    });
    return true;
}

bool Storage::IsTemporary() { return Temporary(); }

const std::filesystem::path& Storage::DataDir() { return Data(); }
const std::filesystem::path& Storage::PersistentDataPath() { return Store(); }
std::filesystem::path Storage::PreferencesFile() { return Data() / "preferences.sqlite3"; }

}  // namespace engine
