/*
 * Tests the HTTP client against servers on the loopback address, so that no outside network is
 * needed. A request is sent and the harness is then stepped until it is done, after which the test
 * looks at the status, the body and the kind of failure. One server gives real answers over HTTP,
 * while the other takes connections and stays silent, which is how the time limits are reached.
 * Further tests cover requests awaited in a task, files read from the storage folder, and
 * percent-encoding.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <limits>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/net/Http.h"
#include "engine/platform/Storage.h"
#include "engine/task/Behaviour.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// A real HTTP server on 127.0.0.1 for the duration of a test.
class TestServer {
public:
    TestServer() {
        server.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("hello " + req.get_header_value("X-Name"), "text/plain");
        });
        server.Get("/error", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        server.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            // The length is given because the content starts with a zero byte, which would end a
            // plain C string at once.
            res.set_content(std::string("\x00\x01\xff", 3), "application/octet-stream");
        });
        // Answers with what it understood of the form, joined by bars: the email, then the photo's
        // file name, type and size in bytes.
        server.Post("/upload", [](const httplib::Request& req, httplib::Response& res) {
            const auto& file = req.get_file_value("photo");
            res.set_content(req.get_file_value("email").content + "|" + file.filename + "|" + file.content_type + "|" +
                                std::to_string(file.content.size()),
                            "text/plain");
        });
        // Binding comes before the thread starts, so the port is already known when Url is used.
        // The wait below then keeps a test from sending its request before the server runs.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters: the client's connections go first, then the server stops, which lets the
    // listening thread return. The join has to come last but cannot be left out, as destroying a
    // joinable std::thread ends the program.
    ~TestServer() {
        Http::Shutdown();  // lets the server's kept-alive connection go
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    httplib::Server server;
    int port = 0;
    std::thread thread;
};

// A socket that accepts connections (through the kernel's backlog) and never answers.
class SilentServer {
public:
    // The address is zeroed, so the port asked for is 0 and the kernel picks a free one;
    // getsockname then reads back which. Since accept is never called, a client gets its
    // connection but no answer.
    SilentServer() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd, 16);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
    }
    ~SilentServer() { ::close(fd); }
    int fd = -1;
    int port = 0;
};

// Gives a port that was free a moment ago and has no listener any more, so that connecting to it
// fails.
int ClosedPort() {
    SilentServer s;
    return s.port;  // closed again when `s` goes
}

struct HttpTest : ::testing::Test {
    engine::testing::Harness h;
    // Sends the request and steps the harness until it is done, with 20 as the limit of the wait.
    // A request that never ends is reported as a failure, but is still returned, so the caller's
    // own checks run too.
    HttpRequest Run(HttpRequest request) {
        request.Send();
        EXPECT_TRUE(h.StepUntil([&] { return request.IsDone(); }, 20));
        return request;
    }
};

// An answer with an error status is an HTTP error and keeps its code; a request that got no answer
// is a network error with code 0. The error column holds a part of the message, and "onnect" fits
// both "Connect" and "connect".
TEST_F(HttpTest, TellsSuccessHttpErrorsAndNetworkFailuresApart) {
    TestServer server;
    struct Case {
        std::string url;
        bool network, http;
        long status;
        std::string body, error;
    } cases[] = {
        {server.Url("/hello"), false, false, 200, "hello ", ""},
        {server.Url("/missing"), false, true, 404, "", "404"},
        {server.Url("/error"), false, true, 500, "broken", "500"},
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x", true, false, 0, "", "onnect"},
        {"ftp://127.0.0.1/x", true, false, 0, "", "unsupported"},
        {"file:///etc/passwd", true, false, 0, "", "unsupported"},
    };
    for (auto& c : cases) {
        auto r = Run(HttpRequest::Get(c.url));
        EXPECT_EQ(r.IsNetworkError(), c.network) << c.url;
        EXPECT_EQ(r.IsHttpError(), c.http) << c.url;
        EXPECT_EQ(r.ResponseCode(), c.status) << c.url;
        EXPECT_EQ(r.Succeeded(), !c.network && !c.http) << c.url;
        if (!c.http) {
            EXPECT_EQ(r.Text(), c.body) << c.url;
        }
        EXPECT_NE(r.Error().find(c.error), std::string::npos) << c.url << ": " << r.Error();
    }
}

TEST_F(HttpTest, SendsHeadersAndReturnsBytes) {
    TestServer server;
    auto greeting = Run(HttpRequest::Get(server.Url("/hello"), {{"X-Name", "Masha"}}));
    EXPECT_EQ(greeting.Text(), "hello Masha");
    auto bytes = Run(HttpRequest::Get(server.Url("/bytes")));
    EXPECT_EQ(bytes.Bytes(), (std::vector<std::uint8_t>{0, 1, 255}));
}

TEST_F(HttpTest, PostsAMultipartFormWithAFile) {
    TestServer server;
    // The server reports the size it received, so a file cut short on the way would show in the
    // answer.
    std::vector<std::uint8_t> photo(70000, 7);
    auto r = Run(HttpRequest::PostForm(server.Url("/upload"), {FormField::Text("email", "mum@example.org"),
                                                               FormField::File("photo", "photo.png", "image/png", photo)}));
    ASSERT_TRUE(r.Succeeded()) << r.Error();
    EXPECT_EQ(r.Text(), "mum@example.org|photo.png|image/png|70000");
}

TEST_F(HttpTest, LimitsPastWhatCurlTakesStillGiveARequestThatEnds) {
    // Seconds that do not fit curl's milliseconds are cut to what fits, not overflowed.
    TestServer server;
    Http::Settings().ConnectTimeoutSeconds = 1e300;
    Http::Settings().StallSeconds = std::numeric_limits<long>::max();
    Http::Settings().RequestSeconds = 1e300;
    auto r = Run(HttpRequest::Get(server.Url("/hello")).SetTimeLimit(1e300));
    EXPECT_TRUE(r.Succeeded()) << r.Error();
    SilentServer silent;
    // The silent server never answers, so this one-second limit on the whole request is what ends
    // it.
    Http::Settings().RequestSeconds = 1;
    auto cut = Run(HttpRequest::Get("http://127.0.0.1:" + std::to_string(silent.port) + "/never"));
    EXPECT_TRUE(cut.TimedOut()) << cut.Error();
    EXPECT_FALSE(cut.CouldNotConnect()) << "it connected, then said nothing";
}

TEST_F(HttpTest, AStalledAnswerEndsInAFailure) {
    SilentServer silent;
    // Here the limit on silence ends the request, and the failure has to count as an unreachable
    // server although the connection itself was made.
    Http::Settings().StallSeconds = 1;
    auto r = Run(HttpRequest::Get("http://127.0.0.1:" + std::to_string(silent.port) + "/never"));
    EXPECT_TRUE(r.IsNetworkError());
    EXPECT_TRUE(r.ServerUnreachable()) << r.Error();
}

class Fetcher : public Behaviour {
public:
    std::vector<std::string> Bodies;
    // The addresses are taken by value because a coroutine keeps copies of such parameters in its
    // frame. The caller passes temporaries, and references to them would dangle once the task is
    // resumed after a co_await.
    Task<> Chain(std::string a, std::string b) {
        auto first = HttpRequest::Get(a);
        co_await first;
        Bodies.push_back(first.Text());
        auto second = HttpRequest::Get(b);
        co_await second;
        Bodies.push_back(second.Text());
    }
};

TEST_F(HttpTest, ATaskAwaitsRequestsOneAfterAnother) {
    TestServer server;
    Fetcher* fetcher = nullptr;
    h.Build("s", [&](Scene&) { fetcher = &GameObject::Create("F").AddComponent<Fetcher>(); });
    auto task = fetcher->StartTask(fetcher->Chain(server.Url("/hello"), server.Url("/error")));
    ASSERT_TRUE(h.StepUntil([&] { return task.IsDone(); }));
    // The second answer has status 500, yet its body arrives as well: an HTTP error does not break
    // off the task.
    EXPECT_EQ(fetcher->Bodies, (std::vector<std::string>{"hello ", "broken"}));
}

TEST_F(HttpTest, StorageFilesAreReadOnlyInsideTheStorageFolder) {
    // The space in the name checks that such a path still reaches its file.
    const auto inside = Storage::PersistentDataPath() / "sound one.wav";
    std::ofstream(inside) << "RIFF";
    auto ok = Run(HttpRequest::GetStorageFile(inside));
    EXPECT_TRUE(ok.Succeeded()) << ok.Error();
    EXPECT_EQ(ok.Text(), "RIFF");
    // The first path starts in the storage folder but climbs out through "..", so comparing just
    // the beginning of the path would let it pass.
    for (auto outside : {Storage::PersistentDataPath() / ".." / "preferences.sqlite3", std::filesystem::path("/etc/passwd")}) {
        auto refused = Run(HttpRequest::GetStorageFile(outside));
        EXPECT_TRUE(refused.IsNetworkError()) << outside;
        EXPECT_TRUE(refused.Bytes().empty()) << outside;
    }
}

// Encoding works on bytes, not letters: "Ё" is the two UTF-8 bytes D0 81 and becomes "%D0%81". The
// case with a zero byte gives its length, so that the zero stays part of the text.
TEST(PercentEncode, KeepsOnlyTheUnreservedBytes) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"1+1", "1%2B1"},
        {"a&b=c", "a%26b%3Dc"},
        {"mama@mail.ru", "mama%40mail.ru"},
        {"Ёжик", "%D0%81%D0%B6%D0%B8%D0%BA"},
        {"/?#%", "%2F%3F%23%25"},
        {std::string("\0\xFF", 2), "%00%FF"},
        {"", ""},
    };
    for (const auto& [text, encoded] : cases) EXPECT_EQ(PercentEncode(text), encoded) << text;
    EXPECT_EQ(Http::EncodePath("mats/ёж 1.png"), "mats/%D1%91%D0%B6%201.png") << "a path keeps its slashes";
}

}  // namespace
