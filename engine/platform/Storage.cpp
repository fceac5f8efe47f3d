#include "engine/platform/Storage.h"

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

bool MakePrivateDir(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        Log::Error("Storage: cannot create {}: {}", dir.string(), ec.message());
        return false;
    }
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
    return true;
}

}  // namespace

std::filesystem::path Storage::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "zavikom";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "zavikom";
    return std::filesystem::temp_directory_path() / "zavikom";
}

bool Storage::SetDataDir(const std::filesystem::path& dataDir) {
    std::error_code ec;
    auto absolute = std::filesystem::absolute(dataDir, ec);
    if (ec) absolute = dataDir;
    if (!MakePrivateDir(absolute) || !MakePrivateDir(absolute / "storage")) return false;
    Data() = absolute;
    Store() = absolute / "storage";
    return true;
}

const std::filesystem::path& Storage::DataDir() { return Data(); }
const std::filesystem::path& Storage::PersistentDataPath() { return Store(); }
std::filesystem::path Storage::PreferencesFile() { return Data() / "preferences.sqlite3"; }

}  // namespace engine
