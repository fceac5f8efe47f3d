#pragma once
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/feedback/ReviewController.h"
#include "engine/testing/Harness.h"

// A feedback server on 127.0.0.1 whose every answer the test sets, GET or POST, by path; the
// requests it had are kept with their query and headers.
class ScriptedFeedbackServer {
public:
    struct Answer {
        int Status = 200;
        std::string Body;
        // Seconds the answer waits after the request has been counted.
        double DelaySeconds = 0;
        // The answer waits until Release() (or the server's end): a server that took the
        // request and thinks for ever.
        bool Stall = false;
        // After Body, this many bytes of filler, sent in chunks as the client takes them (no
        // length announced), so that the server never holds them.
        std::size_t StreamBytes = 0;
    };
    struct Seen {
        std::string Method, Path, Query, Accept;
        std::map<std::string, std::string> Fields;  // a form's text fields
        std::string PhotoName, PhotoType, Photo;
    };

    ScriptedFeedbackServer();
    ~ScriptedFeedbackServer();
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(_port); }
    void Set(const std::string& path, Answer answer);
    std::vector<Seen> Requests() const;
    // Answers sent so far, their delays over.
    int Answered() const { return _answered; }
    // Lets every stalled answer go.
    void Release();
    // Bytes of filler the clients took.
    std::size_t Streamed() const { return _streamed; }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _mutex;
    std::map<std::string, Answer> _answers;
    std::vector<Seen> _seen;
    std::atomic<int> _answered{0};
    std::atomic<std::size_t> _streamed{0};
    std::condition_variable _released;
    bool _isReleased = false;
};

// The real menu, its feedback form talking to `base`.
struct FeedbackScene {
    engine::testing::Harness& H;
    ReviewController* Form = nullptr;
    engine::GameObject* Root = nullptr;

    FeedbackScene(engine::testing::Harness& h, const std::string& base, int language = 10);
    // What the screen shows: "asking", "write", "promo", "waiting" or a mix.
    std::string Parts() const;
    bool Shown(const std::string& path) const;
    std::string TextAt(const std::string& path) const;
    // Attaches `file` through a gallery that hands it over, stepping until the form has it.
    bool AttachPhoto(const std::filesystem::path& file);
    // Writes the review, attaches the photo, presses Send, types the address and presses Done.
    void WriteAndSend(const std::string& review, const std::filesystem::path& photo, const std::string& email);
    // Steps until the log holds `text`.
    bool WaitForLog(const std::string& text, double seconds = 10);
};

// A small real PNG or JPEG in a temporary folder.
std::filesystem::path WritePicture(const std::filesystem::path& dir, const std::string& name, int width, int height,
                                   bool jpeg = false);
