#include "app/core/AppSettings.h"

#include <fstream>

#include "app/content/ServerAddress.h"
#include "engine/json/Json.h"
#include "engine/net/Http.h"

bool AppSettings::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the settings file " + file.string();
        return false;
    }
    try {
        const auto j = engine::Json::parse(in);
        if (!j.is_object()) throw std::runtime_error("not an object");
        if (j.contains("server")) ServerAddress::Set(j.at("server").get<std::string>());
        auto& http = engine::Http::Settings();
        if (j.contains("connectTimeoutSeconds")) http.ConnectTimeoutSeconds = j.at("connectTimeoutSeconds").get<double>();
        if (j.contains("stallSeconds")) http.StallSeconds = j.at("stallSeconds").get<long>();
        if (j.contains("links")) {
            const auto& links = j.at("links");
            if (!links.is_object()) throw std::runtime_error("links is not an object");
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
        error = "bad settings file " + file.string() + ": " + e.what();
        return false;
    }
}

namespace {

std::filesystem::path ShippedDir(const char* name) {
    // An installed copy keeps its files next to the program; a build uses the source tree.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (auto dir : {exe.parent_path() / name, exe.parent_path().parent_path() / "share" / "zavikom" / name})
            if (std::filesystem::is_directory(dir, ec)) return dir;
    }
    return std::filesystem::path(ZAVIKOM_SOURCE_DIR) / name;
}

}  // namespace

std::filesystem::path AppSettings::DefaultFile() { return ShippedDir("config") / "settings.json"; }
std::filesystem::path AppSettings::AssetsDir() { return ShippedDir("assets"); }
