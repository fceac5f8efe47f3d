#pragma once
#include <httplib.h>

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/records/Records.h"

// A content server on 127.0.0.1 for tests: every path answers what the test set for it (404
// otherwise), and every request is counted.
class FakeContentServer {
public:
    struct Answer {
        int Status = 200;
        std::string Body;
        std::string ContentType = "application/json";
        // Seconds before the answer is sent; cut short when the server stops.
        double DelaySeconds = 0;
        // Sent this many bytes a second, without a length, when above 0.
        int TrickleBytesPerSecond = 0;
        // Sent in chunks without announcing its length.
        bool Chunked = false;
        // Sent as they are, e.g. a Content-Encoding for a body compressed beforehand.
        std::vector<std::pair<std::string, std::string>> Headers = {};
    };

    FakeContentServer();
    ~FakeContentServer();
    FakeContentServer(const FakeContentServer&) = delete;
    FakeContentServer& operator=(const FakeContentServer&) = delete;

    // "http://127.0.0.1:<port>", the base address the app is given.
    std::string Base() const;
    // `path` as the server decodes it, e.g. "/storage/lh/thumb 1.png".
    void Set(const std::string& path, Answer answer);
    void SetJson(const std::string& path, std::string body) { Set(path, {200, std::move(body), "application/json", 0}); }
    void SetFile(const std::string& path, std::string bytes, std::string type = "application/octet-stream") {
        Set(path, {200, std::move(bytes), std::move(type), 0});
    }

    // Answers the connection check with "[]" and the lists of `lang` with the members of
    // `model` (a null member answers "null").
    void ServeModel(const Kerrow::Model& model, const std::string& lang = "en");
    // ServeModel, and MediaFor each file that the records name under "/storage/".
    void Serve(const Kerrow::Model& model, const std::string& lang = "en");

    // Delays every answer set so far whose path begins with `prefix`.
    void Delay(const std::string& prefix, double seconds);

    // Requests of the decoded `path` so far.
    int Count(const std::string& path) const;
    // Requests whose decoded path begins with `prefix`.
    int CountUnder(const std::string& prefix) const;
    // The request targets exactly as sent (still percent-encoded), in arrival order.
    std::vector<std::string> Targets() const;

private:
    void Handle(const httplib::Request& req, httplib::Response& res);

    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _mutex;
    std::condition_variable _stopping;
    bool _stopped = false;
    std::map<std::string, Answer> _answers;
    std::map<std::string, int> _counts;
    std::vector<std::string> _targets;
};

// A socket on 127.0.0.1 that accepts connections, reads what comes and never answers.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(_port); }
    // Connections accepted so far.
    int Connections() const;

private:
    int _listen = -1;
    int _wake[2] = {-1, -1};
    int _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    int _connections = 0;
};

// Real media bytes for the fake server.
std::string PngBytes(int width, int height);
std::string JpegBytes(int width, int height);
// A mono 16-bit PCM WAV of `frames` samples at 8000 Hz.
std::string WavBytes(int frames = 800);
// `bytes` compressed as gzip.
std::string Gzip(const std::string& bytes);
// What Serve sends for a media path: WavBytes() for ".wav", a 5 × 4 JPEG for ".jpg", else a
// 4 × 3 PNG.
std::string MediaFor(const std::string& path);

// Content records as the content server sends them; a file list given no paths is null.
namespace fake {
Kerrow::Game Game(std::string id, std::vector<std::string> previews, std::string version = "v1");
Kerrow::Exercise Exercise(std::string id, std::vector<std::string> covers, std::vector<std::string> images,
                          std::string version = "v1");
// One video per thumbnail given.
Kerrow::Lifehack Lifehack(std::string id, std::vector<std::string> covers, std::vector<std::string> thumbnails,
                          std::string version = "v1");
Kerrow::Mat Mat(std::int32_t id, std::string name, std::vector<std::string> images, std::vector<std::string> audios,
                std::string version = "v1");
Kerrow::Background Background(std::string path, std::string version = "v1");
// A JSON array of records, as the lists are sent.
template <class T>
std::string Json(const std::vector<T>& records) {
    return engine::json::Write(Kerrow::List<T>(records)).dump();
}
}  // namespace fake
