/*
 * Serves texts, clip paths and number formats for one current language out of tables loaded from
 * JSON. Tables and the current language sit in a single shared state, which LoadTables fills and
 * lookups read through CurrentTable. LoadTables has to run before ChooseDefaultLanguage, which
 * accepts only a language that has a table. Nothing is announced when the language changes:
 * components such as LanguageFollower compare CurrentLanguage with the one they last showed.
 */
#include "engine/l10n/Localization.h"

#include <fmt/args.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>

#include "engine/json/Json.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

struct Table {
    std::map<std::string, std::string> texts;
    std::map<std::string, std::string> clips;
};

struct State {
    std::map<int, Table> tables;
    int current = SystemLanguage::English;
};

State& S() {
    // Built on first use, so a call made during static initialization elsewhere finds it ready.
    static State state;
    return state;
}

int LanguageOfCode(const std::string& code) {
    if (code == "ru") return SystemLanguage::Russian;
    if (code == "en") return SystemLanguage::English;
    return SystemLanguage::Unknown;
}

// The fallback to English is for a whole table, not for single keys: a key missing from a loaded
// Russian table is not looked up in the English one. The pointer leads into the state's map, so it
// must not be kept across Reset.
const Table* CurrentTable() {
    auto& s = S();
    if (auto it = s.tables.find(s.current); it != s.tables.end()) return &it->second;
    if (auto it = s.tables.find(SystemLanguage::English); it != s.tables.end()) return &it->second;
    return nullptr;
}

}  // namespace

bool Localization::LoadTables(const std::filesystem::path& folder) {
    bool ok = true;
    // A missing or broken table only turns the result to false; the other language is still
    // loaded.
    for (const char* code : {"en", "ru"}) {
        const auto path = folder / (std::string(code) + ".json");
        std::ifstream in(path);
        if (!in) {
            Log::Error("Localization: no table {}", path.string());
            ok = false;
            continue;
        }
        try {
            Json j = Json::parse(in);
            Table table;
            auto readInto = [&j](const char* member, std::map<std::string, std::string>& into) {
                const auto it = j.find(member);
                if (it == j.end() || !it->is_object()) return;
                // A value that is not a string throws here, which rejects the whole file rather
                // than the one entry.
                for (const auto& [k, v] : it->items()) into[k] = v.get<std::string>();
            };
            readInto("texts", table.texts);
            readInto("clips", table.clips);
            // Stored only once both members are read, so a file that fails leaves the table loaded
            // earlier in place.
            S().tables[LanguageOfCode(code)] = std::move(table);
        } catch (const std::exception& e) {
            Log::Error("Localization: cannot read {}: {}", path.string(), e.what());
            ok = false;
        }
    }
    return ok;
}

int Localization::CurrentLanguage() { return S().current; }

// The number is not checked against the tables. With an unsupported one, lookups use the English
// table and Number writes the English way.
void Localization::SetCurrentLanguage(int language) { S().current = language; }

// The first variable that is set and is not "C" or "POSIX" decides alone: with LANGUAGE=de and
// LANG=ru_RU.UTF-8 the answer is English, and LANG is never read. Tables are not consulted here;
// ChooseDefaultLanguage does that.
int Localization::DeviceLanguage() {
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value || std::string(value) == "C" || std::string(value) == "POSIX") continue;
        const std::string code = std::string(value).substr(0, 2);
        const int language = LanguageOfCode(code);
        return language != SystemLanguage::Unknown ? language : SystemLanguage::English;
    }
    return SystemLanguage::English;
}

void Localization::ChooseDefaultLanguage() {
    const int device = DeviceLanguage();
    S().current = Supports(device) ? device : SystemLanguage::English;
}

bool Localization::Supports(int language) { return S().tables.contains(language); }

std::string Localization::Code(int language) { return language == SystemLanguage::Russian ? "ru" : "en"; }

namespace {

// Fills {0}, {1}, ... of `pattern`; `name` says which text it was when the pattern is broken.
std::string Fill(const std::string& pattern, const std::vector<std::string>& args, const std::string& name) {
    // The number of arguments is known only at run time, hence a dynamic store. Surplus arguments
    // are ignored, but a pattern that asks for {2} when only two are given throws and comes back
    // unfilled.
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (auto& a : args) store.push_back(a);
    try {
        return fmt::vformat(pattern, store);
    } catch (const fmt::format_error& e) {
        Log::Error("Localization: bad pattern for {}: {}", name, e.what());
        return pattern;
    }
}

}  // namespace

std::string Localization::Text(const std::string& key, const std::vector<std::string>& args) {
    const Table* table = CurrentTable();
    // A key without a text stands in for it, so a gap in the table shows on screen as the key
    // itself.
    std::string pattern = key;
    if (table) {
        if (auto it = table->texts.find(key); it != table->texts.end()) pattern = it->second;
    }
    // Without arguments the pattern is not parsed, so "{0}" and doubled braces stay as written;
    // with arguments "{{" becomes "{".
    if (args.empty()) return pattern;
    return Fill(pattern, args, key);
}

std::string Localization::FormatPattern(const std::string& pattern, const std::vector<std::string>& args) {
    if (args.empty()) return pattern;
    return Fill(pattern, args, pattern);
}

std::string Localization::Number(double value, int decimals) {
    const bool russian = S().current == SystemLanguage::Russian;
    // Rounds before splitting, so a carry reaches the whole part: 999.96 with one decimal gives
    // "1000.0" and is then grouped as "1,000.0".
    std::string digits = fmt::format("{:.{}f}", std::fabs(value), decimals < 0 ? 0 : decimals);
    std::string whole = digits.substr(0, digits.find('.'));
    std::string fraction = digits.find('.') == std::string::npos ? "" : digits.substr(digits.find('.') + 1);
    // Russian groups thousands with a no-break space and writes a decimal comma.
    const std::string group = russian ? "\u00A0" : ",";
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A separator goes in wherever a multiple of three digits remains: "1234567" gets one at i
        // = 1 (six left) and at i = 4 (three left), giving "1,234,567".
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += group;
        grouped += whole[i];
    }
    // The sign depends on the rounded digits, so -0.004 with two decimals is written "0.00" and
    // not "-0.00".
    std::string out = (value < 0 && std::stod(digits) != 0 ? "-" : "") + grouped;
    if (!fraction.empty()) out += (russian ? "," : ".") + fraction;
    return out;
}

std::string Localization::Clip(const std::string& key) {
    const Table* table = CurrentTable();
    if (!table) return "";
    auto it = table->clips.find(key);
    return it == table->clips.end() ? "" : it->second;
}

// Until LoadTables runs again, Text gives back its keys and Clip gives "".
void Localization::Reset() {
    S().tables.clear();
    S().current = SystemLanguage::English;
}

}  // namespace engine
