/*
 * Checks content download runs against a local test server, following each one through to what the
 * player would have afterwards. A test builds a Kerrow::Model, hands it to Serve, calls Run or
 * Visit, then compares the tables in dd, the files and model held by MediaStorage, the log and the
 * server's request counts. Run performs the download alone, while Visit surrounds it with loading
 * and saving the cache, so only Visit carries the file map from one pass to the next through disk.
 * Request counts keep growing within a test, and so does the log until Log::Clear, so tests with
 * several runs compare against running totals or clear the log first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <type_traits>

#include "app/content/DataDownloader.h"
#include "app/core/GameData.h"
#include "app/core/ServerAddress.h"
#include "app/storage/MediaStorage.h"
#include "engine/gfx/PictureBudget.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Storage.h"
#include "engine/testing/Harness.h"
#include "support/DownloaderFixture.h"

namespace fs = std::filesystem;
using engine::Log;

namespace {

// TEST_F builds a new fixture object for each test, but MediaStorage::Model and
// DataDownloader::InternetConnection are static and do not belong to that object. Tests that
// depend on their starting value set it themselves.
struct DataDownloaderTest : DownloaderFixture {
    void Run(const std::string& lang = "en") { RunDownload(lang, 60); }
    // What the download screen does at every visit: the cache first, then the run, then the
    // cache files.
    void Visit(const std::string& lang = "en") {
        MediaStorage::LoadFileMap();
        MediaStorage::LoadModel(lang);
        auto media = dd->StartTask(MediaStorage::LoadMedia());
        // A failed ASSERT returns from Visit only, not from the test that called it: the run and
        // both saves are then skipped and the caller's later expectations still execute. The media
        // has to finish loading before Run, which decides what to fetch from what is already
        // present.
        ASSERT_TRUE(h.StepUntil([&] { return media.IsDone(); }, 30));
        Run(lang);
        MediaStorage::SaveFileMap();
        MediaStorage::SaveModel(lang);
    }
    void Serve(const Kerrow::Model& model, const std::string& lang = "en") { server.Serve(model, lang); }
};

// One record of every kind with one picture or sound each (eight files); `tag` keeps ids and
// file names apart.
Kerrow::Model SmallModel(const std::string& tag, const std::string& version = "v1") {
    Kerrow::Model m;
    m.Games = std::vector{fake::Game("g" + tag, {"games/g" + tag + ".png"}, version)};
    m.Exercises = std::vector{fake::Exercise("e" + tag, {"ex/e" + tag + ".png"}, {"ex/e" + tag + "-1.png"}, version)};
    m.Lifehacks = std::vector{fake::Lifehack("l" + tag, {"lh/l" + tag + ".png"}, {"lh/l" + tag + "-t.png"}, version)};
    // The tag doubles as the mat's integer id, so it has to be numeric: "1" gives mat 1 with
    // mats/m1.png and mats/m1.wav, while a tag such as "a" would make std::stoi throw.
    m.Mats = std::vector{fake::Mat(std::stoi(tag), "mat " + tag, {"mats/m" + tag + ".png"}, {"mats/m" + tag + ".wav"}, version)};
    m.Background = fake::Background("bg/b" + tag + ".png", version);
    return m;
}

using Paths = std::vector<Kerrow::Text>;

TEST_F(DataDownloaderTest, ARunFetchesWhatIsMissingAndFillsTheLookupTables) {
    Kerrow::Model m;
    // An icon list is accepted only when it holds exactly one path. g2 has two and g3 has none, so
    // neither gets an entry in GmToIcon and each logs one "Strange data" line, which is why two
    // are expected below.
    m.Games = std::vector{fake::Game("g1", {"games/chest.png"}, "gv"), fake::Game("g2", {"games/a.png", "games/b.png"}, "gv"),
                          fake::Game("g3", {}, "gv")};
    m.Lifehacks = std::vector{fake::Lifehack("l1", {"lh/l1.png"}, {"lh/thumb 1.png"}, "lv"),
                              fake::Lifehack("l2", {}, {"lh/кадр.jpg"}, "lv"), fake::Lifehack("l3", {"lh/l3.png"}, {}, "lv")};
    // Photos may be many, unlike icons. e3 pairs a rejected icon list with a usable photo list,
    // showing that one bad list does not drop the rest of the record; its photo also shares the
    // name p3.png with one of e1's.
    m.Exercises = std::vector{fake::Exercise("e1", {"ex/e1.png"}, {"ex/p1.png", "ex/p2.png", "ex/p3.png"}, "ev"),
                              fake::Exercise("e2", {"ex/gone.png"}, {}, "ev"),
                              fake::Exercise("e3", {"ex/c1.png", "ex/c2.png"}, {"photos/p3.png"}, "ev")};
    m.Mats = std::vector{fake::Mat(1, "Ёжик", {"mats/1.png"}, {"mats/1.wav"}, "mv"), fake::Mat(2, "Коврик", {"mats/2.png"}, {}, "mv")};
    m.Background = fake::Background("bg/back.jpg", "bv");
    Serve(m);
    // e2's icon is still listed in the model but its fetch fails with 404, which separates "has a
    // table entry" from "has a file".
    server.Set("/storage/ex/gone.png", {404, "no such file", "text/plain", 0});

    Run();

    EXPECT_TRUE(DataDownloader::InternetConnection);
    EXPECT_EQ(dd->GamesData, m.Games);
    EXPECT_EQ(dd->Lifehacks, m.Lifehacks);
    EXPECT_EQ(dd->Exercises, m.Exercises);
    EXPECT_EQ(dd->Mats, m.Mats);
    EXPECT_EQ(MediaStorage::Model, m) << "what came from the server replaces the cached model";

    using StrMap = std::map<std::string, Kerrow::Text>;
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments; a single-element list without commas can do without them.
    EXPECT_EQ(dd->GmToIcon, (StrMap{{"g1", "games/chest.png"}}));
    EXPECT_EQ(dd->LhToIcon, (StrMap{{"l1", "lh/l1.png"}, {"l3", "lh/l3.png"}}));
    EXPECT_EQ(dd->LhToCover, (StrMap{{"l1", "lh/thumb 1.png"}, {"l2", "lh/кадр.jpg"}}));
    EXPECT_EQ(dd->ExToIcon, (StrMap{{"e1", "ex/e1.png"}, {"e2", "ex/gone.png"}})) << "a failed fetch keeps its entry";
    EXPECT_EQ(dd->ExToPhotos, (std::map<std::string, Paths>{{"e1", {"ex/p1.png", "ex/p2.png", "ex/p3.png"}}, {"e3", {"photos/p3.png"}}}));
    EXPECT_EQ(dd->MatToIcon, (std::map<std::int32_t, Kerrow::Text>{{1, "mats/1.png"}, {2, "mats/2.png"}}));
    EXPECT_EQ(dd->MatToAudio, (std::map<std::int32_t, Kerrow::Text>{{1, "mats/1.wav"}}));
    EXPECT_EQ(dd->BackgroundImage, "bg/back.jpg");
    EXPECT_EQ(dd->GameScenes, (std::map<std::string, std::string>{{"Сундучок", "TestGame"}, {"Лесная тропинка", "Game2"}}));

    for (auto message : {"Games: Strange data in icon", "Lifehacks: Strange data in icon", "Lifehacks: Strange data in cover",
                         "exercises:e3 Strange data in icon", "Mats Коврик: Strange data in audio", "Finished Games",
                         "Finished Lifehacks", "Finished exercises", "Finished Mats", "Finished background"})
        EXPECT_TRUE(h.Logged(message)) << message;
    EXPECT_EQ(LinesContaining("Games: Strange data in icon"), 2);
    EXPECT_EQ(LinesContaining("exercisese2 : "), 1);

    // Every file is asked for once, by its percent-encoded path, and kept under its own name
    // with the version of the record it belongs to.
    struct File {
        std::string path, name, version;
        int width;  // 0 for the sound
    } files[] = {
        {"games/chest.png", "chest.png", "gv", 4}, {"lh/l1.png", "l1.png", "lv", 4},    {"lh/thumb 1.png", "thumb 1.png", "lv", 4},
        {"lh/кадр.jpg", "кадр.jpg", "lv", 5},      {"lh/l3.png", "l3.png", "lv", 4},    {"ex/e1.png", "e1.png", "ev", 4},
        {"ex/p1.png", "p1.png", "ev", 4},          {"ex/p2.png", "p2.png", "ev", 4},    {"ex/p3.png", "p3.png", "ev", 4},
        {"mats/1.png", "1.png", "mv", 4},          {"mats/1.wav", "1.wav", "mv", 0},    {"mats/2.png", "2.png", "mv", 4},
        {"bg/back.jpg", "back.jpg", "bv", 5},
    };
    // Files are stored flat under their last path component, so this set is what the folder should
    // contain: thirteen names for thirteen paths. The comparison at the end also catches
    // leftovers, such as the icons of g2, which must not be downloaded.
    std::set<std::string> names;
    for (auto& f : files) {
        SCOPED_TRACE(f.path);
        names.insert(f.name);
        EXPECT_EQ(server.Count("/storage/" + f.path), 1);
        EXPECT_TRUE(MediaStorage::FileExists(f.path));
        EXPECT_EQ(MediaStorage::FileVersion(f.path), f.version);
        EXPECT_EQ(ReadAll(Folder() / f.name), MediaFor(f.path)) << "the bytes as downloaded";
        if (f.width) {
            EXPECT_EQ(MediaStorage::GetImage(f.path)->Width(), f.width);
            EXPECT_EQ(MediaStorage::GetImage(f.path)->Wrap, engine::WrapMode::Clamp);
        } else {
            EXPECT_NE(MediaStorage::GetAudio(f.path), nullptr);
        }
    }
    // Presence is judged by file name without the directory. ex/p3.png and photos/p3.png therefore
    // share one stored file, although ExToPhotos keeps the full path of each.
    EXPECT_EQ(server.Count("/storage/photos/p3.png"), 0) << "p3.png was already fetched for e1";
    EXPECT_EQ(server.Count("/storage/ex/gone.png"), 1);
    EXPECT_FALSE(MediaStorage::FileExists("ex/gone.png"));
    // A file that failed to download yields the same image as a path nobody ever mentioned, so
    // callers get one common result for both.
    EXPECT_EQ(MediaStorage::GetImage("ex/gone.png"), MediaStorage::GetImage("nothing.png"));
    // Count matches decoded paths, as the loop above shows with "thumb 1.png", so the encoding has
    // to be checked on the raw targets: a space becomes %20 and each UTF-8 byte of the Cyrillic
    // name its own escape.
    const auto targets = server.Targets();
    for (auto encoded : {"/storage/lh/thumb%201.png", "/storage/lh/%D0%BA%D0%B0%D0%B4%D1%80.jpg"})
        EXPECT_NE(std::find(targets.begin(), targets.end(), encoded), targets.end()) << encoded;
    // Games and the background have no language in their path, while the other three lists do.
    for (auto api : {"/api/languages", "/api/game", "/api/en/lifehack", "/api/en/exercise", "/api/en/carpet", "/api/background-image"})
        EXPECT_EQ(server.Count(api), 1) << api;

    std::set<std::string> onDisk;
    for (auto& entry : fs::directory_iterator(Folder())) onDisk.insert(entry.path().filename().string());
    EXPECT_EQ(onDisk, names);
}

// Any language other than Russian falls back to "en". Both languages are served the same model, so
// the mats check holds whichever one was requested.
TEST_F(DataDownloaderTest, OnlyRuOrEnIsEverSent) {
    const Kerrow::Model m = SmallModel("1");
    Serve(m, "en");
    Serve(m, "ru");
    struct Case {
        int language;
        std::string code;
    } cases[] = {{engine::SystemLanguage::English, "en"}, {engine::SystemLanguage::Russian, "ru"}, {0, "en"}, {42, "en"}};
    std::map<std::string, int> expected;
    for (auto& c : cases) {
        SCOPED_TRACE(c.language);
        GameData::SetLanguage(c.language);
        ASSERT_EQ(DataDownloader::CurrentLanguage(), c.code);
        Run(DataDownloader::CurrentLanguage());
        // The totals accumulate because the server keeps its counts: the four cases leave each
        // "en" list at 3 and each "ru" list at 1. All earlier entries are compared again every
        // time, so a Russian run that also requested an English list would fail.
        for (auto kind : {"/lifehack", "/exercise", "/carpet"}) ++expected["/api/" + c.code + kind];
        for (auto& [path, count] : expected) EXPECT_EQ(server.Count(path), count) << path;
        EXPECT_EQ(dd->Mats, m.Mats);
    }
    for (auto& target : server.Targets()) {
        if (!target.starts_with("/api/")) continue;
        const bool known = target == "/api/languages" || target == "/api/game" || target == "/api/background-image" ||
                           target.starts_with("/api/en/") || target.starts_with("/api/ru/");
        EXPECT_TRUE(known) << target;
    }
}

// Covers two ways of being offline: a server that answers with an error status and one that cannot
// be reached. Both must use the cached lists, but only the first still sends requests for missing
// files.
TEST_F(DataDownloaderTest, WithoutAConnectionEveryKindComesFromTheCache) {
    // The cached model names one file that is on disk and one that is not.
    Kerrow::Model cached = SmallModel("1");
    (*cached.Games)[0] = fake::Game("g1", {"games/have.png"});
    cached.Games->push_back(fake::Game("g2", {"games/miss.png"}));
    // One zero byte is enough, since the test needs this file only to count as present, not to be
    // shown.
    MediaStorage::SaveTextureFromBinary("games/have.png", std::vector<std::uint8_t>(1, 0), nullptr, "v");
    Serve(SmallModel("2"));  // what a working server would send instead; games/miss.png is not there

    const std::string closed = [] {
        SilentServer s;
        return s.Base();  // nothing listens there once `s` is gone
    }();
    struct Case {
        std::string base;
        std::string flags;
    } cases[] = {
        {server.Base(), "isNetworkError False, isHttpError True"},  // the check answers 503
        {closed, "isNetworkError True, isHttpError False"},
    };
    server.Set("/api/languages", {503, "down for maintenance", "text/plain", 0});
    for (auto& c : cases) {
        SCOPED_TRACE(c.base);
        // Each case starts from the same cache and from a flag with the opposite value, so the
        // expectations below prove that this run kept the model and cleared the flag.
        MediaStorage::Model = cached;
        DataDownloader::InternetConnection = true;
        dd->server = c.base;
        Log::Clear();
        // Requests for the connection check are subtracted, leaving only those for the content
        // lists, which must not increase while offline.
        const int listsBefore = server.CountUnder("/api/") - server.Count("/api/languages");
        const int missBefore = server.Count("/storage/games/miss.png");
        Run();

        EXPECT_FALSE(DataDownloader::InternetConnection);
        EXPECT_TRUE(h.Logged(c.flags));
        EXPECT_TRUE(h.Logged("NO INTERNET! error in request [" + c.base + "/api/languages, "));
        EXPECT_EQ(server.CountUnder("/api/") - server.Count("/api/languages"), listsBefore) << "no list is asked for";
        // These lines are expected although no list was requested: falling back to the cache is
        // reported in the same words for every kind.
        for (auto message : {"Can't deserialize game data", "Can't deserialize Lifehacks data", "Can't deserialize Exercises data",
                             "Can't deserialize mats data", "Can't deserialize background data"})
            EXPECT_TRUE(h.Logged(message)) << message;
        EXPECT_EQ(dd->GamesData, cached.Games);
        EXPECT_EQ(dd->Lifehacks, cached.Lifehacks);
        EXPECT_EQ(dd->Exercises, cached.Exercises);
        EXPECT_EQ(dd->Mats, cached.Mats);
        EXPECT_EQ(MediaStorage::Model, cached);
        EXPECT_EQ(dd->GmToIcon.at("g1"), "games/have.png");
        EXPECT_EQ(dd->GmToIcon.at("g2"), "games/miss.png");
        EXPECT_EQ(dd->MatToAudio.at(1), "mats/m1.wav");
        EXPECT_EQ(dd->BackgroundImage, "bg/b1.png");
        EXPECT_EQ(LinesContaining("Games g2 : "), 1) << "the missing file is still tried";
        EXPECT_EQ(LinesContaining("Games g1 : "), 0) << "the file on disk is not";
        EXPECT_FALSE(MediaStorage::FileExists("games/miss.png"));
        if (c.base == server.Base()) {
            EXPECT_EQ(server.Count("/storage/games/miss.png"), missBefore + 1);
        } else {
            // An unreachable server is not tried again in this run: the file fails at once with
            // the check's error.
            const std::string prefix = "NO INTERNET! error in request [" + c.base + "/api/languages, ";
            std::string error;
            for (auto& line : h.LogLines())
                if (line.starts_with(prefix)) error = line.substr(prefix.size(), line.size() - prefix.size() - 1);
            ASSERT_FALSE(error.empty());
            EXPECT_TRUE(h.Logged("Games g2 : " + error)) << error;
        }
    }
}

// The check looks at the status and not at the body, so HTML or broken JSON with a 200 still
// counts as being online, and the lists are requested as usual.
TEST_F(DataDownloaderTest, AnySuccessfulAnswerPassesTheConnectionCheck) {
    Serve(SmallModel("1"));
    int runs = 0;
    for (std::string body : {"", "[]", "<html>hello</html>", "{\"broken", "ok"}) {
        SCOPED_TRACE(body);
        server.Set("/api/languages", {200, body, "text/html", 0});
        // Starting from false makes sure that the run itself sets the flag.
        DataDownloader::InternetConnection = false;
        Log::Clear();
        Run();
        ++runs;
        EXPECT_TRUE(DataDownloader::InternetConnection);
        EXPECT_FALSE(h.Logged("NO INTERNET!"));
        EXPECT_EQ(h.LogLines().front(), body) << "the body is logged";
        EXPECT_EQ(server.Count("/api/game"), runs);
        EXPECT_EQ(server.Count("/api/en/carpet"), runs);
    }
}

// The lookup tables must be rebuilt on each run rather than added to, or records the server no
// longer sends would stay visible. GameScenes is the exception: it holds the same two entries
// whichever games were served.
TEST_F(DataDownloaderTest, ASecondRunKeepsOnlyItsOwnEntries) {
    const Kerrow::Model first = SmallModel("1"), second = SmallModel("2");
    Serve(first);
    Run();
    ASSERT_EQ(dd->MatToIcon.size(), 1u);
    Serve(second);
    Run();
    auto keys = [](const auto& table) {
        std::vector<std::string> out;
        for (auto& entry : table) {
            // Mats are keyed by integer and the other tables by string. The branch must be chosen
            // at compile time because std::to_string does not accept a string, and decay_t removes
            // the const that a map puts on its keys.
            if constexpr (std::is_same_v<std::decay_t<decltype(entry.first)>, std::string>)
                out.push_back(entry.first);
            else
                out.push_back(std::to_string(entry.first));
        }
        return out;
    };
    using Keys = std::vector<std::string>;
    EXPECT_EQ(keys(dd->GmToIcon), Keys{"g2"});
    EXPECT_EQ(keys(dd->ExToIcon), Keys{"e2"});
    EXPECT_EQ(keys(dd->ExToPhotos), Keys{"e2"});
    EXPECT_EQ(keys(dd->LhToIcon), Keys{"l2"});
    EXPECT_EQ(keys(dd->LhToCover), Keys{"l2"});
    EXPECT_EQ(keys(dd->MatToIcon), Keys{"2"});
    EXPECT_EQ(keys(dd->MatToAudio), Keys{"2"});
    EXPECT_EQ(dd->BackgroundImage, "bg/b2.png");
    EXPECT_EQ(keys(dd->GameScenes), (Keys{"Лесная тропинка", "Сундучок"}));
    EXPECT_EQ(dd->GamesData, second.Games);
}

// A new version on a record updates the model but does not trigger a download while the file
// exists. The file keeps the version it was fetched with, so here the model says 2024 and the
// stored picture 2021.
TEST_F(DataDownloaderTest, APresentFileIsNotFetchedAgainEvenWhenItsRecordChanged) {
    Serve(SmallModel("1", "2021"));
    Visit();
    const int fetched = server.CountUnder("/storage/");
    ASSERT_EQ(fetched, 8);
    Serve(SmallModel("1", "2024"));  // same files, new versions
    Visit();
    EXPECT_EQ(server.CountUnder("/storage/"), fetched);
    EXPECT_EQ(MediaStorage::FileVersion("games/g1.png"), "2021");
    EXPECT_EQ((*MediaStorage::Model.Games)[0].updated_at, "2024");
    EXPECT_EQ(dd->GmToIcon.at("g1"), "games/g1.png");
    EXPECT_EQ(dd->ExToPhotos.at("e1"), (Paths{"ex/e1-1.png"}));
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}

TEST_F(DataDownloaderTest, AMappedFileMissingOnDiskIsReportedAndFetchedAgain) {
    const Kerrow::Model m = SmallModel("1");
    Serve(m);
    Visit();
    ASSERT_EQ(server.CountUnder("/storage/"), 8);
    fs::remove(Folder() / "e1.png");
    // Already false before the next load, so FileExists notices the removal without the map being
    // read again. The following Visit then logs the one mismatch and fetches that file, taking the
    // total from 8 to 9.
    ASSERT_FALSE(MediaStorage::FileExists("ex/e1.png"));
    Log::Clear();
    Visit();
    EXPECT_EQ(LinesContaining("MissingFile"), 1);
    EXPECT_EQ(server.Count("/storage/ex/e1.png"), 2);
    EXPECT_EQ(server.CountUnder("/storage/"), 9) << "nothing else is fetched again";
    EXPECT_TRUE(MediaStorage::FileExists("ex/e1.png"));
    EXPECT_EQ(ReadAll(Folder() / "e1.png"), PngBytes(4, 3));
    EXPECT_EQ(dd->ExToIcon.at("e1"), "ex/e1.png");
}

TEST_F(DataDownloaderTest, WholeFilesLeftUnlistedAreTakenInInsteadOfFetched) {
    // What a start leaves when its map could not be written (a full disk) or was cut off: files
    // under their names that no map lists. Each is decoded as a download would be.
    engine::PictureBudget::SetLimit(16u << 20);
    struct Case {
        std::string path;
        std::string onDisk;
        bool takenIn;  // else fetched, or refused
        bool refused = false;
    } cases[] = {
        {"games/g1.png", PngBytes(4, 3), true},
        {"mats/m1.wav", WavBytes(), true},
        {"ex/e1.png", PngBytes(4, 3).substr(0, 40), false},
        {"lh/l1.png", "<html>captive portal</html>", false},
        {"bg/b1.png", PngBytes(2048, 2048), false, true},
    };
    Serve(SmallModel("1"));
    // Each temporary stream closes at the end of its statement, so the bytes are on disk before
    // Visit starts. Binary mode keeps them from being altered on platforms that translate line
    // ends.
    for (auto& c : cases) std::ofstream(Folder() / MediaStorage::FileName(c.path), std::ios::binary) << c.onDisk;
    Visit();
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string name = MediaStorage::FileName(c.path);
        // The || binds tighter than the ?:, so this reads as no request for files taken in or
        // refused, and one for the rest.
        EXPECT_EQ(server.Count("/storage/" + c.path), c.takenIn || c.refused ? 0 : 1);
        EXPECT_EQ(LinesContaining("MediaStorage: " + name + " was on disk whole and is taken in"), c.takenIn ? 1 : 0);
        EXPECT_EQ(MediaStorage::FileExists(c.path), !c.refused);
        if (!c.refused) EXPECT_EQ(MediaStorage::FileVersion(c.path), "v1") << "the version its record gives";
        if (!c.refused) EXPECT_EQ(ReadAll(Folder() / name), MediaFor(c.path)) << "what the server sends";
        // A refusal is recorded together with the record's version, here the "v1" that SmallModel
        // gives by default.
        EXPECT_EQ(MediaStorage::IsRefused(c.path, "v1"), c.refused);
    }
    EXPECT_EQ(MediaStorage::GetImage("games/g1.png")->Height(), 3);
    EXPECT_NE(MediaStorage::GetAudio("mats/m1.wav"), nullptr);
    EXPECT_FALSE(fs::exists(Folder() / "b1.png")) << "what is refused does not take room on the disk";
    EXPECT_TRUE(h.Logged("Background : b1.png refused: the picture is 2048x2048"));
    // Of the eight files, two are taken in and one is refused, which leaves five.
    EXPECT_EQ(server.CountUnder("/storage/"), 5) << "the three the disk lacked, and the two that were broken";
    // The limit does not belong to the fixture object, so it is put back here to keep the small
    // one from reaching later tests.
    engine::PictureBudget::SetLimit(engine::PictureBudget::DEFAULT_BYTES);
}

TEST_F(DataDownloaderTest, RepeatedOrMissingIdsAreSkippedAndEveryKindFinishes) {
    Kerrow::Model m;
    // Takes the record by value and returns the changed copy, so one lambda serves games,
    // exercises and lifehacks alike.
    auto noId = [](auto record) {
        record.id = std::nullopt;
        return record;
    };
    m.Games = std::vector{fake::Game("g", {"games/1.png"}), fake::Game("g", {"games/2.png"}), noId(fake::Game("x", {"games/3.png"}))};
    m.Exercises = std::vector{fake::Exercise("e", {"ex/c1.png"}, {"ex/p1.png"}), fake::Exercise("e", {"ex/c2.png"}, {"ex/p2.png"}),
                              noId(fake::Exercise("x", {"ex/c3.png"}, {"ex/p3.png"}))};
    m.Lifehacks = std::vector{fake::Lifehack("l", {"lh/1.png"}, {"lh/t1.png"}), fake::Lifehack("l", {"lh/2.png"}, {"lh/t2.png"}),
                              noId(fake::Lifehack("x", {"lh/3.png"}, {"lh/t3.png"}))};
    m.Mats = std::vector{fake::Mat(5, "a", {"mats/a.png"}, {"mats/a.wav"}), fake::Mat(5, "b", {"mats/b.png"}, {"mats/b.wav"})};
    m.Background = fake::Background("bg/1.png");
    Serve(m);
    Run();

    using StrMap = std::map<std::string, Kerrow::Text>;
    // The first record with an id wins and later ones do not overwrite it.
    EXPECT_EQ(dd->GmToIcon, (StrMap{{"g", "games/1.png"}}));
    EXPECT_EQ(dd->ExToIcon, (StrMap{{"e", "ex/c1.png"}}));
    EXPECT_EQ(dd->ExToPhotos, (std::map<std::string, Paths>{{"e", {"ex/p1.png"}}}));
    EXPECT_EQ(dd->LhToIcon, (StrMap{{"l", "lh/1.png"}}));
    EXPECT_EQ(dd->LhToCover, (StrMap{{"l", "lh/t1.png"}}));
    EXPECT_EQ(dd->MatToIcon, (std::map<std::int32_t, Kerrow::Text>{{5, "mats/a.png"}}));
    EXPECT_EQ(dd->MatToAudio, (std::map<std::int32_t, Kerrow::Text>{{5, "mats/a.wav"}}));
    // One line is logged per table, not per record: one for games and two each for exercises,
    // lifehacks and mats make 7. The next count is 5 because no mat here lacks an id.
    EXPECT_EQ(LinesContaining("comes twice"), 7);
    EXPECT_EQ(LinesContaining("without an id"), 5);
    EXPECT_EQ(dd->BackgroundImage, "bg/1.png");
}

}  // namespace
