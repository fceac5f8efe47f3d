/*
 * Runs the downloader against servers that send broken lists, undecodable media, troublesome file
 * names or nothing in time, and checks the result in memory, in the log and on disk. A test builds
 * a model, puts it on the fake server or into MediaStorage::Model as the cache, calls Run, and
 * compares. MediaStorage::Model is shared and overwritten by a run, so tests that run repeatedly
 * set it again each time. Saving is a separate step that the tests take themselves before looking
 * at the cache files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "app/content/DataDownloader.h"
#include "app/core/ServerAddress.h"
#include "app/storage/MediaMetaInfo.h"
#include "app/storage/MediaStorage.h"
#include "engine/audio/AudioClip.h"
#include "engine/gfx/Texture.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Storage.h"
#include "engine/testing/Harness.h"
#include "support/DownloaderFixture.h"

// What a broken, hostile or hanging content server can do to a download run: each kind falls
// back to the cache, nothing that does not decode is kept, nothing is written outside the
// storage folder, and the run always ends.

namespace fs = std::filesystem;
using engine::Log;

namespace {

// `count` records of every kind, each naming its own files: one preview, a cover and two photos,
// a cover and a thumbnail, a picture and a sound, and the background.
Kerrow::Model ModelOf(const std::string& tag, int count) {
    // The files come to 8 for each step of count plus one background: 9 for a count of 1 and 25
    // for 3, numbers that tests below rely on. The emplace calls make each list present even when
    // count is 0.
    Kerrow::Model m;
    m.Games.emplace();
    m.Exercises.emplace();
    m.Lifehacks.emplace();
    m.Mats.emplace();
    for (int i = 0; i < count; ++i) {
        // The tag goes into each id and path, so models with different tags share none of them and
        // a comparison shows which one a run used.
        const std::string n = tag + std::to_string(i);
        m.Games->push_back(fake::Game("g" + n, {"games/g" + n + ".png"}));
        m.Exercises->push_back(fake::Exercise("e" + n, {"ex/e" + n + ".png"}, {"ex/e" + n + "-1.png", "ex/e" + n + "-2.png"}));
        m.Lifehacks->push_back(fake::Lifehack("l" + n, {"lh/l" + n + ".png"}, {"lh/l" + n + "-t.jpg"}));
        // Mats have numeric ids, so one is derived from the name. The number may differ between
        // standard libraries; the tests compare models made in the same process and do not depend
        // on it.
        const auto matId = std::int32_t(std::hash<std::string>{}(n) % 1000000);
        m.Mats->push_back(fake::Mat(matId, "mat " + n, {"mats/m" + n + ".png"}, {"mats/m" + n + ".wav"}));
    }
    // The background uses the tag without a number, as in "bg/bc.png" for the tag "c".
    m.Background = fake::Background("bg/b" + tag + ".png");
    return m;
}

struct DataDownloaderHostileTest : DownloaderFixture {
    void Run() {
        // Clearing first makes the line counts in a test cover this run alone, also when it runs
        // in a loop.
        Log::Clear();
        RunDownload("en", 90);
    }

    // The data folder holds the storage folder and the preference store only, and the storage
    // folder only readable cache files: the map, models, and media that are listed in the map
    // and decode.
    void ExpectOnlyWellFormedFiles() {
        // Needs the map on disk, so callers save the map and the model first. A failing ASSERT in
        // here leaves only this helper, and the calling test goes on.
        for (auto& entry : fs::directory_iterator(h.DataDir())) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "storage" || name.starts_with("preferences.")) << name;
        }
        const std::string mapText = ReadAll(Folder() / MediaStorage::FILE_MAP);
        std::optional<MediaMetaInfo> map;
        ASSERT_NO_THROW(map = MediaMetaInfo::FromJsonText(mapText)) << mapText;
        ASSERT_TRUE(map);
        std::set<std::string> listed;
        for (auto& [name, version] : map->FileMap.Entries()) listed.insert(name);
        std::set<std::string> media;
        for (auto& entry : fs::directory_iterator(Folder())) {
            const std::string name = entry.path().filename().string();
            SCOPED_TRACE(name);
            ASSERT_TRUE(entry.is_regular_file());
            const std::string bytes = ReadAll(entry.path());
            if (name == MediaStorage::FILE_MAP) continue;
            if (name == MediaStorage::REFUSED_MAP) {
                EXPECT_NO_THROW(MediaMetaInfo::FromJsonText(bytes));
                continue;
            }
            if (name == "en_model.json" || name == "ru_model.json") {
                // The outer check catches a parser that throws, the inner one a parser that
                // returns nothing.
                EXPECT_NO_THROW(EXPECT_TRUE(Kerrow::ParseRecord<Kerrow::Model>(bytes)));
                continue;
            }
            media.insert(name);
            std::string error;
            const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
            // The extension picks the decoder: .wav goes to the audio one, any other media name to
            // the texture one. A null result means the bytes do not decode.
            const bool decodes = name.ends_with(".wav") ? engine::AudioClip::Decode(data, bytes.size(), error) != nullptr
                                                        : engine::Texture::Decode(data, bytes.size(), error) != nullptr;
            EXPECT_TRUE(decodes) << error;
        }
        // Comparing whole sets catches both directions: a file the map does not list, and an entry
        // whose file is missing.
        EXPECT_EQ(media, listed);
    }
};

TEST_F(DataDownloaderHostileTest, ABrokenListFallsBackToTheCacheForThatKindAlone) {
    const Kerrow::Model cached = ModelOf("c", 1), fresh = ModelOf("f", 1);
    server.Serve(cached);
    server.Serve(fresh);
    // Each holds test looks at two places, the downloader's own data and MediaStorage::Model, so a
    // fallback that updated just one of them would fail.
    struct Kind {
        std::string path, error;
        std::function<bool(const Kerrow::Model&)> holds;  // whether the run took this kind from `model`
    } kinds[] = {
        {"/api/game", "Can't deserialize game data", [&](auto& m) { return dd->GamesData == m.Games && MediaStorage::Model.Games == m.Games; }},
        {"/api/en/lifehack", "Can't deserialize Lifehacks data",
         [&](auto& m) { return dd->Lifehacks == m.Lifehacks && MediaStorage::Model.Lifehacks == m.Lifehacks; }},
        {"/api/en/exercise", "Can't deserialize Exercises data",
         [&](auto& m) { return dd->Exercises == m.Exercises && MediaStorage::Model.Exercises == m.Exercises; }},
        {"/api/en/carpet", "Can't deserialize mats data", [&](auto& m) { return dd->Mats == m.Mats && MediaStorage::Model.Mats == m.Mats; }},
        {"/api/background-image", "Can't deserialize background data",
         [&](auto& m) { return dd->BackgroundImage == m.Background->image->path && MediaStorage::Model.Background == m.Background; }},
    };
    // The 500 carries a valid empty list, so its status alone must cause the fallback. The empty
    // 404 is reported as an error, while an empty body with status 200 is one of the three quiet
    // answers, next to blanks and null.
    struct Answer {
        FakeContentServer::Answer answer;
        bool parseError;  // else the answer means "nothing sent" and the cache is used quietly
    } answers[] = {
        {{500, "[]", "application/json", 0}, true},
        {{404, "", "text/plain", 0}, true},
        {{200, "{[", "application/json", 0}, true},
        {{200, "<html><body>Sign in to the Wi-Fi</body></html>", "text/html", 0}, true},
        {{200, R"("just text")", "application/json", 0}, true},
        {{200, "[5]", "application/json", 0}, true},
        {{200, R"([{"id":{"deep":1}}])", "application/json", 0}, true},
        {{200, R"([{"preview":"p","cover":"c","images":"i","video":"v","audio":"a"}])", "application/json", 0}, true},
        {{200, "", "application/json", 0}, false},
        {{200, " \n", "application/json", 0}, false},
        {{200, "null", "application/json", 0}, false},
    };
    for (auto& kind : kinds) {
        for (auto& a : answers) {
            SCOPED_TRACE(kind.path + " answering " + std::to_string(a.answer.Status) + " " + a.answer.Body);
            // The order matters: Serve restores the lists that the last pass replaced, and Set
            // then spoils one of them. The cache is reset too, because the last run put fresh data
            // into it.
            server.Serve(fresh);
            server.Set(kind.path, a.answer);
            MediaStorage::Model = cached;
            Run();
            EXPECT_TRUE(kind.holds(cached));
            // Exactly one such line in the whole log shows that no other kind failed to parse; the
            // next check ties that line to this kind.
            EXPECT_EQ(LinesContaining("Can't deserialize"), a.parseError ? 1 : 0);
            EXPECT_EQ(h.Logged(kind.error), a.parseError);
            // A request error is expected for the 500 and the 404 alone. The other answers arrived
            // properly and fail, if at all, in parsing.
            EXPECT_EQ(h.Logged("error in request [" + server.Base() + kind.path + ", "), a.answer.Status >= 400);
            // The other four kinds must have taken the fresh data, which shows that the failure
            // stayed with one kind.
            for (auto& other : kinds) {
                if (&other == &kind) continue;
                EXPECT_TRUE(other.holds(fresh)) << other.path;
            }
        }
    }

    // An empty list is an answer: it replaces the cached one, and the kind has nothing to show.
    for (auto& kind : kinds) {
        // The background is a single record, not a list, so an empty list is no valid answer for
        // it.
        if (kind.path == "/api/background-image") continue;
        SCOPED_TRACE(kind.path);
        server.Serve(fresh);
        server.SetJson(kind.path, "[]");
        MediaStorage::Model = cached;
        Run();
        // These lists are present but empty, which differs from absent ones: the comparison fails
        // if the run left the field unset or kept the cache.
        Kerrow::Model none;
        none.Games = std::vector<Kerrow::Game>{};
        none.Exercises = std::vector<Kerrow::Exercise>{};
        none.Lifehacks = std::vector<Kerrow::Lifehack>{};
        none.Mats = std::vector<Kerrow::Mat>{};
        EXPECT_TRUE(kind.holds(none));
        EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
    }
}

TEST_F(DataDownloaderHostileTest, MediaThatDoNotDecodeOrHaveUnsafeNamesAreNeverKept) {
    // Cache files the run must leave alone until they are saved.
    MediaStorage::Model = ModelOf("old", 1);
    MediaStorage::SaveModel("en");
    MediaStorage::SaveFileMap();
    // The exact texts are kept so that the files can be compared byte for byte after the run.
    const std::string oldModel = ReadAll(Folder() / "en_model.json"), oldMap = ReadAll(Folder() / MediaStorage::FILE_MAP);

    const std::string png = PngBytes(6, 6), wav = WavBytes();
    using Answer = FakeContentServer::Answer;
    // The first six pictures have acceptable names but bad or missing content, so they are
    // requested and then rejected. The other nine would get a good PNG, so only the name can be
    // the reason they are turned down, and they must not be requested. The name with a NUL is
    // built with its length of 13, as the text would otherwise end at the NUL.
    struct Bad {
        std::string path;
        std::optional<Answer> answer;  // none: the server has no such file
        bool requested;
    } pictures[] = {
        {"pics/page.png", Answer{200, "<html>Sign in to the Wi-Fi</html>", "text/html", 0}, true},
        {"pics/cut.png", Answer{200, png.substr(0, png.size() / 2), "image/png", 0}, true},
        {"pics/empty.png", Answer{200, "", "image/png", 0}, true},
        {"pics/sound.png", Answer{200, wav, "audio/wav", 0}, true},
        {"pics/gone.png", std::nullopt, true},
        {"pics/broken.jpg", Answer{500, png, "image/jpeg", 0}, true},
        {"pics/a\\b.png", Answer{200, png, "image/png", 0}, false},
        {"cache/fileMap.json", Answer{200, png, "image/png", 0}, false},
        {"cache/en_model.json", Answer{200, png, "image/png", 0}, false},
        {"cache/ru_model.json", Answer{200, png, "image/png", 0}, false},
        {"pics/", Answer{200, png, "image/png", 0}, false},
        {"pics/..", Answer{200, png, "image/png", 0}, false},
        {"pics/bell\x07.png", Answer{200, png, "image/png", 0}, false},
        {std::string("pics/nul\0.png", 13), Answer{200, png, "image/png", 0}, false},
        {"pics/.partial-1.png", Answer{200, png, "image/png", 0}, false},
    }, sounds[] = {
        {"snd/page.wav", Answer{200, "<html>Sign in</html>", "text/html", 0}, true},
        {"snd/picture.wav", Answer{200, png, "audio/wav", 0}, true},
        {"snd/cut.wav", Answer{200, wav.substr(0, 30), "audio/wav", 0}, true},
    };

    Kerrow::Model m;
    m.Exercises.emplace();
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        // Each bad picture belongs to its own exercise, b0 to b14, so log lines and lookup entries
        // can be matched to it by index.
        m.Exercises->push_back(fake::Exercise("b" + std::to_string(i), {pictures[i].path}, {}));
        if (pictures[i].answer) server.Set("/storage/" + pictures[i].path, *pictures[i].answer);
    }
    // A path that climbs out of the server's storage root is never asked for: the client would
    // collapse it into a path outside "/storage/".
    m.Exercises->push_back(fake::Exercise("climb", {"../../evil.png"}, {}));
    // A single dot would be collapsed as well, so this path counts as unsafe although it stays
    // within the folder.
    m.Exercises->push_back(fake::Exercise("here", {"pics/./here.png"}, {}));
    // The control case: good files listed among the bad ones must still be fetched and kept.
    m.Exercises->push_back(fake::Exercise("ok", {"pics/ok.png"}, {"pics/ok-1.png"}));
    m.Mats.emplace();
    for (std::size_t i = 0; i < std::size(sounds); ++i) {
        m.Mats->push_back(fake::Mat(int(i), "mat " + std::to_string(i), {"mats/" + std::to_string(i) + ".png"}, {sounds[i].path}));
        server.Set("/storage/" + sounds[i].path, *sounds[i].answer);
    }
    m.Games = std::vector<Kerrow::Game>{};
    m.Lifehacks = std::vector<Kerrow::Lifehack>{};
    m.Background = fake::Background("bg/back.png");
    server.ServeModel(m);
    for (auto path : {"pics/ok.png", "pics/ok-1.png", "mats/0.png", "mats/1.png", "mats/2.png", "bg/back.png"})
        server.SetFile("/storage/" + std::string(path), png, "image/png");
    // A picture waits at each address that a collapsed path could reach, so a request that climbs
    // out would succeed and show up below instead of ending in a 404.
    for (auto path : {"/storage/../../evil.png", "/evil.png", "/storage/evil.png"}) server.SetFile(path, png, "image/png");
    // Two levels up from the storage folder is the parent of the data folder. The file must not be
    // there beforehand, or the check after the run would prove nothing.
    const fs::path outside = h.DataDir().parent_path() / "evil.png";
    ASSERT_FALSE(fs::exists(outside));

    Run();

    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        auto& bad = pictures[i];
        SCOPED_TRACE(bad.path);
        EXPECT_EQ(server.Count("/storage/" + bad.path), bad.requested ? 1 : 0);
        // One failure is logged for each picture, also for those that were not requested. The " :
        // " after the number keeps b1 from matching b10 to b14.
        EXPECT_EQ(LinesContaining("exercisesb" + std::to_string(i) + " : "), 1) << "a failed fetch";
        EXPECT_FALSE(MediaStorage::FileExists(bad.path));
        EXPECT_EQ(MediaStorage::FileVersion(bad.path), std::nullopt) << "not in the map";
        EXPECT_EQ(dd->ExToIcon.at("b" + std::to_string(i)), bad.path) << "the lookup entry stays";
    }
    for (std::size_t i = 0; i < std::size(sounds); ++i) {
        SCOPED_TRACE(sounds[i].path);
        // The names of the sounds are fine, so each is requested once and fails on its content.
        EXPECT_EQ(server.Count("/storage/" + sounds[i].path), 1);
        EXPECT_FALSE(MediaStorage::FileExists(sounds[i].path));
        EXPECT_EQ(MediaStorage::GetAudio(sounds[i].path), nullptr);
        EXPECT_EQ(dd->MatToAudio.at(int(i)), sounds[i].path);
    }
    // Nine pictures have refused names, but "pics/.." is reported as an unsafe path instead, which
    // leaves eight.
    EXPECT_EQ(LinesContaining("MediaStorage: unsafe file name"), 8);
    // b11 is "pics/..", the twelfth picture counted from 0; a new entry placed before it in the
    // table would shift this number.
    for (auto climb : {"exercisesclimb : unsafe path \"../../evil.png\"", "exercisesb11 : unsafe path \"pics/..\"",
                       "exerciseshere : unsafe path \"pics/./here.png\""})
        EXPECT_EQ(LinesContaining(climb), 1) << climb;
    for (auto& target : server.Targets()) EXPECT_TRUE(target.starts_with("/api/") || target.starts_with("/storage/")) << target;
    EXPECT_EQ(server.CountUnder("/storage/../"), 0);
    EXPECT_EQ(server.Count("/evil.png"), 0);
    // The run alone must not have rewritten the saved files; that happens in the explicit saves
    // further down.
    EXPECT_EQ(ReadAll(Folder() / "en_model.json"), oldModel);
    EXPECT_EQ(ReadAll(Folder() / MediaStorage::FILE_MAP), oldMap);
    EXPECT_TRUE(MediaStorage::FileExists("pics/ok-1.png"));
    EXPECT_EQ(dd->ExToPhotos.at("ok"), (std::vector<Kerrow::Text>{"pics/ok-1.png"}));
    // A failed file counts as dealt with, so the run is complete even though many were rejected.
    EXPECT_TRUE(dd->AllDownloaded());

    // Saving now shows what the run would leave for the next start: the map and the model replace
    // the old ones, and a rejected file would appear in the list below.
    MediaStorage::SaveFileMap();
    MediaStorage::SaveModel("en");
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_FALSE(fs::exists(h.DataDir() / "evil.png"));
    std::set<std::string> media;
    for (auto& entry : fs::directory_iterator(Folder())) media.insert(entry.path().filename().string());
    // The map, the model and the six good pictures, nothing else; the old model's files were never
    // on disk.
    EXPECT_EQ(media, (std::set<std::string>{"fileMap.json", "en_model.json", "ok.png", "ok-1.png", "0.png", "1.png", "2.png",
                                            "back.png"}));
    ExpectOnlyWellFormedFiles();
}

TEST_F(DataDownloaderHostileTest, NamesTooLongForAFolderAreNeitherFetchedNorListed) {
    const std::string png = PngBytes(4, 4);
    const std::string fits = "pics/" + std::string(251, 'f') + ".png";      // a name of 255 bytes
    const std::string tooLong = "pics/" + std::string(252, 'l') + ".png";   // 256 bytes
    std::string cyrillic = "pics/";                                         // 134 letters, 264 bytes
    // Each letter takes two bytes in UTF-8, so 130 of them and ".png" make 264 bytes. Counted in
    // letters the name would fit, so this shows that the limit is measured in bytes.
    for (int i = 0; i < 130; ++i) cyrillic += "я";
    cyrillic += ".png";
    Kerrow::Model m;
    // One name stands as the preview and the other as a photo, so both uses of a path are covered.
    m.Exercises = std::vector<Kerrow::Exercise>{fake::Exercise("fits", {fits}, {}), fake::Exercise("long", {tooLong}, {cyrillic})};
    m.Games = std::vector<Kerrow::Game>{};
    m.Lifehacks = std::vector<Kerrow::Lifehack>{};
    m.Mats = std::vector<Kerrow::Mat>{};
    m.Background = fake::Background("bg/back.png");
    server.ServeModel(m);
    // The long names are served as well, so a count of 0 below means that the downloader did not
    // ask.
    for (const std::string& path : {fits, tooLong, cyrillic, std::string("bg/back.png")}) server.SetFile("/storage/" + path, png, "image/png");

    Run();

    EXPECT_EQ(server.Count("/storage/" + fits), 1);
    EXPECT_TRUE(MediaStorage::FileExists(fits));
    for (const std::string& path : {tooLong, cyrillic}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(server.Count("/storage/" + path), 0) << "a file that could never be written is not fetched";
        EXPECT_FALSE(MediaStorage::FileExists(path));
        EXPECT_EQ(MediaStorage::FileVersion(path), std::nullopt) << "not in the map";
    }
    EXPECT_EQ(LinesContaining("MediaStorage: unsafe file name"), 2);
    // The names are turned down before fetching, not by a write that fails afterwards.
    EXPECT_EQ(LinesContaining("not saved"), 0);
    EXPECT_EQ(dd->ExToIcon.at("long"), tooLong) << "the lookup entry stays";
    EXPECT_TRUE(dd->AllDownloaded());

    MediaStorage::SaveFileMap();
    MediaStorage::SaveModel("en");
    ExpectOnlyWellFormedFiles();
}

TEST_F(DataDownloaderHostileTest, AServerThatNeverAnswersCostsOneStalledRequestARun) {
    // Short limits keep the test quick, as each run has to wait for one of them to expire.
    engine::Http::Settings().StallSeconds = 1;
    engine::Http::Settings().ConnectTimeoutSeconds = 1;
    SilentServer silent;
    const Kerrow::Model cached = ModelOf("c", 3);  // 25 files, none of them on disk
    dd->server = silent.Base();
    // The second run shows that the failed check is not remembered: it connects once more, so the
    // total equals the number of the run.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        MediaStorage::Model = cached;
        Run();
        EXPECT_EQ(silent.Connections(), run) << "one connection check per run, and nothing after it";
        EXPECT_FALSE(DataDownloader::InternetConnection);
        const std::string prefix = "NO INTERNET! error in request [" + silent.Base() + "/api/languages, ";
        std::string error;
        // Cuts the error's own text out of the check's line, without the prefix and the closing
        // character, so that it can be looked for in the files' lines.
        for (auto& line : h.LogLines())
            if (line.starts_with(prefix)) error = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        // An empty text would be found in each line of the log and make the count below
        // meaningless.
        ASSERT_FALSE(error.empty());
        // The check's two lines, the five kinds' parse errors, and each of the 25 files failing
        // at once with the check's error.
        EXPECT_EQ(h.Errors().size(), 2u + 5u + 25u);
        // Only one of the check's two lines holds this text, so 26 lines match while the errors
        // number 32.
        EXPECT_EQ(LinesContaining(error), 1 + 25) << error;
        // The cached data is still in place for the app, even though none of its files could be
        // fetched.
        EXPECT_EQ(dd->GamesData, cached.Games);
        EXPECT_EQ(dd->ExToPhotos.size(), 3u);
        EXPECT_EQ(dd->MatToAudio.size(), 3u);
        EXPECT_EQ(dd->BackgroundImage, "bg/bc.png");
    }
}

TEST_F(DataDownloaderHostileTest, AMediaFileThatStallsCostsItselfAlone) {
    // Each file runs into its own time limit; the server still answers, so every other file is
    // still asked for, and the next start tries them all again.
    engine::Http::Settings().RequestSeconds = 1;
    const Kerrow::Model m = ModelOf("s", 1);  // 9 files
    server.Serve(m);
    // The delay covers the media alone and is far beyond the one-second limit, so the lists arrive
    // and each file times out.
    server.Delay("/storage/", 60);
    Run();
    // Unlike the silent server above, a file that times out must not count as a lost connection,
    // or the remaining files would be given up.
    EXPECT_TRUE(DataDownloader::InternetConnection);
    EXPECT_EQ(dd->GamesData, m.Games);
    EXPECT_EQ(dd->ExToIcon.size(), 1u);
    EXPECT_EQ(dd->ExToPhotos.at("es0").size(), 2u);
    EXPECT_EQ(dd->MatToAudio.size(), 1u);
    // One game preview, three exercise pictures, two for the lifehack, two for the mat and the
    // background make nine.
    EXPECT_EQ(server.CountUnder("/storage/"), 9) << "every file asked for once";
    EXPECT_EQ(h.Errors().size(), 9u) << "every file is reported as a failed fetch";
    // At least one line for each kind, because several kinds have more than one file; the exact
    // total is checked above.
    for (auto message : {"Games gs0 : ", "Lifehacks: ls0 : ", "exerciseses0 : ", "Mats: ", "Background : "})
        EXPECT_GE(LinesContaining(message), 1) << message;
    // The folder must be empty: each entry found is reported by its path as a failure of its own.
    for (auto& entry : fs::directory_iterator(Folder())) ADD_FAILURE() << entry.path();
}

}  // namespace
