#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/ContentServer.h"
#include "support/RawHttp.h"

namespace fs = std::filesystem;

namespace {

// The folders have to be made first, because an ofstream does not create them. The stream is a
// temporary that ends with the statement, so the bytes are written out before a request can ask
// for them.
void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A content folder in a fresh temporary directory, with a secret file beside it that no
// request may reach, and the server running on it.
class ContentServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        _root = fs::temp_directory_path() / ("zavikom-server-" + std::to_string(random()));
        Content = _root / "content";
        fs::create_directories(Content);
        // One level above Content: from `content/storage`, two steps of `..` lead exactly here, as
        // some targets of the 404 test try.
        WriteFile(_root / "secret.txt", "secret");
        // The callback runs on the server's worker threads, hence the lock. It holds `this`, so
        // the mutex and the lines must outlive the server.
        Server = std::make_unique<server::ContentServer>(Content, [this](std::string_view line) {
            std::lock_guard lock(_logMutex);
            _logLines.emplace_back(line);
        });
        // Port 0 lets the system pick a free port; Start returns the one it got.
        Port = Server->Start("127.0.0.1", 0);
    }

    void TearDown() override {
        // The reset comes first so that no worker reads the folder or writes to the log while they
        // go away. Left to the destructor, _logLines and _logMutex would be destroyed before
        // Server, since members go in the reverse order of their declaration.
        Server.reset();
        fs::remove_all(_root);
    }

    // Sends `target` exactly as written: it is percent-encoded already.
    httplib::Result Get(const std::string& target, const httplib::Headers& headers = {}) {
        httplib::Client client("127.0.0.1", Port);
        client.set_url_encode(false);
        return client.Get(target, headers);
    }

    std::vector<std::string> LogAfterStop() {
        Server->Stop();  // joins the workers, so every finished request has been logged
        std::lock_guard lock(_logMutex);
        return _logLines;
    }

    fs::path Outside(const std::string& name) const { return _root / name; }

    fs::path Content;
    std::unique_ptr<server::ContentServer> Server;
    int Port = 0;

private:
    fs::path _root;
    std::mutex _logMutex;
    std::vector<std::string> _logLines;
};

// A path of one or two parts below `/api/` stands for the file of that name with `.json` added:
// `/api/en/carpet` answers `api/en/carpet.json`. Each file holds its own name, so an answer taken
// from another file is noticed.
TEST_F(ContentServerTest, EveryApiPathAnswersItsJsonFile) {
    const std::vector<std::string> names = {
        "languages",   "game",        "background-image", "en/lifehack", "ru/lifehack",
        "en/exercise", "ru/exercise", "en/carpet",        "ru/carpet",
    };
    for (const auto& name : names) WriteFile(Content / "api" / (name + ".json"), R"({"file":")" + name + R"(","name":"Ёжик"})");

    for (const auto& name : names) {
        SCOPED_TRACE(name);
        auto res = Get("/api/" + name);
        ASSERT_TRUE(res) << httplib::to_string(res.error());
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(res->body, R"({"file":")" + name + R"(","name":"Ёжик"})");
        EXPECT_EQ(res->get_header_value("Content-Type"), "application/json; charset=utf-8");
    }
}

TEST_F(ContentServerTest, StorageFilesArriveWholeWithTheirContentType) {
    // Target is what the request line says and Stored the path below `storage` it must lead to.
    // They differ where the server has to work: `%20` becomes a space, a `.` segment falls away,
    // while a `+` stays a plus. Type follows from the extension, in capitals too (`.JPG`), and a
    // file with none gets application/octet-stream.
    struct Case {
        std::string Target;
        std::string Stored;
        std::string Type;
    };
    const std::vector<Case> cases = {
        {"/storage/images/mats/hedgehog.png", "images/mats/hedgehog.png", "image/png"},
        {"/storage/images/exercises/Frog%20Jump.JPG", "images/exercises/Frog Jump.JPG", "image/jpeg"},
        {"/storage/images/mats/%D1%91%D0%B6%D0%B8%D0%BA%20%D0%BC%D0%B0%D1%82.png", "images/mats/ёжик мат.png", "image/png"},
        {"/storage/audio/mats/hedgehog_ru.ogg", "audio/mats/hedgehog_ru.ogg", "audio/ogg"},
        {"/storage/audio/mats/hedgehog+en.wav", "audio/mats/hedgehog+en.wav", "audio/wav"},
        {"/storage/videos/lifehacks/./morning.mp4", "videos/lifehacks/morning.mp4", "video/mp4"},
        {"/storage/misc/notes", "misc/notes", "application/octet-stream"},
    };
    for (const auto& c : cases) WriteFile(Content / "storage" / c.Stored, "bytes of " + c.Stored);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.Target);
        auto res = Get(c.Target);
        ASSERT_TRUE(res) << httplib::to_string(res.error());
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(res->body, "bytes of " + c.Stored);
        EXPECT_EQ(res->get_header_value("Content-Type"), c.Type);
        EXPECT_EQ(res->get_header_value("Accept-Ranges"), "bytes");
    }
}

TEST_F(ContentServerTest, ByteRangesAnswerTheRequestedBytes) {
    std::string video;
    // Neighbouring letters are 7 or 8 steps apart in the alphabet, and i / 26 shifts each run of
    // 26 by one: byte 0 is `a`, byte 1 `h`, byte 26 `b`. A slice that starts one byte or 26 bytes
    // off therefore has other contents.
    for (int i = 0; i < 1000; ++i) video += char('a' + (i * 7 + i / 26) % 26);
    WriteFile(Content / "storage" / "videos" / "тропинка.mp4", video);
    const std::string target = "/storage/videos/%D1%82%D1%80%D0%BE%D0%BF%D0%B8%D0%BD%D0%BA%D0%B0.mp4";

    struct Case {
        std::string Range;
        std::size_t First, Last;  // expected bytes, inclusive
    };
    // The file has 1000 bytes, 0 to 999. `-5` asks for the last five, from 1000 - 5 = 995; an open
    // end and an end past the file both stop at 999.
    const std::vector<Case> cases = {
        {"bytes=0-9", 0, 9},       {"bytes=100-199", 100, 199}, {"bytes=990-", 990, 999},
        {"bytes=-5", 995, 999},    {"bytes=995-5000", 995, 999}, {"bytes=999-999", 999, 999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Range);
        auto res = Get(target, {{"Range", c.Range}});
        ASSERT_TRUE(res) << httplib::to_string(res.error());
        EXPECT_EQ(res->status, 206);
        EXPECT_EQ(res->body, video.substr(c.First, c.Last - c.First + 1));
        EXPECT_EQ(res->get_header_value("Content-Range"),
                  "bytes " + std::to_string(c.First) + "-" + std::to_string(c.Last) + "/1000");
        EXPECT_EQ(res->get_header_value("Content-Type"), "video/mp4");
    }

    auto past = Get(target, {{"Range", "bytes=1000-"}});
    ASSERT_TRUE(past);
    EXPECT_EQ(past->status, 416);
    EXPECT_EQ(past->get_header_value("Content-Range"), "bytes */1000");
}

// The parts of a multipart/byteranges body: each part's Content-Range and bytes.
std::vector<std::pair<std::string, std::string>> ByteRangeParts(const std::string& body, const std::string& type) {
    // Takes everything after `boundary=` (9 characters), so the parameter has to be the last one
    // and unquoted. The caller checks that it is there before calling.
    const std::string boundary = type.substr(type.find("boundary=") + 9);
    std::vector<std::pair<std::string, std::string>> parts;
    std::size_t at = 0;
    const std::string open = "--" + boundary + "\r\n";
    // `at` stands on a delimiter at the start of each pass. The closing delimiter has `--` where
    // this one has a line break, so it ends the loop.
    while (body.compare(at, open.size(), open) == 0) {
        const auto head = body.find("\r\n\r\n", at);
        const auto range = body.find("Content-Range: ", at);
        // The line break before a delimiter belongs to the delimiter and not to the part. The
        // part's bytes therefore stop at `next`, and `at` moves 2 on, to the dashes.
        const auto next = body.find("\r\n--" + boundary, head);
        // Leaves `at` on the damaged part, so the check after the loop fails instead of a short
        // list passing quietly.
        if (head == std::string::npos || range == std::string::npos || next == std::string::npos) break;
        parts.emplace_back(body.substr(range + 15, body.find("\r\n", range) - range - 15), body.substr(head + 4, next - head - 4));
        at = next + 2;
    }
    EXPECT_EQ(body.substr(at), "--" + boundary + "--\r\n") << "the body ends with the closing delimiter";
    return parts;
}

TEST_F(ContentServerTest, SeveralRangesAnswerTheirPartsOrTheWholeFile) {
    std::string video;
    for (int i = 0; i < 1000; ++i) video += char('a' + (i * 7 + i / 26) % 26);
    WriteFile(Content / "storage" / "videos" / "clip.mp4", video);
    using Spans = std::vector<std::pair<std::size_t, std::size_t>>;  // inclusive
    struct Case {
        std::string Range;
        int Status;
        Spans Parts;  // one part: a plain 206; none with 200: the whole file
    };
    // Builds `0-0,10-10` up to `160-160`: 17 single bytes with nine between neighbours, so none
    // touch and they cannot be joined into fewer parts.
    std::string seventeen = "bytes=0-0";
    for (int i = 1; i < 17; ++i) seventeen += "," + std::to_string(i * 10) + "-" + std::to_string(i * 10);
    // Parts come back in file order, not in the order asked: `-5,0-0` gives 0-0 and then 995-999.
    // In `990-2000,-5` the first range is cut to 990-999 and swallows 995-999, which leaves a
    // plain 206 with one part.
    const std::vector<Case> cases = {
        {"bytes=0-9,20-29", 206, {{0, 9}, {20, 29}}},
        {"bytes=-5,0-0", 206, {{0, 0}, {995, 999}}},
        {"bytes=500-, 0-1", 206, {{0, 1}, {500, 999}}},
        {"bytes=0-9,5-14", 206, {{0, 14}}},           // overlapping parts are joined
        {"bytes=0-9,10-19", 206, {{0, 19}}},          // and touching ones
        {"bytes=990-2000,-5", 206, {{990, 999}}},
        {"bytes=2000-3000,0-1", 206, {{0, 1}}},       // a part past the end is left out
        {"bytes=2000-,3000-3001", 416, {}},
        {seventeen, 200, {}},                          // more parts than a file's worth answering
        {"bytes=5-1", 200, {}},                        // not a valid range set: ignored
        {"items=0-1", 200, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Range);
        auto res = Get("/storage/videos/clip.mp4", {{"Range", c.Range}});
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.Status);
        if (c.Status == 416) {
            EXPECT_EQ(res->get_header_value("Content-Range"), "bytes */1000");
        } else if (c.Status == 200) {
            EXPECT_EQ(res->body, video);
        } else if (c.Parts.size() == 1) {
            const auto [first, last] = c.Parts[0];
            EXPECT_EQ(res->get_header_value("Content-Range"),
                      "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/1000");
            EXPECT_EQ(res->body, video.substr(first, last - first + 1));
        } else {
            const auto type = res->get_header_value("Content-Type");
            ASSERT_EQ(type.rfind("multipart/byteranges; boundary=", 0), 0u) << type;
            EXPECT_EQ(res->get_header_value("Content-Length"), std::to_string(res->body.size()));
            const auto parts = ByteRangeParts(res->body, type);
            ASSERT_EQ(parts.size(), c.Parts.size());
            for (std::size_t i = 0; i < parts.size(); ++i) {
                const auto [first, last] = c.Parts[i];
                EXPECT_EQ(parts[i].first, "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/1000");
                EXPECT_EQ(parts[i].second, video.substr(first, last - first + 1));
            }
        }
    }
}

TEST_F(ContentServerTest, EveryErrorAnswerSaysWhyInJson) {
    WriteFile(Content / "storage" / "cat.png", "cat");
    WriteFile(Content / "api" / "game.json", "[]");
    struct Case {
        const char* what;
        std::string request;
        int status;
    };
    const std::string tail = " HTTP/1.1\r\nHost: h\r\n";
    // The 9000 characters are more than httplib's default limits of 8192 for a form body and for a
    // request target. The body over the cap is only announced in Content-Length and not sent, so
    // the answer must come from the header alone.
    const Case cases[] = {
        // httplib's own refusals
        {"a form body over httplib's limit for forms",
         "POST /api/game" + tail + "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 9000\r\n\r\n" +
             std::string(9000, 'a'), 413},
        {"a multipart body without a boundary",
         "POST /api/comment" + tail + "Content-Type: multipart/form-data\r\nContent-Length: 2\r\n\r\nab", 400},
        {"an address too long", "GET /storage/" + std::string(9000, 'a') + tail + "\r\n", 414},
        {"no file there", "GET /storage/dog.png" + tail + "\r\n", 404},
        {"no route there", "POST /api/game" + tail + "Content-Length: 2\r\n\r\nab", 404},
        {"a range outside the file", "GET /storage/cat.png" + tail + "Range: bytes=10-\r\n\r\n", 416},
        // refused before httplib reads it
        {"a malformed request line", "NONSENSE\r\n\r\n", 400},
        {"a body over the cap", "POST /api/game" + tail + "Content-Length: 100000000\r\n\r\n", 413},
        {"a coding not taken", "POST /api/game" + tail + "Content-Encoding: br\r\nContent-Length: 1\r\n\r\nx", 415},
        {"a chunk size that is no number", "POST /api/game" + tail + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto answer = rawhttp::Exchange(Port, c.request);
        EXPECT_EQ(answer.Status, c.status) << answer.Head;
        EXPECT_EQ(answer.Header("Content-Type"), "application/json");
        // With exceptions off, a body that is no JSON gives a discarded value, which fails the
        // object check below with the text printed.
        const auto body = nlohmann::json::parse(answer.Body, nullptr, false);
        ASSERT_TRUE(body.is_object()) << answer.Body;
        EXPECT_TRUE(body["message"].is_string() && !body["message"].get<std::string>().empty()) << answer.Body;
    }
    // The file that the 416 is about is there, whole.
    EXPECT_EQ(Get("/storage/cat.png")->body, "cat");
}

TEST_F(ContentServerTest, MissingFilesAndWaysOutOfTheFolderAnswer404) {
    WriteFile(Content / "api" / "game.json", "[]");
    WriteFile(Content / "storage" / "images" / "cat.png", "cat");
    // This path has no `..` in it; it leaves the folder only when the link is followed.
    fs::create_symlink(Outside("secret.txt"), Content / "storage" / "images" / "link.png");
    // Each target below would name an existing file if it were followed naively.
    const std::vector<std::string> targets = {
        "/storage/images/dog.png",
        "/storage/images",
        "/storage/",
        "/api/de/carpet",
        "/api/en/recipes",
        "/api/game.json",
        "/api/../api/game",
        "/storage/../api/game.json",
        "/storage/../../secret.txt",
        "/storage/%2e%2e/%2E%2E/secret.txt",
        "/storage/images/..%2f..%2f..%2fsecret.txt",
        "/storage/images%5c..%5c..%5c..%5csecret.txt",
        "/storage/images/cat.png%00.txt",
        "/storage/" + Outside("secret.txt").string(),
        "/storage/images/link.png",
    };
    // The list mixes missing files, folders, `..` both plain and encoded, an encoded backslash and
    // NUL, an absolute path and the link. They share one answer, so the status does not tell a
    // refused path from a missing one.
    for (const auto& target : targets) {
        SCOPED_TRACE(target);
        auto res = Get(target);
        ASSERT_TRUE(res) << httplib::to_string(res.error());
        EXPECT_EQ(res->status, 404);
        // The file's text and its name share this word, so an error message that repeats such a
        // target fails too.
        EXPECT_EQ(res->body.find("secret"), std::string::npos);
    }
    // The folder itself is served, so the refusals above are not a broken server.
    auto cat = Get("/storage/images/cat.png");
    ASSERT_TRUE(cat);
    EXPECT_EQ(cat->body, "cat");
}

TEST_F(ContentServerTest, EachRequestIsLoggedWithItsDecodedPathAndStatus) {
    WriteFile(Content / "storage" / "images" / "ёжик мат.png", "png");
    ASSERT_TRUE(Get("/storage/images/%D1%91%D0%B6%D0%B8%D0%BA%20%D0%BC%D0%B0%D1%82.png"));
    ASSERT_TRUE(Get("/api/game"));

    // Each line is written once its answer is out, by the worker that served it: two requests'
    // lines may come in either order.
    auto lines = LogAfterStop();
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"GET /api/game 404", "GET /storage/images/ёжик мат.png 200"}));
}

TEST_F(ContentServerTest, ABusyPortIsReportedAndTheServerStopsForGood) {
    server::ContentServer second(Content, [](std::string_view) {});
    EXPECT_THROW(second.Start("127.0.0.1", Port), std::runtime_error);

    Server->Stop();
    Server->Stop();
    httplib::Client client("127.0.0.1", Port);
    EXPECT_FALSE(client.Get("/api/languages"));

    // Stopping at once after starting must not hang.
    for (int i = 0; i < 20; ++i) {
        // Destroyed at the end of each pass without a call to Stop, so the destructor has to end
        // the server by itself.
        server::ContentServer quick(Content, [](std::string_view) {});
        EXPECT_GT(quick.Start("127.0.0.1", 0), 0);
    }
}

TEST(ResolveInside, KeepsPathsBelowTheRoot) {
    const auto root = fs::temp_directory_path() / ("zavikom-resolve-" + std::to_string(std::random_device()()));
    WriteFile(root / "a" / "b.png", "b");
    // The result is a canonical path, while the root is passed in as it is: the temporary
    // directory may itself be reached through a link.
    const auto real = fs::canonical(root / "a" / "b.png");
    EXPECT_EQ(server::ResolveInside(root, "a/b.png"), real);
    EXPECT_EQ(server::ResolveInside(root, "a//./b.png"), real);
    using namespace std::string_literals;
    // `a` is a folder, not a file. `a/../a/b.png` would end at the existing picture and is refused
    // all the same. The `s` literal keeps the NUL at the end, which a plain C string would lose.
    for (const auto& bad : {""s, "a"s, "/a/b.png"s, "a/../a/b.png"s, "a\\b.png"s, "a/b.png\0"s}) {
        EXPECT_EQ(server::ResolveInside(root, bad), std::nullopt) << bad;
    }
    fs::remove_all(root);
}

}  // namespace
