#pragma once
#include <cstddef>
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

// What one start may cost, whatever the content server sends.
struct StartupLimits {
    // A content list's body, and a picture's or sound's.
    std::size_t MaxListBytes = std::size_t(32) << 20;
    std::size_t MaxMediaBytes = std::size_t(64) << 20;
    // The download screen waits this long for the content at most; what has not arrived by
    // then is fetched at the next start.
    double DownloadSeconds = 60;
};

// The app's settings file: the content server's address, the network time-outs, the limits of
// a start and the outward links.
//   { "server": "http://...", "connectTimeoutSeconds": 10, "stallSeconds": 30, "requestSeconds": 30,
//     "downloadSeconds": 60, "pictureBudgetMiB": 512, "soundBudgetMiB": 256, "maxListMiB": 32, "maxMediaMiB": 64,
//     "links": { "shopEmail": "mailto:...", "messenger": "https://...", "vk": ..., "youtube": ...,
//                "ok": ..., "shareRu": ..., "shareEn": ..., "site": ... } }
// A number that is not a number or out of its range is logged and its default kept.
class AppSettings {
public:
    static const OutwardLinks& Links() { return _links; }
    static StartupLimits& Limits() { return _limits; }
    // Applies settings text (the file's content); false with the reason when it is not a JSON
    // object or a field has the wrong type.
    static bool Apply(const std::string& text, std::string& error);
    // Applies the file; false with the reason in `error` when it cannot be read.
    static bool Load(const std::filesystem::path& file, std::string& error);
    static std::filesystem::path DefaultFile();

private:
    static inline OutwardLinks _links;
    static inline StartupLimits _limits;
};
