#include "engine/prefs/Prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Values live in memory as well as on disk: reads never touch the file, and a store that
// could not be opened still behaves as an empty one for the run.
struct Value {
    enum Kind { Int, Float, Text } kind = Int;
    long long i = 0;
    double f = 0;
    std::string s;
};

struct State {
    sqlite3* db = nullptr;
    std::map<std::string, Value> values;
};

State& S() {
    static State state;
    return state;
}

void Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(S().db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        Log::Error("Preferences: {} failed: {}", sql, error ? error : "");
        sqlite3_free(error);
    }
}

// Writes one row; false, with the reason logged, when it could not.
bool WriteRow(const std::string& key, const Value& v) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(S().db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, ?, ?)", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, v.kind);
    switch (v.kind) {
        case Value::Int: sqlite3_bind_int64(st, 3, v.i); break;
        case Value::Float: sqlite3_bind_double(st, 3, v.f); break;
        case Value::Text: sqlite3_bind_text(st, 3, v.s.c_str(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT); break;
    }
    const bool ok = sqlite3_step(st) == SQLITE_DONE;
    if (!ok) Log::Error("Preferences: could not save {}: {}", key, sqlite3_errmsg(S().db));
    sqlite3_finalize(st);
    return ok;
}

void Store(const std::string& key, const Value& v) {
    S().values[key] = v;
    if (S().db) WriteRow(key, v);
}

// Why the open file is not our store (not a database, damaged, or a schema of another
// program's); empty when it is ours or empty.
std::string Foreign(sqlite3* db) {
    std::vector<std::string> objects;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_master", -1, &st, nullptr);
    // Only a file that is surely not a sound store is moved aside; a busy one (another copy of
    // the app holding it) is left alone.
    auto broken = [db](int code) {
        code &= 0xff;
        return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? std::string(sqlite3_errmsg(db)) : std::string();
    };
    if (rc != SQLITE_OK) {
        const std::string why = broken(rc);
        sqlite3_finalize(st);
        return why;
    }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        objects.emplace_back(name ? name : "");
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return broken(rc);
    for (const auto& name : objects)
        if (name != "prefs" && name != "sqlite_autoindex_prefs_1") return "it holds \"" + name + "\", which is not ours";
    if (objects.empty()) return "";
    std::vector<std::string> columns;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            columns.emplace_back(name ? name : "");
        }
    sqlite3_finalize(st);
    if (columns != std::vector<std::string>{"key", "kind", "value"}) return "its table prefs has other columns";
    std::string check;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        check = text ? text : "";
    } else {
        check = "ok";
    }
    sqlite3_finalize(st);
    return check == "ok" ? "" : "it is damaged: " + check;
}

// Creates the file ourselves so that it is private from its first byte; SQLite gives its
// journal the same mode. Then opens it; false with the reason logged.
bool OpenFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("Preferences: cannot open {}", path);
        return false;
    }
    ::fchmod(fd, 0600);
    ::close(fd);
    if (sqlite3_open_v2(path.c_str(), &S().db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Log::Error("Preferences: cannot open {}: {}", path, S().db ? sqlite3_errmsg(S().db) : "out of memory");
        sqlite3_close(S().db);
        S().db = nullptr;
        return false;
    }
    return true;
}

}  // namespace

bool Prefs::Open(const std::string& path) {
    Close();
    if (!OpenFile(path)) return false;
    // A file that is not our store would never be repaired by itself: the language would be
    // forgotten at every start. It is kept aside for whoever wants to look, and a new store
    // takes its place.
    if (const std::string why = Foreign(S().db); !why.empty()) {
        sqlite3_close(S().db);
        S().db = nullptr;
        const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        const std::string aside = path + ".broken-" + std::to_string(stamp);
        std::error_code ec;
        std::filesystem::rename(path, aside, ec);
        std::filesystem::remove(path + "-journal", ec);
        if (ec) std::filesystem::remove(path, ec);
        Log::Error("Preferences: {} is not a preference store ({}); moved aside to {} and made anew", path, why, aside);
        if (!OpenFile(path)) return false;
    }
    sqlite3_busy_timeout(S().db, 2000);
    Exec("PRAGMA journal_mode=DELETE");
    Exec("PRAGMA synchronous=FULL");
    Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)");
    S().values.clear();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(S().db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            const int kind = sqlite3_column_int(st, 1);
            // A row of a kind we never write (another version's, or a damaged one) is left out.
            if (!key || kind < Value::Int || kind > Value::Text) {
                Log::Error("Preferences: the value of {} has an unknown kind {}; it is skipped", key ? key : "(no key)", kind);
                continue;
            }
            Value v;
            v.kind = static_cast<Value::Kind>(kind);
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            v.i = sqlite3_column_int64(st, 2);
            v.f = sqlite3_column_double(st, 2);
            v.s = text ? text : "";
            S().values[key] = v;
        }
    }
    sqlite3_finalize(st);
    return true;
}

void Prefs::Close() {
    if (S().db) sqlite3_close(S().db);
    S().db = nullptr;
    S().values.clear();
}

void Prefs::SetInt(const std::string& key, int value) { Value v;
    v.kind = Value::Int;
    v.i = value;
    Store(key, v); }
void Prefs::SetFloat(const std::string& key, float value) { Value v;
    v.kind = Value::Float;
    v.f = value;
    Store(key, v); }
void Prefs::SetString(const std::string& key, const std::string& value) { Value v;
    v.kind = Value::Text;
    v.s = value;
    Store(key, v); }

void Prefs::SetStrings(const std::vector<std::pair<std::string, std::string>>& values) {
    for (const auto& [key, text] : values) {
        Value v;
        v.kind = Value::Text;
        v.s = text;
        S().values[key] = v;
    }
    if (!S().db) return;
    // IMMEDIATE takes the write lock first, so the rows cannot meet another writer halfway.
    if (sqlite3_exec(S().db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Error("Preferences: could not begin saving {} values: {}", values.size(), sqlite3_errmsg(S().db));
        return;
    }
    bool ok = true;
    for (const auto& [key, text] : values) {
        if (!ok) break;
        Value v;
        v.kind = Value::Text;
        v.s = text;
        ok = WriteRow(key, v);
    }
    if (ok && sqlite3_exec(S().db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    Log::Error("Preferences: {} values were not saved together; none is kept on disk", values.size());
    sqlite3_exec(S().db, "ROLLBACK", nullptr, nullptr, nullptr);
}

int Prefs::GetInt(const std::string& key, int fallback) {
    auto it = S().values.find(key);
    if (it == S().values.end() || it->second.kind != Value::Int) return fallback;
    return static_cast<int>(it->second.i);
}

float Prefs::GetFloat(const std::string& key, float fallback) {
    auto it = S().values.find(key);
    if (it == S().values.end() || it->second.kind != Value::Float) return fallback;
    return static_cast<float>(it->second.f);
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
    auto it = S().values.find(key);
    if (it == S().values.end() || it->second.kind != Value::Text) return fallback;
    return it->second.s;
}

bool Prefs::HasKey(const std::string& key) { return S().values.contains(key); }

void Prefs::DeleteAll() {
    S().values.clear();
    if (S().db) Exec("DELETE FROM prefs");
}

}  // namespace engine
