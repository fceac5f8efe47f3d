/*
 * Reads the settings text and spreads its values over the places that use them: the server
 * address, the HTTP settings, the picture and sound budgets, and this class's own limits and
 * links. Load fetches the file and passes its text to Apply, which does the rest. Number filters
 * each numeric field, so a bad number costs only that field, while a wrong type elsewhere ends
 * Apply with an error. Fields absent from the text stay as they were.
 */
#include "app/core/AppSettings.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "app/core/ServerAddress.h"
#include "app/look/Art.h"
#include "engine/audio/SoundBudget.h"
#include "engine/gfx/PictureBudget.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"

namespace {

// The number under `key` when it is one and within [low, high]; otherwise nothing, with a log
// line saying which default stays. A value past what the fields can hold (1e300 seconds) must
// never reach a conversion.
std::optional<double> Number(const engine::Json& j, const char* key, double low, double high, double fallback) {
    // An absent key is normal and is not logged. The fallback is used only in the log messages;
    // returning nothing makes the caller leave its field untouched.
    if (!j.contains(key)) return std::nullopt;
    const auto& value = j.at(key);
    if (!value.is_number()) {
        engine::Log::Error("Settings: {} is not a number; the default {} is used", key, fallback);
        return std::nullopt;
    }
    const double number = value.get<double>();
    // Written as a negated "inside" test so that NaN, for which both comparisons are false, is
    // refused as well. Both bounds themselves are accepted.
    if (!(number >= low && number <= high)) {
        engine::Log::Error("Settings: {} {} is out of range ({} to {}); the default {} is used", key, value.dump(), low, high,
                           fallback);
        return std::nullopt;
    }
    return number;
}

// A double, so that fractions of a MiB work: 1.5 gives 1572864 bytes.
constexpr double MIB = 1024.0 * 1024.0;

}  // namespace

bool AppSettings::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the settings file " + file.string();
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (Apply(text, error)) return true;
    // Puts the file's name before the reason Apply gave, so the message ends, for example, in ":
    // links is not an object".
    error = "bad settings file " + file.string() + ": " + error;
    return false;
}

bool AppSettings::Apply(const std::string& text, std::string& error) {
    try {
        const auto j = engine::Json::parse(text);
        if (!j.is_object()) throw std::runtime_error("not an object");
        // Values take effect as they are read. If a later field throws, the server and the numbers
        // before it are already set, although Apply returns false.
        if (j.contains("server")) ServerAddress::Set(j.at("server").get<std::string>());
        auto& http = engine::Http::Settings();
        // Fresh objects that only supply the default figures for the log messages; the live values
        // are in http and _limits.
        const engine::HttpSettings defaults;
        const StartupLimits limits;
        if (auto v = Number(j, "connectTimeoutSeconds", 0.1, 600, defaults.ConnectTimeoutSeconds)) http.ConnectTimeoutSeconds = *v;
        // The cast drops the fraction, so 2.9 becomes 2. The lower bound of 1 keeps the result
        // from becoming 0.
        if (auto v = Number(j, "stallSeconds", 1, 3600, double(defaults.StallSeconds))) http.StallSeconds = static_cast<long>(*v);
        if (auto v = Number(j, "requestSeconds", 1, 3600, defaults.RequestSeconds)) http.RequestSeconds = *v;
        if (auto v = Number(j, "downloadSeconds", 5, 3600, limits.DownloadSeconds)) _limits.DownloadSeconds = *v;
        // The shift turns the default from bytes into MiB, the unit the message speaks in.
        if (auto v = Number(j, "pictureBudgetMiB", 16, 65536, double(engine::PictureBudget::DEFAULT_BYTES >> 20)))
            engine::PictureBudget::SetLimit(static_cast<std::size_t>(*v * MIB));
        if (auto v = Number(j, "soundBudgetMiB", 16, 65536, double(engine::SoundBudget::DEFAULT_BYTES >> 20)))
            engine::SoundBudget::SetLimit(static_cast<std::size_t>(*v * MIB));
        if (auto v = Number(j, "maxListMiB", 1, 512, double(limits.MaxListBytes >> 20)))
            _limits.MaxListBytes = static_cast<std::size_t>(*v * MIB);
        if (auto v = Number(j, "maxMediaMiB", 1, 1024, double(limits.MaxMediaBytes >> 20)))
            _limits.MaxMediaBytes = static_cast<std::size_t>(*v * MIB);
        if (j.contains("links")) {
            const auto& links = j.at("links");
            if (!links.is_object()) throw std::runtime_error("links is not an object");
            // Pairs each key with the member it fills. A new link needs a field in OutwardLinks
            // and an entry here; a key missing from the text leaves that link as it is.
            const std::pair<const char*, std::string OutwardLinks::*> fields[] = {
                {"shopEmail", &OutwardLinks::ShopEmail}, {"messenger", &OutwardLinks::Messenger},
                {"vk", &OutwardLinks::VK},               {"youtube", &OutwardLinks::YouTube},
                {"ok", &OutwardLinks::OK},               {"shareRu", &OutwardLinks::ShareRu},
                {"shareEn", &OutwardLinks::ShareEn},     {"site", &OutwardLinks::Site},
            };
            for (const auto& [key, field] : fields)
                if (links.contains(key)) _links.*field = links.at(key).get<std::string>();
        }
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

std::filesystem::path AppSettings::DefaultFile() { return ShippedDir("config") / "settings.json"; }
