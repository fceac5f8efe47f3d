// Clients that try to wear the server down: bodies that never end or grow when decoded, clients
// that send slowly or sit idle. The server refuses the first as they arrive, within bounded
// memory, and keeps answering everyone else.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>
#include <vector>

#include "engine/gfx/Texture.h"
#include "server/ContentServer.h"
#include "server/FeedbackApi.h"
#include "server/HttpServer.h"
#include "support/RawHttp.h"
#include "support/ServerProcess.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class HostileClients : public ::testing::Test {
protected:
    void SetUp() override {
        Content = fs::temp_directory_path() / ("zavikom-hostile-" + std::to_string(std::random_device()()));
        fs::create_directories(Content / "api");
        std::ofstream(Content / "api" / "languages.json") << R"(["en","ru"])";
    }
    void TearDown() override { fs::remove_all(Content); }

    fs::path Content;
};

std::string Upload(const std::string& email) {
    engine::Texture picture(32, 32);
    picture.Fill({0.2f, 0.6f, 0.9f, 1});
    const auto png = picture.EncodeToPNG();
    return rawhttp::Multipart({{"email", email}, {"description", "Good mats"},
                               {"photo", std::string(png.begin(), png.end()), "p.png", "image/png"}});
}

std::string PostHead(const std::string& framing) {
    return std::string("POST /api/comment HTTP/1.1\r\nHost: h\r\nContent-Type: ") + rawhttp::MULTIPART_TYPE + "\r\n" +
           framing + "\r\n";
}

// A gzip body of `mebibytes` MiB of zeros in one member: about a thousandth of that on the wire.
std::string GzipOfZeros(std::size_t mebibytes) { return rawhttp::Compress(std::string(mebibytes << 20, '\0')); }

TEST_F(HostileClients, BodiesPastTheCapAreRefusedAsTheyArriveWithTheServersMemoryBounded) {
    ServerProcess server(Content);
    ASSERT_GT(server.Port(), 0);
    // What a served upload brings in (the decoders, SQLite, ICU's tables) is there before measuring.
    const std::string upload = Upload("mum@example.com");
    ASSERT_EQ(rawhttp::Exchange(server.Port(), PostHead("Content-Length: " + std::to_string(upload.size()) + "\r\n") + upload).Status, 201);
    const long before = server.ResidentKiB();

    const std::string zeros64 = GzipOfZeros(64);
    // 1 GiB in 1,024 members of 1 MiB each.
    const std::string member = GzipOfZeros(1);
    std::string zeros1024;
    for (int i = 0; i < 1024; ++i) zeros1024 += member;
    const std::string chunk = rawhttp::Chunked(std::string(64 * 1024, 'x'), 64 * 1024);
    const std::string oneChunk = chunk.substr(0, chunk.size() - 5);  // without the last chunk
    struct Case {
        const char* what;
        std::string head;
        std::vector<std::string> pieces;
        std::size_t repeat;
    };
    const std::vector<Case> cases = {
        {"256 MiB chunked, no length", PostHead("Transfer-Encoding: chunked\r\n"), {oneChunk}, 4096},
        {"64 MiB in one gzip member", PostHead("Content-Encoding: gzip\r\nContent-Length: " + std::to_string(zeros64.size()) + "\r\n"), {zeros64}, 1},
        {"1 GiB in gzip members, chunked", PostHead("Content-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n"),
         {rawhttp::Chunked(zeros1024, 4096)}, 1},
        {"10 GB by its length", PostHead("Content-Length: 10000000000\r\n"), {std::string(64 * 1024, 'x')}, 4096},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rawhttp::Connection connection(server.Port());
        connection.SendWhileListening(c.head, c.pieces, c.repeat);
        const auto answer = connection.Read();
        EXPECT_EQ(answer.Status, 413) << answer.Head;
        const auto body = nlohmann::json::parse(answer.Body, nullptr, false);
        EXPECT_TRUE(body.is_object() && body.value("message", "").find("larger than") != std::string::npos) << answer.Body;
        EXPECT_TRUE(answer.Closed);
    }
    // Four at once.
    std::vector<std::thread> clients;
    std::atomic<int> refused{0};
    for (int i = 0; i < 4; ++i)
        clients.emplace_back([&] {
            rawhttp::Connection connection(server.Port());
            connection.SendWhileListening(cases[1].head, cases[1].pieces, 1);
            if (connection.Read().Status == 413) ++refused;
        });
    for (auto& client : clients) client.join();
    EXPECT_EQ(refused, 4);

    // The cap is 8 MiB and a bit: a body is held up to it, and decoded (on one thread, one body
    // at a time) up to it again. Holding any of the bodies above whole would take 256 MiB or more.
    const long grown = server.PeakResidentKiB() - before;
    EXPECT_LT(grown, 64 * 1024) << "the peak grew by " << grown << " KiB";
    // And the server still takes uploads.
    const std::string next = Upload("dad@example.com");
    EXPECT_EQ(rawhttp::Exchange(server.Port(), PostHead("Content-Length: " + std::to_string(next.size()) + "\r\n") + next).Status, 201);
}

TEST_F(HostileClients, AWellBehavedClientIsAnsweredWhileOthersTrickleOrSitIdle) {
    server::ContentServer server(Content, [](std::string_view) {});
    const int port = server.Start("127.0.0.1", 0);
    // Sixteen clients send their request a byte at a time, and sixteen keep a connection open
    // after one request: with a worker each, they would take all sixteen.
    const std::string request = "GET /api/languages HTTP/1.1\r\nHost: h\r\n\r\n";
    std::vector<std::unique_ptr<rawhttp::Connection>> trickling, idle;
    for (int i = 0; i < 16; ++i) {
        idle.push_back(std::make_unique<rawhttp::Connection>(port));
        idle.back()->Send(request);
        ASSERT_EQ(idle.back()->Read().Status, 200);
        trickling.push_back(std::make_unique<rawhttp::Connection>(port));
    }
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        for (std::size_t at = 0; !done && at < request.size(); ++at) {
            for (auto& connection : trickling) connection->Send(request.substr(at, 1));
            for (int i = 0; i < 20 && !done; ++i) std::this_thread::sleep_for(10ms);
        }
    });

    httplib::Client fresh("127.0.0.1", port), kept("127.0.0.1", port);
    for (auto* client : {&fresh, &kept}) {
        client->set_connection_timeout(2s);
        client->set_read_timeout(2s);
    }
    fresh.set_keep_alive(false);
    kept.set_keep_alive(true);
    for (int i = 0; i < 20; ++i) {
        for (auto* client : {&fresh, &kept}) {
            const auto res = client->Get("/api/languages");
            ASSERT_TRUE(res) << "request " << i << ": " << httplib::to_string(res.error());
            EXPECT_EQ(res->status, 200);
        }
    }
    done = true;
    trickle.join();
}

TEST_F(HostileClients, SlowRequestsMeetTheirDeadlineAndIdleConnectionsMakeRoom) {
    server::HttpLimits limits;
    limits.RequestTime = 600ms;
    limits.ReadPause = 300ms;
    limits.KeepAlive = 300ms;
    server::ContentServer server(Content, [](std::string_view) {}, limits);
    const int port = server.Start("127.0.0.1", 0);

    // A byte every 100 ms: never silent for long, but not done by the deadline.
    rawhttp::Connection trickling(port);
    const std::string request = "GET /api/languages HTTP/1.1\r\nHost: h\r\n\r\n";
    rawhttp::Answer late;
    for (std::size_t at = 0; at < request.size() && late.Status == 0; ++at) {
        trickling.Send(request.substr(at, 1));
        late = trickling.Read(100ms);
    }
    EXPECT_EQ(late.Status, 408);
    EXPECT_TRUE(late.Closed);
    // Half a request, then nothing.
    rawhttp::Connection stalled(port);
    stalled.Send("GET /api/lang");
    const auto silent = stalled.Read(2s);
    EXPECT_EQ(silent.Status, 408);
    EXPECT_NE(silent.Body.find("stopped arriving"), std::string::npos) << silent.Body;
    // Nothing after an answer: the connection is closed without a word.
    rawhttp::Connection idle(port);
    idle.Send(request);
    EXPECT_EQ(idle.Read().Status, 200);
    EXPECT_TRUE(idle.ClosedWithin(2s));

    // When every connection is taken, the one that has waited longest for a request of its own
    // is closed for the newcomer.
    limits.KeepAlive = 30s;
    limits.MaxConnections = 4;
    server::ContentServer full(Content, [](std::string_view) {}, limits);
    const int fullPort = full.Start("127.0.0.1", 0);
    std::vector<std::unique_ptr<rawhttp::Connection>> waiting;
    for (int i = 0; i < 4; ++i) {
        waiting.push_back(std::make_unique<rawhttp::Connection>(fullPort));
        waiting.back()->Send(request);
        ASSERT_EQ(waiting.back()->Read().Status, 200);
    }
    EXPECT_EQ(rawhttp::Exchange(fullPort, request).Status, 200);
    EXPECT_TRUE(waiting.front()->ClosedWithin(2s));
    waiting[3]->Send(request);
    EXPECT_EQ(waiting[3]->Read().Status, 200);
}

}  // namespace
