#include "engine/prefs/Prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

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

void Store(const std::string& key, const Value& v) {
    S().values[key] = v;
    if (!S().db) return;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(S().db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, ?, ?)", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, v.kind);
    switch (v.kind) {
        case Value::Int: sqlite3_bind_int64(st, 3, v.i); break;
        case Value::Float: sqlite3_bind_double(st, 3, v.f); break;
        case Value::Text: sqlite3_bind_text(st, 3, v.s.c_str(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT); break;
    }
    if (sqlite3_step(st) != SQLITE_DONE) Log::Error("Preferences: could not save {}: {}", key, sqlite3_errmsg(S().db));
    sqlite3_finalize(st);
}

}  // namespace

bool Prefs::Open(const std::string& path) {
    Close();
    // Create the file ourselves so that it is private from its first byte; SQLite gives its
    // journal the same mode.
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
    sqlite3_busy_timeout(S().db, 2000);
    Exec("PRAGMA journal_mode=DELETE");
    Exec("PRAGMA synchronous=FULL");
    Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)");
    S().values.clear();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(S().db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            Value v;
            v.kind = static_cast<Value::Kind>(sqlite3_column_int(st, 1));
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            v.i = sqlite3_column_int64(st, 2);
            v.f = sqlite3_column_double(st, 2);
            v.s = text ? text : "";
            S().values[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = v;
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
