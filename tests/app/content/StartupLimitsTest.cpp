/*
 * Runs the content download against an in-process fake server with a limit set low, then compares
 * three things: what the downloader holds, which files the media storage keeps or refuses, and
 * what the log says. A test serves a model, replaces some of its answers with slow or oversized
 * ones, and calls Run. Limits and budgets are process-wide, so the fixture saves the limits and
 * puts them back with the budgets around each test. Tests that repeat a run measure requests as a
 * difference, because the server's counters keep growing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/content/DataDownloader.h"
#include "app/core/AppSettings.h"
#include "app/storage/MediaMetaInfo.h"
#include "app/storage/MediaStorage.h"
#include "engine/audio/SoundBudget.h"
#include "engine/gfx/PictureBudget.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "support/DownloaderFixture.h"
#include "tests/engine/audio/MediaFiles.h"

// What one start may cost whatever the server sends: servers that trickle, bodies past their
// caps (announced, unannounced, compressed), pictures past the budget, a run cut off before
// its end; each ends with the menu's content and leaves the next start less to do.

namespace fs = std::filesystem;
using engine::Log;
using Answer = FakeContentServer::Answer;

namespace {

// The tag goes into the names and paths, so models with different tags share no file and a cached
// model can't be mistaken for a served one. The mat's number is 7 whatever the tag. One model
// names eight files: one for the game, two each for the exercise, the lifehack and the mat, and
// one for the background.
Kerrow::Model OneOfEach(const std::string& tag, const std::string& version = "v1") {
    Kerrow::Model m;
    m.Games = std::vector{fake::Game("g" + tag, {"games/g" + tag + ".png"}, version)};
    m.Exercises = std::vector{fake::Exercise("e" + tag, {"ex/e" + tag + ".png"}, {"ex/e" + tag + "-1.png"}, version)};
    m.Lifehacks = std::vector{fake::Lifehack("l" + tag, {"lh/l" + tag + ".png"}, {"lh/l" + tag + "-t.png"}, version)};
    m.Mats = std::vector{fake::Mat(7, "mat " + tag, {"mats/m" + tag + ".png"}, {"mats/m" + tag + ".wav"}, version)};
    m.Background = fake::Background("bg/b" + tag + ".png", version);
    return m;
}

// A valid games list of about `bytes` bytes: games with long names and no files.
std::string BigGamesList(std::size_t bytes) {
    std::vector<Kerrow::Game> games;
    // A running estimate: 1000 bytes of name plus 100 for the rest of a game's JSON. Asking for 2
    // MiB gives 2097152 / 1100, rounded up to 1907 games, whose names alone pass a 1 MiB cap; 100
    // KiB gives 94 games. Zero gives an empty list.
    std::size_t size = 0;
    for (int i = 0; size < bytes; ++i) {
        Kerrow::Game g = fake::Game("big" + std::to_string(i), {});
        // One repeated letter keeps the list valid JSON and lets gzip shrink it far below its real
        // size.
        g.ru_name = std::string(1000, 'a');
        games.push_back(g);
        size += 1100;
    }
    return fake::Json(games);
}

// Shared state of these tests: a copy of the start-up limits as they stood before the test, and a
// Run that begins with an empty log.
struct StartupLimitsTest : DownloaderFixture {
    void SetUp() override {
        DownloaderFixture::SetUp();
        // Copied before the test body runs, so it holds the values from before any change.
        defaults = AppSettings::Limits();
    }
    void TearDown() override {
        // The limits and budgets outlive the test object. Without this, a 1 MiB cap or a 16 MiB
        // budget set here would carry over to the next test in the process.
        AppSettings::Limits() = defaults;
        engine::PictureBudget::SetLimit(engine::PictureBudget::DEFAULT_BYTES);
        engine::SoundBudget::SetLimit(engine::SoundBudget::DEFAULT_BYTES);
        DownloaderFixture::TearDown();
    }
    // Clearing the log first means a message found afterwards comes from this run. In the tests
    // that loop, a line from an earlier turn would otherwise satisfy the check.
    void Run(double limit = 60) {
        Log::Clear();
        RunDownload("en", limit);
    }
    StartupLimits defaults;
};

TEST_F(StartupLimitsTest, AServerThatTricklesEndsWithinTheRequestLimit) {
    // 2 bytes a second is not a stall, yet never done.
    engine::Http::Settings().RequestSeconds = 1;
    // The cached and served models have different tags, so comparing GamesData with the cache
    // shows which one was used.
    const Kerrow::Model cached = OneOfEach("c");
    struct Case {
        std::string path;
        bool connection;  // the connection check itself: nothing else is asked for
    } cases[] = {{"/api/languages", true}, {"/api/game", false}, {"/storage/games/gf.png", false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A new server per case starts its counters at zero, which the exact count of one request
        // under /api/ relies on.
        FakeContentServer trickle;
        dd->server = trickle.Base();
        trickle.Serve(OneOfEach("f"));
        // Set after Serve, so the slow answer is the one in place for this path. 100 bytes at 2 a
        // second would take 50 s, against a request limit of 1 s.
        trickle.Set(c.path, Answer{200, std::string(100, '['), "application/json", 0, 2});
        MediaStorage::Model = cached;
        Run();
        EXPECT_EQ(DataDownloader::InternetConnection, !c.connection);
        if (c.connection) {
            // The text stops before the closing bracket, so anything that follows the path in the
            // logged address doesn't matter.
            EXPECT_TRUE(h.Logged("NO INTERNET! error in request [" + trickle.Base() + "/api/languages"));
            EXPECT_EQ(dd->GamesData, cached.Games);
            // A failed connection check ends the asking: no list is requested after it.
            EXPECT_EQ(trickle.CountUnder("/api/"), 1);
        } else if (c.path == "/api/game") {
            EXPECT_TRUE(h.Logged("error in request [" + trickle.Base() + "/api/game"));
            EXPECT_EQ(dd->GamesData, cached.Games) << "the cache stands in for the list";
        } else {
            EXPECT_TRUE(h.Logged("Games gf : ")) << "the trickling file costs itself";
            EXPECT_TRUE(MediaStorage::FileExists("ex/ef.png")) << "the other files still come";
        }
    }
}

TEST_F(StartupLimitsTest, BodiesPastTheirCapsFailHoweverTheyCome) {
    // Both caps are 1 MiB: the big list is past it and the small one, at about 100 KiB, is well
    // below.
    AppSettings::Limits().MaxListBytes = 1 << 20;
    AppSettings::Limits().MaxMediaBytes = 1 << 20;
    const std::string big = BigGamesList(2 << 20), small = BigGamesList(100 << 10);
    // Guards the compressed case: on the wire the body is under the cap, so it can be refused only
    // by counting the bytes that come out of decompression.
    ASSERT_LT(Gzip(big).size(), std::size_t(1) << 20);
    // The same big list is sent with its length, without it, and gzipped. The fitting case is also
    // sent without a length, which shows that a missing length alone is no reason to refuse.
    struct Case {
        std::string name;
        Answer answer;
        bool fits;
    } cases[] = {
        {"announced", Answer{200, big, "application/json", 0}, false},
        {"unannounced", Answer{200, big, "application/json", 0, 0, true}, false},
        {"compressed", Answer{200, Gzip(big), "application/json", 0, 0, false, {{"Content-Encoding", "gzip"}}}, false},
        {"under the cap", Answer{200, small, "application/json", 0, 0, true}, true},
    };
    const Kerrow::Model cached = OneOfEach("c");
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.Serve(OneOfEach("f"));
        server.Set("/api/game", c.answer);
        MediaStorage::Model = cached;
        Run();
        // Checked both ways: the three big bodies must log the refusal and the small one must not.
        EXPECT_EQ(h.Logged("response too large"), !c.fits);
        if (c.fits) {
            EXPECT_EQ(dd->GamesData->size(), Kerrow::ParseList<Kerrow::Game>(small)->size());
            // The body is logged with its first few KiB and its length.
            EXPECT_TRUE(h.Logged("... (" + std::to_string(small.size()) + " bytes in all)"));
            // The extra 100 bytes leave room for the words around the logged part of the body.
            for (auto& line : h.LogLines()) EXPECT_LE(line.size(), Log::MAX_BODY_BYTES + 100);
        } else {
            // A refused list is handled like one that can't be parsed: the error is logged and the
            // cached games stay in use.
            EXPECT_EQ(dd->GamesData, cached.Games);
            EXPECT_TRUE(h.Logged("Can't deserialize game data"));
        }
    }
}

// Two files break two different limits and both must be remembered as refused. The requests for
// them go 2, 0, 2: the first v1 run asks for both, the second v1 run for neither, and v2 asks for
// both again.
TEST_F(StartupLimitsTest, AFileRefusedForItsSizeIsNotFetchedAgainUntilItsVersionChanges) {
    AppSettings::Limits().MaxMediaBytes = 1 << 20;
    engine::PictureBudget::SetLimit(16u << 20);
    // Too many bytes, and a small file of a picture too big to decode within the budget.
    const std::string tooBig(2 << 20, 'x'), bomb = PngBytes(2048, 2048);
    // The picture passes the 1 MiB file cap, so it is its decoded size that gets it refused. 2048
    // x 2048 pixels at 4 bytes is 16 MiB, the whole budget, before any extra room needed to
    // decode.
    ASSERT_LT(bomb.size(), std::size_t(1) << 20);
    for (const std::string version : {"v1", "v1", "v2"}) {
        SCOPED_TRACE(version);
        Kerrow::Model m = OneOfEach("r", version);
        server.Serve(m);
        server.SetFile("/storage/games/gr.png", tooBig, "image/png");
        server.SetFile("/storage/ex/er.png", bomb, "image/png");
        // The counters run on across the three turns; taking them before the run lets the
        // difference give this run's requests.
        const int before = server.Count("/storage/games/gr.png") + server.Count("/storage/ex/er.png");
        Run();
        const int asked = server.Count("/storage/games/gr.png") + server.Count("/storage/ex/er.png") - before;
        EXPECT_EQ(asked, version == "v1" && before > 0 ? 0 : 2);
        EXPECT_FALSE(MediaStorage::FileExists("games/gr.png"));
        EXPECT_FALSE(MediaStorage::FileExists("ex/er.png"));
        EXPECT_TRUE(MediaStorage::FileExists("ex/er-1.png")) << "the rest of the kind comes";
        EXPECT_LE(engine::PictureBudget::Used(), engine::PictureBudget::Limit());
        // The round trip through disk makes the next turn depend on the saved refusals rather than
        // on what is still in memory.
        MediaStorage::SaveFileMap();
        // What a new start reads back.
        MediaStorage::LoadFileMap();
        EXPECT_TRUE(MediaStorage::IsRefused("games/gr.png", version));
    }
    EXPECT_TRUE(h.Logged("er.png refused: the picture is 2048x2048"));
}

TEST_F(StartupLimitsTest, PicturesPastTheBudgetAreRefusedByNameAndTheRestFit) {
    engine::PictureBudget::SetLimit(16u << 20);
    // Each takes 4 MiB kept and 8 MiB while it decodes: three or four fit, never all eight.
    Kerrow::Model m;
    m.Exercises.emplace();
    for (int i = 0; i < 8; ++i) m.Exercises->push_back(fake::Exercise("p" + std::to_string(i), {"pics/p" + std::to_string(i) + ".png"}, {}));
    // These lists are present but empty, so the run has just the eight pictures and the background
    // to fetch.
    m.Games = std::vector<Kerrow::Game>{};
    m.Lifehacks = std::vector<Kerrow::Lifehack>{};
    m.Mats = std::vector<Kerrow::Mat>{};
    m.Background = fake::Background("bg/b.png");
    server.ServeModel(m);
    const std::string picture = PngBytes(1024, 1024);
    for (int i = 0; i < 8; ++i) server.SetFile("/storage/pics/p" + std::to_string(i) + ".png", picture, "image/png");
    server.SetFile("/storage/bg/b.png", PngBytes(4, 4), "image/png");
    Run();
    int kept = 0, refused = 0;
    for (int i = 0; i < 8; ++i) {
        const std::string name = "p" + std::to_string(i) + ".png";
        // A bool added to an int counts as 0 or 1. The refusals are counted in log lines, so a
        // picture named twice, or both kept and refused, would push the sum past 8.
        kept += MediaStorage::FileExists("pics/" + name);
        refused += LinesContaining(name + " refused: ");
    }
    EXPECT_GE(kept, 1);
    // A range and not an exact number, since how many pictures decode at the same moment affects
    // what fits. Four kept ones fill the 16 MiB exactly.
    EXPECT_LE(kept, 4);
    EXPECT_EQ(kept + refused, 8) << "every picture is either kept or refused by name";
    EXPECT_LE(engine::PictureBudget::Used(), engine::PictureBudget::Limit());
    // The tiny background must still find room after the large pictures have competed for the
    // budget.
    EXPECT_TRUE(MediaStorage::FileExists("bg/b.png"));
}

TEST_F(StartupLimitsTest, LongSoundsPastTheBudgetAreRefusedByNameAndNotFetchedAgainUntilTheirVersionChanges) {
    // 22050 samples a second for 120 s is 2646000 samples, about 5.05 MiB at two bytes each. Three
    // sounds take 15.1 MiB of the 16; a fourth would bring it to 20.2.
    engine::SoundBudget::SetLimit(16u << 20);
    // Two minutes each in a few hundred KiB of Vorbis, 5 MiB each decoded: two or three fit
    // together, never all eight, however many decode at once.
    media_files::Folder folder;
    ASSERT_TRUE(media_files::Ffmpeg("-f lavfi -i sine=frequency=330:sample_rate=22050:duration=120 -ac 1 -c:a libvorbis -q:a 0",
                                    folder / "long.ogg"));
    const auto bytes = media_files::ReadBytes(folder / "long.ogg");
    const std::string clip(bytes.begin(), bytes.end());
    // Shows that the file itself is small, so what runs out is the budget for decoded sound.
    ASSERT_LT(clip.size(), std::size_t(2) << 20);
    // Filled in the first turn alone and used in the third, where v2 must ask again for just these
    // sounds. Those already kept are not fetched a second time.
    std::vector<int> refusedAtFirst;
    for (const std::string version : {"v1", "v1", "v2"}) {
        SCOPED_TRACE(version);
        Kerrow::Model m;
        m.Mats.emplace();
        for (int i = 0; i < 8; ++i)
            m.Mats->push_back(fake::Mat(i, "mat " + std::to_string(i), {"mats/p" + std::to_string(i) + ".png"},
                                        {"sounds/s" + std::to_string(i) + ".ogg"}, version));
        m.Games = std::vector<Kerrow::Game>{};
        m.Lifehacks = std::vector<Kerrow::Lifehack>{};
        m.Exercises = std::vector<Kerrow::Exercise>{};
        m.Background = fake::Background("bg/b.png");
        server.Serve(m);
        for (int i = 0; i < 8; ++i) server.SetFile("/storage/sounds/s" + std::to_string(i) + ".ogg", clip, "audio/ogg");
        const int before = server.CountUnder("/storage/sounds/");
        Run();
        const int asked = server.CountUnder("/storage/sounds/") - before;
        int kept = 0, refused = 0;
        for (int i = 0; i < 8; ++i) {
            const std::string name = "s" + std::to_string(i) + ".ogg";
            kept += MediaStorage::FileExists("sounds/" + name);
            refused += MediaStorage::IsRefused("sounds/" + name, version);
            // True only in the first turn: in the second, `before` is already 8. The lookup here
            // uses the bare file name, while the count above uses the path, and both have to find
            // the refusal.
            if (version == "v1" && before == 0 && MediaStorage::IsRefused(name, version)) {
                refusedAtFirst.push_back(i);
                EXPECT_EQ(LinesContaining(name + " refused: the sound needs "), 1) << "named once";
            }
        }
        EXPECT_EQ(kept + refused, 8) << "every sound is either kept or refused";
        EXPECT_LE(engine::SoundBudget::Used(), engine::SoundBudget::Limit());
        // The first run asks for all; the second for none; a new version for those refused.
        EXPECT_EQ(asked, version == "v2" ? int(refusedAtFirst.size()) : before == 0 ? 8 : 0);
        MediaStorage::SaveFileMap();
        // What a new start reads back.
        MediaStorage::LoadFileMap();
    }
    // Five to seven refused means one to three kept, which agrees with the three that fit in 16
    // MiB.
    EXPECT_GE(refusedAtFirst.size(), 5u);
    EXPECT_LE(refusedAtFirst.size(), 7u);
    EXPECT_TRUE(h.Logged("past what is left of the budget for sounds"));
}

TEST_F(StartupLimitsTest, ARunCutOffListsWhatItStoredAndTheNextOneFetchesOnlyTheRest) {
    // The background never comes: the map on disk lists the files that did while the run
    // still waits, without its end-of-run save, as a start killed then would leave it.
    const Kerrow::Model m = OneOfEach("k");
    server.Serve(m);
    // The 60 s delay is longer than the 30 s wait below, so the background can't arrive while the
    // map is being checked.
    server.Delay("/storage/bg/", 60);
    Log::Clear();
    // Started directly, not through Run, so the test can look at the disk while the download is
    // still going.
    dd->DownloadAll("en");
    const fs::path mapFile = Folder() / MediaStorage::FILE_MAP;
    std::optional<MediaMetaInfo> map;
    ASSERT_TRUE(h.StepUntil(
        [&] {
            // Pushes pending writes to disk before the file is read. A map that is absent,
            // unreadable or still short makes the condition false, and the wait goes on.
            MediaStorage::FlushWrites();
            if (!fs::exists(mapFile)) return false;
            map = MediaMetaInfo::FromJsonText(ReadAll(mapFile));
            // Seven is the model's eight files without the delayed background.
            return map && map->FileMap.Entries().size() == 7;
        },
        30));
    EXPECT_FALSE(dd->isBackgroundDownloaded);
    for (auto name : {"gk.png", "ek.png", "ek-1.png", "lk.png", "lk-t.png", "mk.png", "mk.wav"})
        EXPECT_TRUE(map->FileMap.Contains(name)) << name << " is listed on disk during the run";
    EXPECT_FALSE(map->FileMap.Contains("bk.png"));

    // What the run's time limit does: the kinds still going end with their lookup entries.
    dd->OutOfTime();
    EXPECT_TRUE(h.Logged("The download ran out of its"));
    EXPECT_TRUE(dd->AllDownloaded());
    // The lookup entry names the background although its file never came, so the menu has a path
    // either way.
    EXPECT_EQ(dd->BackgroundImage, "bg/bk.png");
    EXPECT_EQ(dd->ExToIcon.at("ek"), "ex/ek.png");

    // The next start reads that map and asks for the background alone.
    server.Serve(m);
    const int before = server.CountUnder("/storage/");
    MediaStorage::LoadFileMap();
    Run();
    EXPECT_EQ(server.CountUnder("/storage/") - before, 1);
    // One request was cut off in the first run and one was made now.
    EXPECT_EQ(server.Count("/storage/bg/bk.png"), 2);
    EXPECT_TRUE(MediaStorage::FileExists("bg/bk.png"));
}

// The times are set apart so the run's own limit comes first: 2 s for the run, 30 s for a request,
// 60 s before the server sends a file.
TEST_F(StartupLimitsTest, TheRunEndsByItsTimeLimitWhateverIsStillGoing) {
    AppSettings::Limits().DownloadSeconds = 2;
    engine::Http::Settings().RequestSeconds = 30;
    const Kerrow::Model m = OneOfEach("t");
    server.Serve(m);
    server.Delay("/storage/", 60);
    Run(30);
    EXPECT_TRUE(h.Logged("The download ran out of its 2 s") || h.Logged("timed out")) << "ended by the run's limit";
    // The lists aren't under /storage/ and so aren't delayed. They arrive in full, and the lookups
    // are filled from them with paths of files that are still missing.
    EXPECT_EQ(dd->GamesData, m.Games);
    EXPECT_EQ(dd->MatToAudio.at(7), "mats/mt.wav");
    EXPECT_EQ(dd->BackgroundImage, "bg/bt.png");
}

}  // namespace
