#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "app/storage/MediaMetaInfo.h"
#include "engine/json/Json.h"
#include "support/DownloaderFixture.h"
#include "support/FakeContentServer.h"
#include "support/RunApp.h"
#include "support/SmallDisk.h"

// The real program with its data folder on a disk that fills up and stays full, start after
// start, against the demo content: what it downloaded is kept and listed, and nothing that is
// whole on disk is fetched again.

namespace fs = std::filesystem;

namespace {

// The demo content as the content server serves it: DIR/api/NAME.json at /api/NAME, the media
// under /storage/. Returns the media's bytes by path.
std::map<std::string, std::string> ServeFolder(FakeContentServer& server, const fs::path& content) {
    std::map<std::string, std::string> media;
    for (const auto& entry : fs::recursive_directory_iterator(content)) {
        if (!entry.is_regular_file()) continue;
        const std::string rel = fs::relative(entry.path(), content).generic_string();
        const std::string bytes = ReadAll(entry.path());
        if (rel.starts_with("api/") && rel.ends_with(".json")) {
            server.SetJson("/" + rel.substr(0, rel.size() - 5), bytes);
        } else if (rel.starts_with("storage/")) {
            server.SetFile("/" + rel, bytes);
            media[rel.substr(8)] = bytes;
        }
    }
    return media;
}

// The file names of the media the Russian content names (its lists, the games and the
// background) that the app keeps: pictures, thumbnails and sounds; the videos play from the
// server.
std::set<std::string> NamedByTheRussianContent(const fs::path& demo) {
    std::set<std::string> names;
    std::function<void(const engine::Json&)> walk = [&](const engine::Json& j) {
        if (j.is_object()) {
            for (const auto& [key, value] : j.items()) {
                if ((key == "path" || key == "thumbnail") && value.is_string()) {
                    const std::string path = value.get<std::string>();
                    if (!path.ends_with(".mp4")) names.insert(path.substr(path.rfind('/') + 1));
                }
                walk(value);
            }
        } else if (j.is_array()) {
            for (const auto& value : j) walk(value);
        }
    };
    std::vector<fs::path> lists = {demo / "api/game.json", demo / "api/background-image.json"};
    for (const auto& entry : fs::directory_iterator(demo / "api/ru")) lists.push_back(entry.path());
    for (const auto& list : lists) walk(engine::Json::parse(ReadAll(list)));
    return names;
}

struct Tidy {
    fs::path Dir;
    ~Tidy() {
        std::error_code error;
        fs::remove_all(Dir, error);
    }
};

TEST(FullDiskRunTest, WhatIsWholeOnAFullDiskIsKeptListedAndNeverFetchedAgain) {
    const fs::path dir = FreshDir("full-disk");
    Tidy tidy{dir};
    const fs::path data = dir / "data", storage = data / "storage";
    // Room for the preferences, the log and about half the demo's pictures and sounds.
    SmallDisk disk(data, 1 << 20);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    FakeContentServer server;
    const auto media = ServeFolder(server, fs::path(ZAVIKOM_SOURCE_DIR) / "demo");

    // Name on disk to server path.
    std::map<std::string, std::string> paths;
    for (const auto& [path, bytes] : media) paths[path.substr(path.rfind('/') + 1)] = path;
    auto wholeOnDisk = [&] {
        std::set<std::string> names;
        if (!fs::exists(storage)) return names;
        for (const auto& entry : fs::directory_iterator(storage)) {
            const std::string name = entry.path().filename().string();
            if (paths.contains(name) && ReadAll(entry.path()) == media.at(paths.at(name))) names.insert(name);
        }
        return names;
    };
    auto mapped = [&] {
        std::set<std::string> names;
        if (!fs::exists(storage / "fileMap.json")) return names;
        const auto map = MediaMetaInfo::FromJsonText(ReadAll(storage / "fileMap.json"));
        if (map)
            for (const auto& [name, version] : map->FileMap.Entries()) names.insert(name);
        return names;
    };

    struct Start {
        std::string name;
        std::size_t diskBytes;
        std::string script;
        bool fullLine;  // the run says once that the disk is full
    } starts[] = {
        {"the first start fills the disk", 1 << 20, "wait-scene start\nclick RU\nwait-scene menu 60\n", true},
        {"the disk stays full", 1 << 20, "wait-scene menu 60\n", true},
        {"the disk has room again", 16 << 20, "wait-scene menu 60\n", false},
    };
    std::set<std::string> asked;
    for (const auto& start : starts) {
        SCOPED_TRACE(start.name);
        ASSERT_TRUE(disk.Resize(start.diskBytes));
        const std::set<std::string> before = wholeOnDisk();
        std::map<std::string, int> counts;
        for (const auto& [name, path] : paths) counts[name] = server.Count("/storage/" + path);
        auto run = RunApp({"--headless", "--data-dir", data.string(), "--server", server.Base(), "--script", "-"}, start.script);
        ASSERT_EQ(run.ExitCode, 0) << run.Err;

        std::size_t lines = 0;
        for (std::size_t at = 0; (at = run.Err.find("MediaStorage: the disk is full", at)) != std::string::npos; ++at) ++lines;
        EXPECT_EQ(lines, start.fullLine ? 1u : 0u) << run.Err;
        for (const auto& [name, path] : paths) {
            if (server.Count("/storage/" + path) == counts[name]) continue;
            EXPECT_FALSE(before.contains(name)) << name << " was whole on disk, yet fetched again";
            asked.insert(name);
        }
        const std::set<std::string> whole = wholeOnDisk(), listed = mapped();
        EXPECT_FALSE(whole.empty());
        for (const auto& name : listed) EXPECT_TRUE(whole.contains(name)) << name << " is listed, yet not whole on disk";
        for (const auto& entry : fs::directory_iterator(storage)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(whole.contains(name) || name.ends_with(".json")) << name << " is on disk, yet not what the server sent";
        }
        if (!start.fullLine) {
            EXPECT_EQ(listed, whole);
            EXPECT_EQ(listed, asked) << "every file the content names is kept";
            EXPECT_EQ(listed, NamedByTheRussianContent(fs::path(ZAVIKOM_SOURCE_DIR) / "demo"));
        }
    }
}

}  // namespace
