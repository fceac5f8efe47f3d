#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace engine {

// Language numbers as the platform numbers system languages.
struct SystemLanguage {
    static constexpr int Unknown = 0;
    static constexpr int English = 10;
    static constexpr int Russian = 30;
};

// The localization service: the current language, texts by key with {0}-style arguments,
// numbers written the language's way and localized clips (the asset path of a sound per
// language). Tables are JSON files named by language code ("en.json", "ru.json") with members
// "texts" and "clips", each an object from key to text.
class Localization {
public:
    static bool LoadTables(const std::filesystem::path& folder);

    static int CurrentLanguage();
    static void SetCurrentLanguage(int language);
    // The device's language where a table exists for it, else English.
    static int DeviceLanguage();
    static void ChooseDefaultLanguage();
    static bool Supports(int language);
    // "ru" for Russian, "en" for every other number.
    static std::string Code(int language);

    static std::string Text(const std::string& key, const std::vector<std::string>& args = {});
    // `pattern` itself with its {0}, {1}, ... filled in, as Text fills a table's text; a pattern
    // that does not parse comes back as it is (and is logged).
    static std::string FormatPattern(const std::string& pattern, const std::vector<std::string>& args);
    template <class... Args>
    static std::string Format(const std::string& key, const Args&... args) {
        return Text(key, {fmt::format("{}", args)...});
    }
    // A number with `decimals` digits after the separator, grouped as the language writes it.
    static std::string Number(double value, int decimals = 0);
    // The asset path of a localized clip, or "" when the table has none.
    static std::string Clip(const std::string& key);

    // Forgets the tables and goes back to English; between tests.
    static void Reset();
};

}  // namespace engine
