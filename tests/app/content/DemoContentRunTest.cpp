/*
 * Runs the app three times over one data folder and checks its exit code, its answers on standard
 * output, its log on standard error and the files left in storage. The runs depend on their order.
 * The first fills the cache, one file is then deleted, the second starts from that cache with no
 * server to reach, and the third has a server again and must restore the deleted file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "engine/json/Json.h"
#include "support/DemoServer.h"
#include "support/RunApp.h"

namespace {

engine::Json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return engine::Json::parse(in);
}

}  // namespace

// The app's main job from end to end: a first start downloads the demo content and reaches the
// menu; a start without the server reaches the menu from the cache; a deleted file comes back.
TEST(DemoContentRunTest, DownloadsCachesAndStartsWithoutTheServer) {
    const auto dir = FreshDir("demo-run");
    const auto storage = dir / "storage";
    DemoServer server;
    ASSERT_GT(server.Port(), 0);

    // Only this script clicks RU. The later runs wait for the menu straight away, so the language
    // chosen here has to survive in the data folder.
    auto first = RunApp({"--headless", "--data-dir", dir.string(), "--server", server.Base(), "--script", "-"},
                        "wait-scene start\nclick RU\nwait-scene menu 60\nwait-log \"OnEnterState MainState\"\nprint-active NoInternet\n");
    ASSERT_EQ(first.ExitCode, 0) << first.Err;
    EXPECT_EQ(first.Out, "no\n");
    for (auto line : {"Finished Games", "Finished Lifehacks", "Finished exercises", "Finished Mats", "Finished background",
                      "MediaStorage: FileMap saved", "MediaStorage: ru_model saved"})
        EXPECT_NE(first.Err.find(line), std::string::npos) << line;

    const auto map = ReadJson(storage / "fileMap.json").at("FileMap");
    ASSERT_GT(map.size(), 40u);
    for (auto& [name, version] : map.items()) {
        EXPECT_TRUE(std::filesystem::is_regular_file(storage / name)) << name;
        EXPECT_TRUE(version.is_string()) << name;
    }
    EXPECT_TRUE(map.contains("ёжик мат.png")) << "a Cyrillic name with a space keeps the server's spelling";
    const auto model = ReadJson(storage / "ru_model.json");
    EXPECT_EQ(model.at("Mats").size(), 8u);

    server.Stop();
    // Only the file goes; fileMap.json still lists it. The offline start therefore meets a listed
    // name with nothing on disk and must log MissingFile yet still reach the menu.
    std::filesystem::remove(storage / "ёжик мат.png");
    auto offline = RunApp({"--headless", "--data-dir", dir.string(), "--server", "http://127.0.0.1:1", "--script", "-"},
                          "wait-scene menu 60\nwait-log \"OnEnterState MainState\"\nprint-active NoInternet\n");
    ASSERT_EQ(offline.ExitCode, 0) << offline.Err;
    EXPECT_EQ(offline.Out, "yes\n");
    EXPECT_NE(offline.Err.find("MissingFile"), std::string::npos);
    EXPECT_NE(offline.Err.find("NO INTERNET!"), std::string::npos);
    EXPECT_EQ(ReadJson(storage / "ru_model.json").at("Mats").size(), 8u) << "the cached model is kept";

    // A second server object stands in for the stopped one, so its address is passed to the app
    // afresh.
    DemoServer again;
    auto back = RunApp({"--headless", "--data-dir", dir.string(), "--server", again.Base(), "--script", "-"},
                       "wait-scene menu 60\n");
    ASSERT_EQ(back.ExitCode, 0) << back.Err;
    EXPECT_TRUE(std::filesystem::is_regular_file(storage / "ёжик мат.png")) << "the deleted file is fetched again";
    std::filesystem::remove_all(dir);
}
