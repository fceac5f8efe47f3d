/*
 * Plays a real video through the lifehack screen: SetUp generates a short clip, serves it over
 * HTTP from this process and points ServerAddress at that server before the menu opens. The tests
 * then follow the player, the slider, the picture (cover or render target), the button's look and
 * the menu's music together, because play, pause, drag and leaving are expected to change several
 * of them at once. Loading and decoding take time, so the tests step the app until a condition
 * holds instead of expecting frames right away.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "DetailMenu.h"
#include "app/core/ServerAddress.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/log/Log.h"
#include "tests/engine/audio/MediaFiles.h"

namespace {

// In seconds. The waits and drag points below have to stay inside it: the furthest drag ends at
// 0.75 of the track, which is 1.5, and then waits for another 0.1 of playback.
constexpr double LENGTH = 2.0;

// Serves the test video under the content server's storage path, byte ranges included.
class VideoServer {
public:
    explicit VideoServer(std::string body) : _body(std::move(body)) {
        // The handler reads _body through `this`, so the object must stay at its address while the
        // server runs. The fixture keeps it behind a unique_ptr.
        _server.Get("/storage/videos/clock.mp4", [this](const httplib::Request&, httplib::Response& res) {
            // The whole body is handed over for each request; httplib cuts out the part when a
            // request asks for a byte range.
            res.set_content(_body, "video/mp4");
        });
        // Binds before the thread starts, so the port is already known to Base() when the
        // constructor ends. The loop below then waits until the server is running, so that the
        // first request finds it ready.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~VideoServer() {
        // stop makes listen_after_bind return, which lets the join finish. The join is needed
        // because the thread uses _server, and destroying a std::thread that is still joinable
        // terminates the program.
        _server.stop();
        _thread.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    std::string _body;
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
};

Kerrow::Lifehack Lifehack(const std::string& id, bool withVideo) {
    Kerrow::Lifehack lifehack;
    lifehack.id = id;
    lifehack.name = "Lifehack " + id;
    if (withVideo) {
        Kerrow::Video video;
        // Relative to the storage path: with Base() and "/storage/" in front it becomes the one
        // address the server above answers.
        video.path = "videos/clock.mp4";
        lifehack.video = std::vector<Kerrow::Video>{video};
    }
    return lifehack;
}

// Makes a new sprite on each call, so the sprites of two calls differ when their pointers are
// compared.
std::shared_ptr<engine::Sprite> Glyph() { return engine::Sprite::Create(std::make_shared<engine::Texture>(4, 4)); }

class LifehackVideo : public DetailMenu {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // video.
        ASSERT_TRUE(media_files::MakeClockVideo(folder / "clock.mp4", LENGTH));
        const auto bytes = media_files::ReadBytes(folder / "clock.mp4");
        server = std::make_unique<VideoServer>(std::string(bytes.begin(), bytes.end()));
        ServerAddress::Set(server->Base());
        OpenMenu([this] {
            // The menu's music plays, and the two looks of the button tell apart.
            sound->Music.Clip = Clip(60);
            // Looped, so that the music cannot end by itself while a test asks whether it is
            // paused.
            sound->Music.Loop = true;
            sound->Music.Play();
            lifehack->Screen.PlaySprite = Glyph();
            lifehack->Screen.PauseSprite = Glyph();
        });
        screen = &lifehack->Screen;
        // covers[0] belongs to lifehack "1" and covers[1] to lifehack "2", as entered in the table
        // below.
        covers = {StorePicture("images/lifehacks/one.jpg"), StorePicture("images/lifehacks/two.jpg")};
        Content().LhToCover["1"] = "images/lifehacks/one.jpg";
        Content().LhToCover["2"] = "images/lifehacks/two.jpg";
    }

    // False means that the limit was reached before `done` held; the callers turn that into a
    // failure with ASSERT_TRUE.
    bool Until(const std::function<bool()>& done) { return h.StepUntil(done, 20); }
    std::shared_ptr<engine::Sprite> ButtonLook() const {
        return screen->PlayPauseButton->Find("Disc/Icon")->GetComponent<engine::Image>()->Sprite;
    }
    bool Press(const char* name) { return h.Press("Menu/LifehackCanvas/" + std::string(name)); }
    // A screen point on the slider's track, `t` of the way along.
    engine::Vec2 OnSlider(float t) const {
        const auto rect = screen->Slider->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
        // Half the height keeps the point on the track. A track that starts at x = 100 and is 400
        // wide gives x = 200 for t = 0.25.
        return {rect.x + t * rect.w, rect.y + rect.h / 2};
    }
    bool Blank(const engine::Texture& texture) const {
        const auto& px = texture.Pixels();
        // One byte other than zero is enough to make the texture not blank. std::all_of is also
        // true for an empty pixel list.
        return std::all_of(px.begin(), px.end(), [](std::uint8_t v) { return v == 0; });
    }

    media_files::Folder folder;
    std::unique_ptr<VideoServer> server;
    LifehackScreenController* screen = nullptr;
    std::vector<std::shared_ptr<engine::Texture>> covers;
};

TEST_F(LifehackVideo, PlaysPausesSeeksByDraggingAndStopsWhenLeft) {
    const auto first = Lifehack("1", true);
    screen->UpdateInfo(&first);
    EXPECT_EQ(screen->Video->Texture, covers[0]);
    EXPECT_EQ(ButtonLook(), screen->PlaySprite);

    // Play: the video takes the place of the cover and the music falls silent.
    ASSERT_TRUE(Press("Body/Controls/PlayPauseButton"));
    EXPECT_EQ(ButtonLook(), screen->PauseSprite);
    EXPECT_EQ(screen->Video->Texture, screen->RenderTexture);
    EXPECT_TRUE(screen->Slider->Interactable);
    EXPECT_TRUE(sound->Music.IsPaused());
    ASSERT_TRUE(Until([&] { return screen->Player->Time() >= 0.6; }));
    EXPECT_NEAR(screen->Slider->MaxValue, LENGTH, 0.05);
    // Value is a float and Time a double, so the time is narrowed before the two are compared.
    EXPECT_FLOAT_EQ(screen->Slider->Value(), static_cast<float>(screen->Player->Time()));
    EXPECT_FALSE(Blank(*screen->RenderTexture));

    // Pause: the music goes on.
    ASSERT_TRUE(Press("Body/Controls/PlayPauseButton"));
    EXPECT_EQ(ButtonLook(), screen->PlaySprite);
    EXPECT_TRUE(screen->Player->IsPaused());
    EXPECT_FALSE(sound->Music.IsPaused());
    const double pausedAt = screen->Player->Time();
    h.Advance(0.3);
    // Compared exactly: a paused player must not creep forward at all during the 0.3 seconds.
    EXPECT_EQ(screen->Player->Time(), pausedAt);

    // A drag along the slider holds the video, and letting go plays it from there.
    engine::EventSystem::PointerDown(1, OnSlider(0.25f));
    EXPECT_TRUE(h.Logged("Down"));
    // The pause look is already on while the player stands still, as letting go is going to play.
    EXPECT_EQ(ButtonLook(), screen->PauseSprite);
    EXPECT_FALSE(screen->Player->IsPlaying());
    engine::EventSystem::PointerMove(1, OnSlider(0.75f));
    // Lets the app take a step with the finger at its new place before it is lifted.
    h.Step();
    engine::EventSystem::PointerUp(1, OnSlider(0.75f));
    EXPECT_TRUE(h.Logged("Up"));
    // With a length of 2 this is 1.5. The finger went down at 0.25, which is 0.5, so the value
    // must come from where it was let go.
    EXPECT_NEAR(screen->Slider->Value(), 0.75 * screen->Slider->MaxValue, 0.05);
    EXPECT_FLOAT_EQ(static_cast<float>(screen->Player->Time()), screen->Slider->Value());
    EXPECT_TRUE(screen->Player->IsPlaying());
    const double from = screen->Player->Time();
    ASSERT_TRUE(Until([&] { return screen->Player->Time() > from + 0.1; }));
    EXPECT_FLOAT_EQ(screen->Slider->Value(), static_cast<float>(screen->Player->Time()));

    // Back stops it before the list shows.
    ASSERT_TRUE(Press("Back"));
    EXPECT_FALSE(screen->Player->IsPlaying());
    // Zero tells a stop from a pause, which would have kept the position.
    EXPECT_EQ(screen->Player->Time(), 0.0);
    EXPECT_TRUE(lifehacks->ActiveSelf());
    EXPECT_FALSE(lifehack->Object.ActiveSelf());
}

// The slider takes a drag as soon as the video's length is known, before Play: the cover stays
// and the music goes on until the finger lets go, and the video plays from there.
TEST_F(LifehackVideo, TheSliderTakesADragOnceTheLengthIsKnownAndTheVideoPlaysFromThere) {
    const auto first = Lifehack("1", true);
    screen->UpdateInfo(&first);
    EXPECT_FALSE(screen->Slider->Interactable);
    ASSERT_TRUE(Until([&] { return screen->Player->IsPrepared(); }));
    EXPECT_TRUE(screen->Slider->Interactable);
    EXPECT_NEAR(screen->Slider->MaxValue, LENGTH, 0.05);
    EXPECT_EQ(screen->Slider->Value(), 0);
    EXPECT_EQ(screen->Video->Texture, covers[0]);
    EXPECT_FALSE(screen->Player->IsPlaying());
    EXPECT_FALSE(sound->Music.IsPaused());

    // The pointer goes down only after the event system's settle time; the extra 0.1 keeps clear
    // of the boundary.
    h.Advance(engine::EventSystem::SETTLE_SECONDS + 0.1);
    engine::EventSystem::PointerDown(1, OnSlider(0.2f));
    EXPECT_TRUE(h.Logged("Down"));
    engine::EventSystem::PointerMove(1, OnSlider(0.6f));
    h.Step();
    EXPECT_EQ(screen->Video->Texture, covers[0]) << "the cover stays while the finger is down";
    EXPECT_FALSE(sound->Music.IsPaused());
    engine::EventSystem::PointerUp(1, OnSlider(0.6f));
    EXPECT_TRUE(h.Logged("Up"));
    // The release point counts again: 0.6 of 2 seconds is 1.2, while the finger went down at 0.4.
    EXPECT_NEAR(screen->Slider->Value(), 0.6 * LENGTH, 0.05);
    EXPECT_FLOAT_EQ(static_cast<float>(screen->Player->Time()), screen->Slider->Value());
    EXPECT_TRUE(screen->Player->IsPlaying());
    EXPECT_EQ(screen->Video->Texture, screen->RenderTexture);
    EXPECT_TRUE(sound->Music.IsPaused());
    EXPECT_EQ(ButtonLook(), screen->PauseSprite);
    const double from = screen->Player->Time();
    // The time moving on is not enough; the target must also have received a picture.
    ASSERT_TRUE(Until([&] { return screen->Player->Time() > from + 0.1 && !Blank(*screen->RenderTexture); }));
    EXPECT_FLOAT_EQ(screen->Slider->Value(), static_cast<float>(screen->Player->Time()));

    // From then on play and pause as ever.
    ASSERT_TRUE(Press("Body/Controls/PlayPauseButton"));
    EXPECT_EQ(ButtonLook(), screen->PlaySprite);
    EXPECT_TRUE(screen->Player->IsPaused());
    EXPECT_FALSE(sound->Music.IsPaused());
}

TEST_F(LifehackVideo, TheNextLifehackShowsItsCoverAClearedTargetAndThePlayLook) {
    const auto first = Lifehack("1", true), second = Lifehack("2", true);
    screen->UpdateInfo(&first);
    ASSERT_TRUE(Press("Body/Controls/PlayPauseButton"));
    ASSERT_TRUE(Until([&] { return screen->Player->Time() >= 0.5 && !Blank(*screen->RenderTexture); }));
    // Without this the check after Back would also pass for music that had never been paused.
    ASSERT_TRUE(sound->Music.IsPaused());
    ASSERT_TRUE(Press("Back"));
    EXPECT_FALSE(sound->Music.IsPaused()) << "leaving the video brings the menu's music back";

    screen->UpdateInfo(&second);
    EXPECT_TRUE(lifehack->Object.ActiveSelf());
    EXPECT_EQ(screen->Video->Texture, covers[1]);
    // The first video was drawn into this target, so it has to be cleared or its last picture
    // would show when the second one starts.
    EXPECT_TRUE(Blank(*screen->RenderTexture));
    EXPECT_EQ(ButtonLook(), screen->PlaySprite);
    EXPECT_FALSE(screen->Slider->Interactable);
    EXPECT_EQ(screen->Slider->MaxValue, 0);
    h.Advance(0.5);
    // Still blank after half a second: neither a late frame of the first video nor the loading of
    // the second may draw into it.
    EXPECT_TRUE(Blank(*screen->RenderTexture));

    // It plays its own video from the start.
    ASSERT_TRUE(Press("Body/Controls/PlayPauseButton"));
    ASSERT_TRUE(Until([&] { return screen->Player->Time() >= 0.2; }));
    EXPECT_LT(screen->Player->Time(), 1.0);
}

TEST_F(LifehackVideo, ALifehackWithoutAVideoPlaysAnEmptyTarget) {
    const auto first = Lifehack("1", true), bare = Lifehack("3", false);
    screen->UpdateInfo(&first);
    ASSERT_TRUE(Press("Body/Controls/PlayPauseButton"));
    // Waits for a drawn picture, so that the target has something to lose when the lifehack
    // without a video is opened.
    ASSERT_TRUE(Until([&] { return screen->Player->Time() >= 0.3 && !Blank(*screen->RenderTexture); }));
    ASSERT_TRUE(Press("Back"));

    screen->UpdateInfo(&bare);
    EXPECT_EQ(screen->Video->Texture, screen->PrevievTexture);
    ASSERT_TRUE(Press("Body/Controls/PlayPauseButton"));
    // Play swaps the picture for the render target even when there is no video to fill it.
    EXPECT_EQ(screen->Video->Texture, screen->RenderTexture);
    h.Advance(0.5);
    EXPECT_FALSE(screen->Player->IsPlaying());
    EXPECT_TRUE(Blank(*screen->RenderTexture));
}

}  // namespace
