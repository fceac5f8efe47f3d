// The committed demo content, read the way the app reads it: every list has the server's record
// members, and every file a record names is served.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "server/ContentServer.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Up from this source file: `tests/server`, `tests`, then the project's root. The path is fixed
// when compiling, so the source tree has to be there when the test runs.
const fs::path DEMO = fs::path(__FILE__).parent_path().parent_path().parent_path() / "demo";

// A missing or broken file makes the parse throw, which GoogleTest reports as a failure of the
// test.
json Load(const std::string& name) {
    std::ifstream in(DEMO / "api" / (name + ".json"));
    return json::parse(in);
}

std::set<std::string> Keys(const json& object) {
    std::set<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.insert(key);
    return keys;
}

// Keeps letters, digits, `-_.~` and the slashes between folders; a space becomes `%20` and `ё` the
// two bytes `%D1%91`. The loop variable has to be unsigned: with a negative char isalnum is
// undefined and `c >> 4` would index outside HEX.
std::string PercentEncoded(const std::string& path) {
    static const char* HEX = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

// The paths of every file reference in `records`, checking each reference's own members; `single`
// lists must hold exactly one reference.
void CollectFiles(const json& records, const std::set<std::string>& single, std::vector<std::string>& paths) {
    const std::set<std::string> FILE_REF = {"id", "path", "pivot"};
    const std::set<std::string> VIDEO = {"id", "path", "thumbnail", "pivot"};
    const std::set<std::string> PIVOT = {"lifehack_id", "file_id"};
    for (const auto& record : records) {
        for (const auto& [key, value] : record.items()) {
            // References come in arrays, except that `image` may hold one object by itself;
            // wrapping it in an array lets one loop read both. Plain members such as `name` are
            // skipped.
            if (!value.is_array() && key != "image") continue;
            const json refs = value.is_array() ? value : json::array({value});
            // `single` changes with the list: `images` is counted for mats but holds several
            // pictures for exercises.
            if (single.count(key)) {
                EXPECT_EQ(refs.size(), 1u) << key << " of " << record["id"];
            }
            for (const auto& ref : refs) {
                EXPECT_EQ(Keys(ref), key == "video" ? VIDEO : FILE_REF) << key << " of " << record["id"];
                EXPECT_EQ(Keys(ref["pivot"]), PIVOT);
                EXPECT_TRUE(ref["pivot"]["lifehack_id"].is_string() && ref["pivot"]["file_id"].is_string());
                paths.push_back(ref["path"]);
                // A video brings a second file, its thumbnail, which must be served as well.
                if (key == "video") paths.push_back(ref["thumbnail"]);
            }
        }
    }
}

TEST(DemoContent, ListsHaveTheServersRecordMembers) {
    struct Case {
        std::string File;
        std::set<std::string> Members;
    };
    // Compared as whole sets, so a missing member and an extra one both fail.
    const std::set<std::string> GAME = {"id", "ru_name", "created_at", "updated_at", "is_active", "preview"};
    const std::set<std::string> EXERCISE = {"id", "name", "cover", "images", "description", "need", "created_at", "updated_at"};
    const std::set<std::string> LIFEHACK = {"id", "name", "cover", "video", "version", "created_at", "updated_at"};
    const std::set<std::string> MAT = {"id", "name", "description", "weight", "created_at", "updated_at", "images", "audio"};
    const std::vector<Case> cases = {
        {"game", GAME},           {"en/exercise", EXERCISE}, {"ru/exercise", EXERCISE}, {"en/lifehack", LIFEHACK},
        {"ru/lifehack", LIFEHACK}, {"en/carpet", MAT},         {"ru/carpet", MAT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        const auto list = Load(c.File);
        ASSERT_TRUE(list.is_array());
        std::set<std::string> ids;
        for (const auto& record : list) {
            EXPECT_EQ(Keys(record), c.Members) << record.dump().substr(0, 80);
            // dump keeps the type in the text, so a number 1 and a string "1" count as two ids.
            EXPECT_TRUE(ids.insert(record["id"].dump()).second) << "id " << record["id"] << " twice";
            EXPECT_TRUE(record["updated_at"].is_string());
            if (c.File.ends_with("carpet")) {
                EXPECT_TRUE(record["id"].is_number_integer());
            }
            if (c.File.ends_with("exercise")) {
                EXPECT_GE(record["images"].size(), 3u);
                EXPECT_LE(record["images"].size(), 5u);
            }
        }
    }
    const auto background = Load("background-image");
    EXPECT_EQ(Keys(background), (std::set<std::string>{"id", "file_id", "created_at", "updated_at", "image"}));

    // the two games the app has scenes for are on, and one more game is switched off
    std::map<std::string, bool> active;
    for (const auto& game : Load("game")) active[game["ru_name"]] = game["is_active"];
    // A name missing from the list reads as false through operator[], so it fails here, and it is
    // added to the map as a game that is off, which the count below includes.
    EXPECT_TRUE(active["Сундучок"]);
    EXPECT_TRUE(active["Лесная тропинка"]);
    EXPECT_EQ(std::count_if(active.begin(), active.end(), [](const auto& g) { return !g.second; }), 1);
}

TEST(DemoContent, EveryNamedFileIsServedAndCachesUnderItsOwnName) {
    const std::set<std::string> SINGLE = {"preview", "cover", "video", "audio"};
    std::vector<std::string> paths;
    for (const auto& name : {"game", "en/exercise", "ru/exercise", "en/lifehack", "ru/lifehack"}) {
        CollectFiles(Load(name), SINGLE, paths);
    }
    for (const auto& name : {"en/carpet", "ru/carpet"}) {
        auto single = SINGLE;
        single.insert("images");  // a mat has one picture
        CollectFiles(Load(name), single, paths);
    }
    // This file holds one object, so it is wrapped to look like a list of one record.
    CollectFiles(json::array({Load("background-image")}), {}, paths);

    // The app keeps media by the last part of the path, so two files must not share one.
    std::map<std::string, std::string> byName;
    for (const auto& path : paths) {
        const auto name = fs::path(path).filename().string();
        // emplace keeps the first path for a name. The same path again, as when both languages use
        // one file, passes; another path with the same last part, `a/x.png` after `b/x.png`,
        // fails.
        auto [at, added] = byName.emplace(name, path);
        EXPECT_EQ(at->second, path) << "two files cache as " << name;
    }
    // The demo must hold at least one path with a space and one with bytes beyond ASCII, otherwise
    // the requests below would not exercise these escapes of PercentEncoded.
    EXPECT_TRUE(std::any_of(paths.begin(), paths.end(), [](const auto& p) { return p.find(' ') != std::string::npos; }));
    EXPECT_TRUE(std::any_of(paths.begin(), paths.end(), [](const auto& p) {
        return std::any_of(p.begin(), p.end(), [](unsigned char c) { return c >= 0x80; });
    }));

    server::ContentServer server(DEMO, [](std::string_view) {});
    httplib::Client client("127.0.0.1", server.Start("127.0.0.1", 0));
    client.set_url_encode(false);
    client.set_keep_alive(true);
    const std::map<std::string, std::string> TYPES = {
        {".png", "image/png"}, {".jpg", "image/jpeg"}, {".ogg", "audio/ogg"}, {".wav", "audio/wav"}, {".mp4", "video/mp4"}};
    // byName holds each file once, however many records name it. Sizes are compared, not bytes.
    for (const auto& [name, path] : byName) {
        SCOPED_TRACE(path);
        auto res = client.Get("/storage/" + PercentEncoded(path));
        ASSERT_TRUE(res) << httplib::to_string(res.error());
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(res->body.size(), fs::file_size(DEMO / "storage" / fs::path(path)));
        const auto type = TYPES.find(fs::path(path).extension().string());
        // Must stop here on an unknown extension, because the next line reads `type->second`.
        ASSERT_NE(type, TYPES.end()) << "an extension the app does not load";
        EXPECT_EQ(res->get_header_value("Content-Type"), type->second);
    }
}

}  // namespace
