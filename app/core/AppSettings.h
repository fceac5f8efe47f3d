#pragma once
#include <filesystem>
#include <string>

// The maker's outward links: its shop's address, its pages on four social services and the
// app's page on its Russian and English sites (what sharing the app sends).
struct OutwardLinks {
    std::string ShopEmail = "mailto:shop@zavikom.ru";
    std::string Messenger = "https://t.me/zavikom";
    std::string VK = "https://vk.com/zavikom";
    std::string YouTube = "https://www.youtube.com/@zavikom";
    std::string OK = "https://ok.ru/zavikom";
    std::string ShareRu = "https://zavikom.ru/app";
    std::string ShareEn = "https://zavikom.com/app";
    // The maker's site, linked from the feedback form's about panel.
    std::string Site = "https://zavikom.ru";
};

// The app's settings file: the content server's address, the network time-outs and the
// outward links.
//   { "server": "http://...", "connectTimeoutSeconds": 10, "stallSeconds": 30,
//     "links": { "shopEmail": "mailto:...", "messenger": "https://...", "vk": ..., "youtube": ...,
//                "ok": ..., "shareRu": ..., "shareEn": ..., "site": ... } }
class AppSettings {
public:
    static const OutwardLinks& Links() { return _links; }
    // Applies the file; false with the reason in `error` when it cannot be read.
    static bool Load(const std::filesystem::path& file, std::string& error);
    static std::filesystem::path DefaultFile();
    // Folder of the shipped assets (art, sounds, localization tables).
    static std::filesystem::path AssetsDir();

private:
    static inline OutwardLinks _links;
};
