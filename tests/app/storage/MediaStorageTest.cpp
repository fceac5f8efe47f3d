/*
 * Exercises the media cache against a real folder: pictures and sounds saved in memory and on
 * disk, the file map that gives each name a version, and one model per language. Saving hands the
 * bytes to a background writer, so a test flushes or saves the map before it looks at the disk.
 * Loading goes the other way, first the map and then the media it lists, in a task that needs
 * frames to finish. MediaStorage is static, so state passes between calls without an object, and
 * failures show through the log rather than through return values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <set>

#include "app/storage/MediaStorage.h"
#include "engine/audio/SoundBudget.h"
#include "engine/gfx/PictureBudget.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/Files.h"
#include "engine/platform/Storage.h"
#include "engine/task/Behaviour.h"
#include "engine/testing/Harness.h"
#include "support/FakeContentServer.h"
#include "support/SmallDisk.h"

namespace fs = std::filesystem;
using engine::Log;

namespace {

// Has no behaviour of its own; it gives the tests a component in the scene on which to start a
// task.
class Runner : public engine::Behaviour {};

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Binary mode keeps the bytes unchanged. A file that can't be opened reads as an empty string, so
// comparisons with expected content fail rather than throw.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test a harness with a one-object scene, and helpers that look at the folder directly
// instead of asking the storage under test.
struct MediaStorageTest : ::testing::Test {
    engine::testing::Harness h;
    // Not owned here: the component belongs to the object created in SetUp.
    Runner* runner = nullptr;

    void SetUp() override {
        h.Build("s", [&](engine::Scene&) { runner = &engine::GameObject::Create("Runner").AddComponent<Runner>(); });
        // Drops whatever building the scene logged, since several tests require an empty or exact
        // log.
        Log::Clear();
    }
    // Waits for queued writes while the harness still exists; it is a member, so it is destroyed
    // after this.
    void TearDown() override { MediaStorage::FlushWrites(); }

    static fs::path Folder() { return engine::Storage::PersistentDataPath(); }
    // Bypasses the storage and its writer. The stream is a temporary, closed at the end of the
    // statement, so the bytes can be read at once.
    static void Put(const std::string& name, const std::string& bytes) { std::ofstream(Folder() / name, std::ios::binary) << bytes; }
    // Lists folders and temporary files as well, so an exact comparison also catches leftovers.
    // The set makes the order of the directory listing irrelevant.
    static std::set<std::string> FolderFiles() {
        std::set<std::string> names;
        for (auto& entry : fs::directory_iterator(Folder())) names.insert(entry.path().filename().string());
        return names;
    }
    static std::string MapText() { return ReadAll(Folder() / MediaStorage::FILE_MAP); }
    // Steps frames until the task ends, as it can't progress on its own. A failed assertion here
    // leaves this helper, not the calling test.
    void LoadMedia() {
        auto task = runner->StartTask(MediaStorage::LoadMedia());
        ASSERT_TRUE(h.StepUntil([&] { return task.IsDone(); }, 30));
    }
    // Counts lines, not occurrences: a line holding the text twice adds one.
    static int LinesContaining(const std::string& text) {
        int n = 0;
        for (auto& line : Log::Lines()) n += line.Text.find(text) != std::string::npos;
        return n;
    }
};

// A folder with nothing in it is a normal first start, so absent files are no error and loading
// must not create any.
TEST_F(MediaStorageTest, AnEmptyFolderLoadsNothingAndLogsNothing) {
    MediaStorage::LoadFileMap();
    MediaStorage::LoadModel("en");
    MediaStorage::LoadModel("ru");
    LoadMedia();
    EXPECT_TRUE(h.LogLines().empty()) << h.LogLines().front();
    EXPECT_EQ(MediaStorage::Model, Kerrow::Model{});
    for (auto path : {"cat.png", "images/2021/cat.png", "song.wav", "", "fileMap.json"}) EXPECT_FALSE(MediaStorage::FileExists(path)) << path;
    EXPECT_TRUE(FolderFiles().empty());
}

// A file is stored under what follows the last slash of its path. The first and third saves
// therefore share "cat.png", and the later bytes, version and picture must win.
TEST_F(MediaStorageTest, SavedMediaAndTheMapAreWrittenAsGivenUnderTheirFileNames) {
    struct Save {
        std::string path;
        std::string bytes;
        std::optional<std::string> version;
        bool sound;
    } saves[] = {
        {"images/2021/cat.png", PngBytes(2, 2), "2021-05-01", false},
        {"audio/song.wav", WavBytes(), std::nullopt, true},
        {"cat.png", PngBytes(3, 1), "2022-01-01", false},  // the same file as the first one
        {"фото/кот мой.jpg", JpegBytes(4, 4), "v3", false},
    };
    // The picture of the latest save under the shared name, compared by pointer further down.
    std::shared_ptr<engine::Texture> lastCat;
    for (auto& s : saves) {
        if (s.sound) {
            std::string error;
            auto clip = engine::AudioClip::Decode(reinterpret_cast<const std::uint8_t*>(s.bytes.data()), s.bytes.size(), error);
            ASSERT_TRUE(clip) << error;
            MediaStorage::SaveAudioFromBinary(s.path, Bytes(s.bytes), clip, s.version);
            EXPECT_EQ(MediaStorage::GetAudio(s.path), clip);
        } else {
            // The texture is 1 by 1 while the bytes hold another size, so getting this same
            // pointer back shows that saving keeps the given picture and doesn't decode the bytes.
            auto texture = std::make_shared<engine::Texture>(1, 1);
            MediaStorage::SaveTextureFromBinary(s.path, Bytes(s.bytes), texture, s.version);
            EXPECT_EQ(MediaStorage::GetImage(s.path), texture);
            if (s.path.ends_with("cat.png")) lastCat = texture;
        }
        // True straight after the save, before the writer is known to be done.
        EXPECT_TRUE(MediaStorage::FileExists(s.path)) << s.path;
    }
    // The files are read below without a separate flush, so saving the map has to wait for the
    // writes queued before it.
    MediaStorage::SaveFileMap();
    EXPECT_TRUE(h.Logged("MediaStorage: FileMap saved"));
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();

    // A file saved without a version is still listed, with null.
    EXPECT_EQ(MapText(), R"({"FileMap":{"cat.png":"2022-01-01","song.wav":null,"кот мой.jpg":"v3"}})");
    EXPECT_EQ(FolderFiles(), (std::set<std::string>{"fileMap.json", "cat.png", "song.wav", "кот мой.jpg"}));
    EXPECT_EQ(ReadAll(Folder() / "cat.png"), saves[2].bytes);
    EXPECT_EQ(ReadAll(Folder() / "song.wav"), saves[1].bytes);
    EXPECT_EQ(ReadAll(Folder() / "кот мой.jpg"), saves[3].bytes);

    // Any path ending in the name reaches the one file, its version and its picture.
    for (auto path : {"cat.png", "images/2021/cat.png", "elsewhere/cat.png"}) {
        EXPECT_TRUE(MediaStorage::FileExists(path)) << path;
        EXPECT_EQ(MediaStorage::FileVersion(path), "2022-01-01") << path;
        EXPECT_EQ(MediaStorage::GetImage(path), lastCat) << path;
    }
    // No version means either a file listed without one or an unknown file; FileExists tells the
    // two apart.
    EXPECT_EQ(MediaStorage::FileVersion("song.wav"), std::nullopt);
    EXPECT_EQ(MediaStorage::FileVersion("dog.png"), std::nullopt);
    EXPECT_FALSE(MediaStorage::FileExists("dog.png"));
}

TEST_F(MediaStorageTest, UnknownNamesGiveTheBlankPictureAndNoSound) {
    // No name at all gives null, while a name that isn't known gives the blank picture, so callers
    // can tell the cases apart.
    EXPECT_EQ(MediaStorage::GetImage(std::nullopt), nullptr);
    EXPECT_EQ(MediaStorage::GetAudio(std::nullopt), nullptr);
    auto blank = MediaStorage::GetImage("nothing.png");
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->Width(), 1);
    EXPECT_EQ(blank->Height(), 1);
    // The blank is compared by address in later tests to find out whether a picture was loaded.
    EXPECT_EQ(MediaStorage::GetImage("dir/other.jpg"), blank) << "one shared blank picture";
    EXPECT_EQ(MediaStorage::GetAudio("nothing.wav"), nullptr);
}

TEST_F(MediaStorageTest, LoadMediaDecodesEveryMappedFileAndReportsTheRest) {
    // What LoadMedia must make of each mapped file: decoded size for pictures, frames for sounds.
    struct Entry {
        std::string name;
        std::optional<std::string> bytes;  // none: the file is not on disk
        int width = 0, height = 0;         // a picture of this size
        bool sound = false;
        std::string error;  // the start of the error it logs
    } entries[] = {
        {"pic.png", PngBytes(3, 2), 3, 2, false, ""},
        {"photo.jpeg", JpegBytes(4, 5), 4, 5, false, ""},
        {"snap.jpg", JpegBytes(2, 2), 2, 2, false, ""},
        {"звук 1.wav", WavBytes(800), 0, 0, true, ""},
        {"gone.png", std::nullopt, 0, 0, false, "MissingFile"},
        {"gone.wav", std::nullopt, 0, 0, false, "MissingFile"},
        {"song.MP3", WavBytes(), 0, 0, false, "MediaStorage: not supported extension .MP3"},
        {"pic.PNG", PngBytes(2, 2), 0, 0, false, "MediaStorage: not supported extension .PNG"},
        {"broken.png", "<html>captive portal</html>", 0, 0, false, "MediaStorage: image was not loaded to"},
        {"cut.png", PngBytes(40, 30).substr(0, 60), 0, 0, false, "MediaStorage: image was not loaded to"},
        {"broken.wav", "<html>captive portal</html>", 0, 0, true, "MediaStorage: sound broken.wav was not loaded"},
    };
    // What no longer decodes is dropped from the map and the folder, to be fetched again.
    auto dropped = [](const Entry& e) { return e.name.starts_with("broken.") || e.name == "cut.png"; };
    std::string map = R"({"FileMap":{)";
    for (auto& e : entries) {
        if (e.bytes) Put(e.name, *e.bytes);
        map += "\"" + e.name + "\":\"v-" + e.name + "\",";
    }
    // Each entry ended in a comma; the last one becomes the brace that closes the inner object,
    // and the brace added below closes the outer one.
    map.back() = '}';
    Put(MediaStorage::FILE_MAP, map + "}");

    MediaStorage::LoadFileMap();
    // Reading the map says nothing about the two files missing from the disk; loading the media
    // reports them.
    EXPECT_TRUE(h.LogLines().empty());
    LoadMedia();

    // Asks for a name outside the map to get hold of the shared blank picture.
    auto blank = MediaStorage::GetImage("never.png");
    EXPECT_EQ(LinesContaining("MissingFile"), 2);
    for (auto& e : entries) {
        SCOPED_TRACE(e.name);
        if (dropped(e)) {
            EXPECT_EQ(MediaStorage::FileVersion(e.name), std::nullopt);
            EXPECT_FALSE(std::filesystem::exists(Folder() / e.name));
            EXPECT_EQ(LinesContaining("MediaStorage: " + e.name + " does not decode; it is removed"), 1);
        } else {
            EXPECT_EQ(MediaStorage::FileVersion(e.name), "v-" + e.name) << "every other entry stays in the map";
            // The version comes from the map alone, but existence also needs the file: "gone.png"
            // keeps its version and yet doesn't exist.
            EXPECT_EQ(MediaStorage::FileExists(e.name), e.bytes.has_value());
        }
        if (!e.error.empty()) {
            EXPECT_GE(LinesContaining(e.error), 1);
        }
        if (e.width) {
            auto picture = MediaStorage::GetImage(e.name);
            ASSERT_NE(picture, blank);
            EXPECT_EQ(picture->Width(), e.width);
            EXPECT_EQ(picture->Height(), e.height);
            EXPECT_EQ(picture->Wrap, engine::WrapMode::Clamp);
        } else if (e.sound && !dropped(e)) {
            auto clip = MediaStorage::GetAudio(e.name);
            ASSERT_NE(clip, nullptr);
            // The sound has 800 frames at 8000 Hz, hence 0.1 seconds.
            EXPECT_NEAR(clip->Length(), 0.1f, 0.01f);
        } else if (dropped(e) && !e.sound) {
            EXPECT_NE(MediaStorage::GetImage(e.name), blank) << "an undecodable picture is still stored";
        } else if (!e.sound) {
            // Covers the missing files and the upper-case extensions. The bytes behind "pic.PNG"
            // are a proper picture, so it is the case of the extension that keeps it out.
            EXPECT_EQ(MediaStorage::GetImage(e.name), blank);
            EXPECT_EQ(MediaStorage::GetAudio(e.name), nullptr);
        }
    }
    EXPECT_EQ(LinesContaining("not supported extension"), 2);
    // The repaired map reaches the disk with the next save; the next download fetches them again.
    MediaStorage::SaveFileMap();
    // Parses the map from disk instead of asking the storage, to show that the removals were
    // really written.
    const auto saved = MediaMetaInfo::FromJsonText(MapText());
    ASSERT_TRUE(saved);
    for (auto& e : entries) EXPECT_EQ(saved->FileMap.Contains(e.name), !dropped(e)) << e.name;
}

TEST_F(MediaStorageTest, ModelsAreSavedPerLanguageAndReadBack) {
    Kerrow::Model model;
    model.Games = std::vector{fake::Game("g1", {"games/g1.png"})};
    model.Mats = std::vector{fake::Mat(7, "Ёжик", {"mats/7.png"}, {"mats/7.wav"})};
    model.Background = fake::Background("bg/back.png", "2023");
    MediaStorage::Model = model;
    MediaStorage::SaveModel("ru");
    // Compares the whole log, so saving a model must produce this line and no other.
    EXPECT_EQ(h.LogLines(), (std::vector<std::string>{"MediaStorage: ru_model saved"}));
    EXPECT_EQ(FolderFiles(), (std::set<std::string>{"ru_model.json"}));

    const auto saved = engine::OrderedJson::parse(ReadAll(Folder() / "ru_model.json"));
    // Sections that were not set are written as null and keep their place in the order.
    std::vector<std::string> keys;
    for (auto& [key, value] : saved.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Games", "Exercises", "Lifehacks", "Mats", "Background"}));
    EXPECT_TRUE(saved["Exercises"].is_null());
    EXPECT_EQ(saved["Mats"][0]["name"], "Ёжик");

    // Empties the model in memory, so what is found after loading can have come just from the
    // file.
    MediaStorage::Model = {};
    Log::Clear();
    MediaStorage::LoadModel("en");
    EXPECT_EQ(MediaStorage::Model, Kerrow::Model{}) << "no English model saved: nothing changes";
    EXPECT_TRUE(h.LogLines().empty());
    MediaStorage::LoadModel("ru");
    EXPECT_EQ(MediaStorage::Model, model);
    EXPECT_TRUE(h.LogLines().empty());
}

TEST_F(MediaStorageTest, ACorruptMapOrModelIsLoggedAndThePreviousOneKept) {
    // Both pictures are on disk but the first map lists only "a.png". If a bad map were accepted
    // even in part, "b.png" would start to exist.
    Put("a.png", PngBytes(1, 1));
    Put("b.png", PngBytes(1, 1));
    Put(MediaStorage::FILE_MAP, R"({"FileMap":{"a.png":"v1"}})");
    MediaStorage::LoadFileMap();
    MediaStorage::Model.Games = std::vector{fake::Game("kept", {"kept.png"})};
    MediaStorage::SaveModel("en");
    const Kerrow::Model kept = MediaStorage::Model;

    // The last text is a complete map followed by stray words; it must be refused as a whole.
    // Unlike an absent file, an empty one counts as corrupt.
    for (std::string text : {"", "{", "[]", "\"FileMap\"", "42", "null", R"({"FileMap":{"b.png":5}})",
                             R"({"FileMap":["b.png"]})", R"({"FileMap":{"b.png":"v"}} trailing)"}) {
        SCOPED_TRACE(text);
        Put(MediaStorage::FILE_MAP, text);
        Log::Clear();
        MediaStorage::LoadFileMap();
        EXPECT_FALSE(h.Errors().empty());
        EXPECT_TRUE(MediaStorage::FileExists("a.png"));
        EXPECT_EQ(MediaStorage::FileVersion("a.png"), "v1");
        EXPECT_FALSE(MediaStorage::FileExists("b.png"));
    }
    // These fail at different depths, from unparsable text to a wrong type inside one game, and
    // none may leave a half-filled model.
    for (std::string text : {"", "{", "[]", "null", R"({"Games":5})", R"({"Games":[{"id":[1]}]})", R"({"Games":[3]})"}) {
        SCOPED_TRACE(text);
        Put("en_model.json", text);
        Log::Clear();
        MediaStorage::LoadModel("en");
        EXPECT_FALSE(h.Errors().empty());
        EXPECT_EQ(MediaStorage::Model, kept);
    }
}

TEST_F(MediaStorageTest, UnsafeNamesAreNeitherWrittenNorReadBack) {
    // A model already on disk, which the save to "x/en_model.json" below must not overwrite.
    const std::string ownModel = R"({"Games":null,"Exercises":null,"Lifehacks":null,"Mats":null,"Background":null})";
    Put("en_model.json", ownModel);
    // The check applies to the part after the last slash, so "x/" is an empty name and "a/.." is
    // "..". The storage's own file names are refused as well. The length 8 is given because a
    // plain literal would end at its zero byte.
    const std::string paths[] = {
        "x/",           ".",          "..",           "a/..",          "a\\b.png",
        "tab\t.png",    "line\n.png", std::string("nul\0.png", 8), "del\x7f.png", "fileMap.json",
        "x/en_model.json", "ru_model.json", ".partial-abc.png",
    };
    for (auto& path : paths) {
        SCOPED_TRACE(path);
        Log::Clear();
        auto texture = std::make_shared<engine::Texture>(1, 1);
        MediaStorage::SaveTextureFromBinary(path, Bytes(PngBytes(1, 1)), texture, "v");
        MediaStorage::SaveAudioFromBinary(path, Bytes(WavBytes()), nullptr, "v");
        // One line from the picture and one from the sound.
        EXPECT_EQ(LinesContaining("unsafe file name"), 2);
        EXPECT_FALSE(MediaStorage::FileExists(path));
        // A refused picture is not kept in memory either.
        EXPECT_NE(MediaStorage::GetImage(path), texture);
    }
    MediaStorage::SaveFileMap();
    EXPECT_EQ(MapText(), R"({"FileMap":{}})");
    EXPECT_EQ(ReadAll(Folder() / "en_model.json"), ownModel);
    EXPECT_EQ(FolderFiles(), (std::set<std::string>{"fileMap.json", "en_model.json"}));

    // A map that lists such names (or paths) reads none of them. Each of these files would log a
    // decoding error if it were read.
    const std::string page = "<html>not a picture</html>";
    // These pages lie outside the media folder, one reached by a relative path and one by an
    // absolute path.
    std::ofstream(h.DataDir() / "outside.png") << page;
    const fs::path elsewhere = h.DataDir() / "elsewhere";
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "far.png") << page;
    Put("a\\b.png", page);
    Put("ok.png", PngBytes(2, 3));
    const std::string unsafe[] = {"../outside.png", (elsewhere / "far.png").string(), "a\\b.png", "fileMap.json",
                                  "en_model.json", ".", "..", "", "sub/ok.png"};
    // Built as JSON rather than by joining strings, so the backslash in a name is escaped
    // properly.
    engine::OrderedJson map;
    for (auto& name : unsafe) map["FileMap"][name] = "v";
    map["FileMap"]["ok.png"] = "v";
    Put(MediaStorage::FILE_MAP, map.dump());
    Log::Clear();
    MediaStorage::LoadFileMap();
    // One line for each of the nine names. "sub/ok.png" is among them: a saved path is cut to its
    // last part, but a map entry must be a bare name.
    EXPECT_EQ(LinesContaining("unsafe file name"), int(std::size(unsafe)));
    LoadMedia();
    // Together these two show that no refused entry was opened or even looked for.
    EXPECT_EQ(LinesContaining("image was not loaded"), 0);
    EXPECT_EQ(LinesContaining("MissingFile"), 0);
    // Three rows high, so it is the decoded file and not the blank picture, which has one.
    EXPECT_EQ(MediaStorage::GetImage("ok.png")->Height(), 3);
    MediaStorage::SaveFileMap();
    EXPECT_EQ(MapText(), R"({"FileMap":{"ok.png":"v"}})");
}

TEST_F(MediaStorageTest, FailedWritesAreLoggedAndLeaveNoTemporaryFiles) {
    // A folder standing where a file should go makes its write fail.
    fs::create_directory(Folder() / "pic.png");
    MediaStorage::SaveTextureFromBinary("media/pic.png", Bytes(PngBytes(1, 1)), std::make_shared<engine::Texture>(1, 1), "v1");
    // The failure happens in the writer, so its log line and the removal from the map can be
    // relied on only after the flush.
    MediaStorage::FlushWrites();
    EXPECT_EQ(LinesContaining("MediaStorage: pic.png not saved"), 1);
    EXPECT_FALSE(MediaStorage::FileExists("pic.png"));
    MediaStorage::SaveFileMap();
    EXPECT_EQ(MapText(), R"({"FileMap":{}})") << "the map lists only what is on disk whole";
    EXPECT_FALSE(MediaStorage::DiskFull()) << "only a lack of space stops the writes";

    fs::remove(Folder() / MediaStorage::FILE_MAP);
    fs::create_directory(Folder() / MediaStorage::FILE_MAP);
    fs::create_directory(Folder() / "ru_model.json");
    Log::Clear();
    MediaStorage::SaveFileMap();
    MediaStorage::SaveModel("ru");
    // One error for the map and one for the model; a failed save must not also report success.
    EXPECT_EQ(h.Errors().size(), 2u);
    EXPECT_FALSE(h.Logged("FileMap saved"));
    EXPECT_FALSE(h.Logged("ru_model saved"));
    EXPECT_EQ(FolderFiles(), (std::set<std::string>{"pic.png", "fileMap.json", "ru_model.json"}));
}

TEST_F(MediaStorageTest, ReplacingACacheFileNeverChangesTheOldFileInPlace) {
    // A second name for each old file sees it exactly as it was: the new content went to a new
    // file that took the name, so a crash half-way leaves the old content whole.
    struct Case {
        // The save function puts the version text into the file's content, so the two generations
        // differ and the newer one can be recognised.
        std::string file;
        std::function<void(const std::string& version)> save;
    } cases[] = {
        {"fileMap.json",
         [](const std::string& version) {
             // The version serves as the picture's bytes, which works because saving doesn't
             // decode them.
             MediaStorage::SaveTextureFromBinary("m/pic.png", Bytes(version), nullptr, version);
             MediaStorage::SaveFileMap();
         }},
        {"ru_model.json",
         [](const std::string& version) {
             MediaStorage::Model.Games = std::vector{fake::Game("g", {"g.png"}, version)};
             MediaStorage::SaveModel("ru");
         }},
        {"pic.png",
         [](const std::string& version) {
             MediaStorage::SaveTextureFromBinary("m/pic.png", Bytes(version), nullptr, version);
             MediaStorage::FlushWrites();
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.file);
        c.save("first");
        const std::string before = ReadAll(Folder() / c.file);
        const fs::path witness = h.DataDir() / ("witness-" + c.file);
        // A hard link is a second name for the same file data. Writing in place would change what
        // the link shows; replacing the name leaves it on the old data.
        fs::create_hard_link(Folder() / c.file, witness);
        c.save("second");
        EXPECT_EQ(ReadAll(witness), before);
        EXPECT_NE(ReadAll(Folder() / c.file), before);
        EXPECT_NE(ReadAll(Folder() / c.file).find("second"), std::string::npos);
    }
    for (auto& name : FolderFiles()) EXPECT_FALSE(name.starts_with(engine::TEMP_FILE_PREFIX)) << name;
}

TEST_F(MediaStorageTest, LoadingTheMapClearsLeftoversOfInterruptedWritesButNotWritesInFlight) {
    // Stands for a write cut short by a crash; loading the map should delete it.
    Put(std::string(engine::TEMP_FILE_PREFIX) + "Xy12Ab", "half a file");
    // Big enough that the writer is still busy when the map is loaded again, as when the
    // download scene is reopened right after a run.
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) {
        names.push_back("big" + std::to_string(i) + ".png");
        // Twelve files of 1 MiB each are queued without waiting, each filled with its own number.
        MediaStorage::SaveTextureFromBinary(names.back(), std::vector<std::uint8_t>(1 << 20, std::uint8_t(i)), nullptr, "v");
    }
    // Runs while writes may be under way, so the clean-up must tell their temporary files from the
    // abandoned one.
    MediaStorage::LoadFileMap();
    MediaStorage::FlushWrites();
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
    std::set<std::string> expected(names.begin(), names.end());
    // The leftover is gone and the twelve files are there. No map appears, as none was saved.
    EXPECT_EQ(FolderFiles(), expected);
    for (auto& name : names) EXPECT_EQ(fs::file_size(Folder() / name), std::uintmax_t(1) << 20) << name;
}

}  // namespace

namespace {

TEST_F(MediaStorageTest, CachedMediaPastTheirBudgetAreRefusedByNameAndStayCached) {
    // A cache of big pictures or long sounds must not take more than its budget at a start, or
    // every start would be killed for its memory; what does not fit is named, and not fetched
    // again. Every file of a kind is decoded at once, so the budget also bounds those in flight.
    struct Case {
        std::string kind, extension;
        std::string bytes;
        engine::MemoryBudget& budget;
        // Follows from the 16 MiB limit set below. With two pictures kept, a third needs 8 + 8 =
        // 16 and fits; a fourth would need 12 + 8 = 20. Four sounds take about 14.7 MiB, and a
        // fifth would pass 18.
        int mostKept;
    } cases[] = {
        // 4 MiB kept, 8 MiB while it decodes.
        {"picture", ".png", PngBytes(1024, 1024), engine::PictureBudget::Memory(), 3},
        // Four minutes at 8000 Hz: 3.7 MiB kept and while it decodes (its header says how long).
        {"sound", ".wav", WavBytes(8000 * 240), engine::SoundBudget::Memory(), 4},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Log::Clear();
        c.budget.SetLimit(16u << 20);
        std::string map = R"({"FileMap":{)";
        for (int i = 0; i < 8; ++i) {
            const std::string name = c.kind + std::to_string(i) + c.extension;
            Put(name, c.bytes);
            map += "\"" + name + "\":\"v1\",";
        }
        // Listed after the big files, to show that refusing those doesn't close the budget to
        // something small.
        const std::string small = c.kind == "sound" ? WavBytes(800) : PngBytes(4, 4);
        Put("small" + c.extension, small);
        Put(MediaStorage::FILE_MAP, map + "\"small" + c.extension + "\":\"v1\"}}");
        MediaStorage::LoadFileMap();
        LoadMedia();
        auto blank = MediaStorage::GetImage("never.png");
        // A sound that was not loaded is null, while a picture that was not loaded is the shared
        // blank.
        auto kept = [&](const std::string& name) {
            return c.kind == "sound" ? MediaStorage::GetAudio(name) != nullptr : MediaStorage::GetImage(name) != blank;
        };
        int decoded = 0;
        for (int i = 0; i < 8; ++i) {
            const std::string name = c.kind + std::to_string(i) + c.extension;
            SCOPED_TRACE(name);
            decoded += kept(name);
            // Exactly one refusal for a file left out, and none for a file that was kept.
            EXPECT_EQ(LinesContaining("MediaStorage: " + c.kind + " " + name + " refused: "), kept(name) ? 0 : 1);
            EXPECT_TRUE(MediaStorage::FileExists(name)) << "refused, yet still cached";
        }
        // How many fit depends on how the decodes overlap, so a range is checked, not a fixed
        // count.
        EXPECT_GE(decoded, 1);
        EXPECT_LE(decoded, c.mostKept);
        EXPECT_TRUE(kept("small" + c.extension)) << "a small one still fits";
        EXPECT_LE(c.budget.Used(), c.budget.Limit());
    }
    // The limits are static and would otherwise carry over into later tests.
    engine::PictureBudget::SetLimit(engine::PictureBudget::DEFAULT_BYTES);
    engine::SoundBudget::SetLimit(engine::SoundBudget::DEFAULT_BYTES);
}

TEST_F(MediaStorageTest, AWriteThatFindsTheDiskFullStopsTheWritesWithOneLineAndTheMapListsWhatIsWhole) {
    SmallDisk disk(Folder(), 1 << 20);
    // The small disk can't be mounted everywhere; without it this case can't be produced, so the
    // test is skipped with the reason.
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    // The writer waits behind a gate while another program fills the disk behind the app's back.
    std::promise<void> open;
    std::shared_future<void> gate = open.get_future().share();
    // The callback of this first write blocks until the promise is set, which holds back the
    // writes queued behind it.
    engine::BackgroundWriter::Write("/nonexistent/gate", {}, [gate](const std::string&, int) { gate.wait(); });
    // On a disk of 1024 KiB the two pictures alone fit, at 600. With the other program's 500 KiB,
    // the first brings the total to 800 and the second would need 1100, so just "b.png" fails.
    const std::string a(300 << 10, 'a'), b(300 << 10, 'b');
    MediaStorage::SaveTextureFromBinary("m/a.png", Bytes(a), nullptr, "v1");
    MediaStorage::SaveTextureFromBinary("m/b.png", Bytes(b), nullptr, "v1");
    EXPECT_TRUE(MediaStorage::FileExists("b.png")) << "handed to the writer";
    Put("other program.bin", std::string(500 << 10, 'x'));
    // Must come before the flush, which would otherwise wait on the closed gate without end.
    open.set_value();
    MediaStorage::FlushWrites();

    EXPECT_EQ(LinesContaining("MediaStorage: the disk is full (b.png not saved: "), 1);
    EXPECT_TRUE(MediaStorage::DiskFull());
    EXPECT_TRUE(MediaStorage::FileExists("a.png"));
    // The entry made when the write was queued is taken back once it fails.
    EXPECT_FALSE(MediaStorage::FileExists("b.png"));
    // Nothing more is written or listed, and nothing more said.
    MediaStorage::SaveTextureFromBinary("m/c.png", Bytes("c"), nullptr, "v1");
    MediaStorage::FlushWrites();
    EXPECT_FALSE(MediaStorage::FileExists("c.png"));
    EXPECT_EQ(LinesContaining("the disk is full"), 1);
    // The map is still written after the disk was found full, so the next start learns what is
    // whole.
    MediaStorage::SaveFileMap();
    EXPECT_EQ(MapText(), R"({"FileMap":{"a.png":"v1"}})");
    EXPECT_EQ(ReadAll(Folder() / "a.png"), a);
    // The failed write leaves no partial file behind.
    EXPECT_EQ(FolderFiles(), (std::set<std::string>{"a.png", "fileMap.json", "other program.bin"}));

    // The next start tries again, and with room the file is written.
    fs::remove(Folder() / "other program.bin");
    // Loading the map is what clears the disk-full state; without it the save below would be
    // dropped like "c.png".
    MediaStorage::LoadFileMap();
    EXPECT_FALSE(MediaStorage::DiskFull());
    MediaStorage::SaveTextureFromBinary("m/b.png", Bytes(b), nullptr, "v2");
    MediaStorage::SaveFileMap();
    EXPECT_EQ(ReadAll(Folder() / "b.png"), b);
    EXPECT_EQ(MapText(), R"({"FileMap":{"a.png":"v1","b.png":"v2"}})");
}

}  // namespace
