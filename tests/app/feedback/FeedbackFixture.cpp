/*
 * Gives the feedback tests a scripted HTTP server on loopback and a built menu whose form talks to
 * it. The server's handler runs on the server's threads while the test calls Set, Requests and
 * Release, so the answers, the recorded requests and the release flag are shared under one mutex,
 * and the two counters are atomic. The scene's helpers press buttons and step the harness, since
 * the form moves on only as the harness steps.
 */
#include "FeedbackFixture.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/content/DataDownloader.h"
#include "app/core/GameData.h"
#include "app/core/ServerAddress.h"
#include "app/feedback/ReviewController.h"
#include "app/menu/MenuStates.h"
#include "engine/gfx/Texture.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"
#include "engine/platform/Photos.h"
#include "engine/ui/Graphic.h"
#include "support/TestMenu.h"

ScriptedFeedbackServer::ScriptedFeedbackServer() {
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
        Seen seen{req.method, req.path, "", req.get_header_value("Accept"), {}, "", "", ""};
        for (const auto& [key, value] : req.params) seen.Query += (seen.Query.empty() ? "" : "&") + key + "=" + value;
        for (const auto& [name, field] : req.files) {
            if (field.filename.empty()) {
                seen.Fields[name] = field.content;
            } else {
                seen.PhotoName = field.filename;
                seen.PhotoType = field.content_type;
                seen.Photo = field.content;
            }
        }
        Answer answer{404, "", 0};
        {
            std::unique_lock lock(_mutex);
            // Recorded before any stall or delay, so a test can wait until Requests() shows a
            // request that has no answer yet.
            _seen.push_back(seen);
            if (auto it = _answers.find(req.path); it != _answers.end()) answer = it->second;
            // The wait gives the mutex up while it blocks, so Set, Requests and Release still
            // work. The flag is never set back: after Release() later stalls pass at once.
            if (answer.Stall) _released.wait(lock, [this] { return _isReleased; });
        }
        if (answer.DelaySeconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(answer.DelaySeconds));
        res.status = answer.Status;
        // Counted before the body goes out, so a test that waits for Answered() must still leave
        // time for the answer to arrive.
        ++_answered;
        if (answer.StreamBytes == 0) {
            res.set_content(answer.Body, "application/json");
            return;
        }
        // The provider runs after this handler has returned, once for each piece, so what is left
        // to send lives in shared pointers and not in locals.
        auto left = std::make_shared<std::size_t>(answer.StreamBytes);
        auto head = std::make_shared<std::string>(answer.Body);
        res.set_chunked_content_provider("application/json", [this, left, head](std::size_t, httplib::DataSink& sink) {
            if (!head->empty()) {
                if (!sink.write(head->data(), head->size())) return false;
                head->clear();
            }
            static const std::string filler(64 * 1024, ' ');
            // Pieces of 64 KiB, the last one shorter: 100 KiB go as 64 and 36. A failed write ends
            // the transfer, and its bytes are not counted.
            const std::size_t n = std::min(*left, filler.size());
            if (n > 0) {
                if (!sink.write(filler.data(), n)) return false;
                *left -= n;
                _streamed += n;
            }
            if (*left == 0) sink.done();
            return true;
        });
    };
    _server.Get(".*", handle);
    _server.Post(".*", handle);
    // One request a connection, so that stopping never waits for a kept-alive one to time out.
    _server.set_keep_alive_max_count(1);
    // Binding comes before the thread starts, so that Base() knows the port as soon as the
    // constructor returns.
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ScriptedFeedbackServer::~ScriptedFeedbackServer() {
    // A handler still stalled would keep the server's thread from ending, and join() would wait
    // for ever.
    Release();
    _server.stop();
    _thread.join();
}

void ScriptedFeedbackServer::Set(const std::string& path, Answer answer) {
    std::lock_guard lock(_mutex);
    _answers[path] = std::move(answer);
}

void ScriptedFeedbackServer::Release() {
    {
        // Set under the mutex, or a handler between its check and its sleep could miss the
        // notification.
        std::lock_guard lock(_mutex);
        _isReleased = true;
    }
    _released.notify_all();
}

std::vector<ScriptedFeedbackServer::Seen> ScriptedFeedbackServer::Requests() const {
    std::lock_guard lock(_mutex);
    return _seen;
}

FeedbackScene::FeedbackScene(engine::testing::Harness& h, const std::string& base, int language) : H(h) {
    EXPECT_TRUE(engine::Localization::LoadTables(ZAVIKOM_SOURCE_DIR "/assets/l10n"));
    GameData::SetLanguage(language);
    ServerAddress::Set(base);
    h.Build("menu", [this](engine::Scene&) {
        auto menu = BuildTestMenu();
        auto& state = *menu.Find<ReviewState>();
        Form = dynamic_cast<ReviewController*>(state.ReviewController.Get());
        Root = state.Canvas.Get();
    });
    DataDownloader::Instance->server = base;
    h.Step();
}

std::string FeedbackScene::Parts() const {
    std::string out;
    const std::pair<const char*, const char*> parts[] = {
        {"asking", "AskingPart"}, {"write", "WritePart"}, {"promo", "PromoPart"}, {"waiting", "WaitingPart"}};
    for (const auto& [part, name] : parts)
        if (Shown(std::string("Menu/ReviewCanvas/Body/") + name)) out += (out.empty() ? "" : "+") + std::string(part);
    return out.empty() ? "none" : out;
}

bool FeedbackScene::Shown(const std::string& path) const {
    // A wrong path fails the test instead of passing for a hidden object.
    auto* object = H.Find(path);
    EXPECT_NE(object, nullptr) << path;
    return object && object->ActiveInHierarchy();
}

std::string FeedbackScene::TextAt(const std::string& path) const {
    auto* object = H.Find(path);
    EXPECT_NE(object, nullptr) << path;
    auto* text = object ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
    return text ? text->GetText() : "<no text at " + path + ">";
}

bool FeedbackScene::AttachPhoto(const std::filesystem::path& file) {
    engine::GalleryPicker::SetService(std::make_unique<engine::FixedFileGallery>(file.string()));
    // Only lines after this count, so a failure logged for an earlier file does not end the wait
    // for this one.
    const std::size_t before = engine::Log::LineCount();
    const auto earlier = Form->TestTexture;
    H.Press("Menu/ReviewCanvas/Body/WritePart/PhotoSide/AddPhoto");
    H.Step();
    H.Press("Menu/ReviewCanvas/ChooseMode/Card/FromGallery");
    // The wait ends on either outcome; the second comparison tells a new photo from a logged
    // failure or a timeout.
    return H.StepUntil([&] {
        return engine::Log::Contains("Couldn't load texture from", before) || Form->TestTexture != earlier;
    }) && Form->TestTexture != earlier;
}

void FeedbackScene::WriteAndSend(const std::string& review, const std::filesystem::path& photo, const std::string& email) {
    auto* text = H.Find("Menu/ReviewCanvas/Body/WritePart/Words/InputText")->GetComponent<engine::InputField>();
    text->SetText(review);
    EXPECT_TRUE(AttachPhoto(photo));
    H.Press("Menu/ReviewCanvas/Body/WritePart/PhotoSide/Send");
    H.Step();
    EXPECT_TRUE(Shown("Menu/ReviewCanvas/EmailCanvas"));
    H.Find("Menu/ReviewCanvas/EmailCanvas/Card/Email")->GetComponent<engine::InputField>()->SetText(email);
    // Returns without waiting for the upload; callers step until the outcome they expect.
    H.Press("Menu/ReviewCanvas/EmailCanvas/Card/Done");
}

bool FeedbackScene::WaitForLog(const std::string& text, double seconds) {
    return H.StepUntil([&] { return engine::Log::Contains(text); }, seconds);
}

std::filesystem::path WritePicture(const std::filesystem::path& dir, const std::string& name, int width, int height, bool jpeg) {
    engine::Texture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.SetPixel(x, y, {x / float(width), y / float(height), 0.5f, 1});
    const auto bytes = jpeg ? picture.EncodeToJPG() : picture.EncodeToPNG();
    const auto file = dir / name;
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // its path is returned.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return file;
}
