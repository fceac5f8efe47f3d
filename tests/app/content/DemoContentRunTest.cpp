#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "engine/json/Json.h"
#include "support/RunApp.h"

namespace {

// The development content server with the demo content, as a separate process on a free port
// of 127.0.0.1.
class DemoServer {
public:
    DemoServer() {
        int out[2];
        if (pipe(out) != 0) return;
        _pid = fork();
        if (_pid == 0) {
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
            const std::string binary = std::string(ZAVIKOM_BINARY_DIR) + "/bin/zavikom-content-server";
            const std::string content = std::string(ZAVIKOM_SOURCE_DIR) + "/demo";
            execl(binary.c_str(), binary.c_str(), "--content", content.c_str(), "--port", "0", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        if (line.rfind("port ", 0) == 0) _port = std::stoi(line.substr(5));
    }
    ~DemoServer() { Stop(); }
    void Stop() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
        // The server stops cleanly on SIGTERM; a crash or a sanitizer's report at its exit fails the run.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the content server ended with status " << status;
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(_port); }
    int Port() const { return _port; }

private:
    pid_t _pid = -1;
    int _port = 0;
};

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

    auto first = RunApp({"--headless", "--data-dir", dir.string(), "--server", server.Base(), "--script", "-"},
                        "wait-scene start\nclick RU\nwait-scene menu 60\nprint-active NoInternet\n");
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
    EXPECT_EQ(model.at("Mats").size(), 12u);

    server.Stop();
    std::filesystem::remove(storage / "ёжик мат.png");
    auto offline = RunApp({"--headless", "--data-dir", dir.string(), "--server", "http://127.0.0.1:1", "--script", "-"},
                          "wait-scene menu 60\nprint-active NoInternet\n");
    ASSERT_EQ(offline.ExitCode, 0) << offline.Err;
    EXPECT_EQ(offline.Out, "yes\n");
    EXPECT_NE(offline.Err.find("MissingFile"), std::string::npos);
    EXPECT_NE(offline.Err.find("NO INTERNET!"), std::string::npos);
    EXPECT_EQ(ReadJson(storage / "ru_model.json").at("Mats").size(), 12u) << "the cached model is kept";

    DemoServer again;
    auto back = RunApp({"--headless", "--data-dir", dir.string(), "--server", again.Base(), "--script", "-"},
                       "wait-scene menu 60\n");
    ASSERT_EQ(back.ExitCode, 0) << back.Err;
    EXPECT_TRUE(std::filesystem::is_regular_file(storage / "ёжик мат.png")) << "the deleted file is fetched again";
    std::filesystem::remove_all(dir);
}
