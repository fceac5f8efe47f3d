/*
 * Drives a VideoPlayer frame by frame in the engine's harness, on a generated two-second clip that
 * comes either from a temporary folder or from an HTTP server running inside the test process.
 * SetUp makes the clip, starts the server and builds a scene with one player, whose events are
 * kept in counters and an error list. Preparing, decoding and downloading take several frames, so
 * the tests step the harness until such a counter or the player's own state shows the result. What
 * is on screen is checked by reading a pixel of the output texture back into a time and comparing
 * it with the player's clock.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/gfx/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/video/VideoPlayer.h"
#include "tests/engine/audio/MediaFiles.h"

namespace {

using engine::GameObject;
using engine::VideoPlayer;

// Finer than a picture: at 0.04 s a picture, each one stays up for about 3.2 frames.
constexpr double STEP = 1.0 / 80;
// Seconds, or 50 pictures of 0.04 s, the last of which begins at 1.96.
constexpr double LENGTH = 2.0;
// One picture is 0.04 s; the grey level survives encoding to within a step or two.
constexpr double PICTURE_TOLERANCE = 0.09;

// Serves the test video the way a content server would, byte ranges included, plus two ways
// of pointing the player at a local file that it must not take: a redirect, and a playlist
// whose segment is a file:// address.
class VideoServer {
public:
    // Plain HTTP, or HTTPS with the given certificate and key.
    explicit VideoServer(std::string body, const std::string& certificate = "", const std::string& key = "")
        : _body(std::move(body)),
          _owned(certificate.empty() ? std::make_unique<httplib::Server>()
                                     : std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str())),
          _server(*_owned) {
        // Counts requests for this path alone, so a zero says that the player never asked for a
        // part of the video itself.
        _server.Get("/video.mp4", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.has_header("Range")) ++RangeRequests;
            res.set_content(_body, "video/mp4");  // httplib answers Range with 206 and the part
        });
        // RedirectTo is read when a request comes, which lets SetUp fill it in after the server
        // has started.
        _server.Get("/elsewhere.mp4", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(RedirectTo);
        });
        // A finished playlist with a single two-second segment, whose address is RedirectTo.
        _server.Get("/list.m3u8", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content("#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\n" + RedirectTo +
                                "\n#EXT-X-ENDLIST\n",
                            "application/vnd.apple.mpegurl");
        });
        // Binding comes before the thread starts, so the port the system picked is known as soon
        // as the constructor returns.
        Port = _server.bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks until stop is called, hence a thread of its own. The
        // constructor then waits until the server runs, so a test can send a request or destroy
        // the server straight away.
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop makes listen_after_bind return, which lets join finish. Destroying a thread that is
    // still joinable would end the whole process.
    ~VideoServer() {
        _server.stop();
        _thread.join();
    }
    std::string Url(const std::string& path, const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(Port) + path;
    }

    int Port = 0;
    std::string RedirectTo;
    // Atomic because the server's handlers raise it on their own threads while the test reads it.
    std::atomic<int> RangeRequests{0};

private:
    std::string _body;
    // Must stay above _server: members are initialised in the order they are declared, and the
    // reference is bound to what this pointer owns.
    std::unique_ptr<httplib::Server> _owned;
    httplib::Server& _server;
    std::thread _thread;
};

class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(media_files::MakeClockVideo(folder / "clock.mp4", LENGTH));
        const auto bytes = media_files::ReadBytes(folder / "clock.mp4");
        server = std::make_unique<VideoServer>(std::string(bytes.begin(), bytes.end()));
        // A real, playable video behind the redirect and the playlist, so that a refusal comes
        // from its address and not from its contents.
        ASSERT_TRUE(media_files::MakeClockVideo(folder / "clock.ts", LENGTH));
        server->RedirectTo = "file://" + (folder / "clock.ts").string();
        harness.Build("video", [this](engine::Scene&) {
            auto& screen = GameObject::Create("Lifehack");
            player = &screen.AddComponent<VideoPlayer>();
            player->Prepared.Add(scope, [this](VideoPlayer&) { ++prepared; });
            player->EndReached.Add(scope, [this](VideoPlayer&) { ++ends; });
            player->ErrorReceived.Add(scope, [this](VideoPlayer&, const std::string& e) { errors.push_back(e); });
        });
    }

    // The time the picture in the texture shows.
    double PictureTime() const {
        // Reads the first byte of the centre pixel, far from the edges. For a 64 by 48 picture
        // that is byte (24 * 64 + 32) * 4 = 6272. Before any picture is up the result is -1, which
        // is outside the tolerance of every time the tests expect.
        const auto& texture = player->OutputTexture();
        if (!texture || texture->Pixels().empty()) return -1;
        const auto& px = texture->Pixels();
        return media_files::TimeFromRed(px[(texture->Height() / 2 * texture->Width() + texture->Width() / 2) * 4]);
    }

    // The limit of 20 turns a player that never gets there into a false result, which fails the
    // ASSERT around the call.
    bool Until(const std::function<bool()>& done) { return harness.StepUntil(done, 20); }

    // Prepare, play, pause, seek while paused, play to the end: the same from a file and from
    // the server.
    void PlayThrough() {
        // The caller sets the source first. The counters must still be zero here, since one
        // Prepared and one EndReached are expected by the end.
        player->Prepare();
        ASSERT_TRUE(Until([&] { return player->IsPrepared(); }));
        EXPECT_EQ(prepared, 1);
        EXPECT_NEAR(player->Length(), LENGTH, 0.05);
        EXPECT_EQ(player->Width(), 64);
        EXPECT_EQ(player->Height(), 48);
        EXPECT_FALSE(player->IsPlaying());

        player->Play();
        EXPECT_TRUE(player->IsPlaying());
        ASSERT_TRUE(Until([&] { return player->Time() >= 0.8; }));
        EXPECT_NEAR(PictureTime(), player->Time(), PICTURE_TOLERANCE);

        player->Pause();
        EXPECT_TRUE(player->IsPaused());
        EXPECT_FALSE(player->IsPlaying());
        const double pausedAt = player->Time();
        // Half a second is 40 frames at STEP, ample for a clock that still ran to show.
        harness.Advance(0.5);
        EXPECT_EQ(player->Time(), pausedAt);

        // A seek while paused moves the time at once and puts up the picture for it.
        player->Seek(1.5);
        EXPECT_EQ(player->Time(), 1.5);
        ASSERT_TRUE(Until([&] { return std::abs(PictureTime() - 1.5) < PICTURE_TOLERANCE; }));
        // The time stays as asked and does not snap to the start of a picture: 1.5 / 0.04 is 37.5,
        // so the picture on screen began at 1.48.
        EXPECT_EQ(player->Time(), 1.5);

        player->Play();
        ASSERT_TRUE(Until([&] { return ends > 0; }));
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(player->IsPlaying());
        EXPECT_NEAR(player->Time(), LENGTH, 0.05);
        // The last picture begins one picture before the end, at 1.96, and stays up after playing
        // stops.
        EXPECT_NEAR(PictureTime(), LENGTH - 0.04, PICTURE_TOLERANCE);
    }

    // Members are destroyed from the last to the first, so the harness goes before the server it
    // may be streaming from, and the server before the folder.
    media_files::Folder folder;
    std::unique_ptr<VideoServer> server;
    engine::testing::Harness harness{STEP};
    engine::Lifetime scope;
    VideoPlayer* player = nullptr;
    int prepared = 0, ends = 0;
    std::vector<std::string> errors;
};

TEST_F(VideoPlayerTest, PlaysAFilePausesAndSeeks) {
    player->SetFile(folder / "clock.mp4");
    PlayThrough();
    EXPECT_TRUE(errors.empty());
}

TEST_F(VideoPlayerTest, PlaysFromAServerWithByteRanges) {
    player->SetUrl(server->Url("/video.mp4"));
    PlayThrough();
    EXPECT_TRUE(errors.empty());
    EXPECT_GT(server->RangeRequests.load(), 0);
}

TEST_F(VideoPlayerTest, ScalesPicturesToTheTargetTexture) {
    player->TargetTexture = std::make_shared<engine::Texture>(32, 16);
    player->SetFile(folder / "clock.mp4");
    player->Play();  // prepares first
    ASSERT_TRUE(Until([&] { return player->Time() >= 0.5; }));
    // Compares the pointers: the player draws into the given texture itself and not into a copy of
    // it.
    EXPECT_EQ(player->OutputTexture(), player->TargetTexture);
    EXPECT_EQ(player->TargetTexture->Width(), 32);
    EXPECT_EQ(player->TargetTexture->Height(), 16);
    EXPECT_NEAR(PictureTime(), player->Time(), PICTURE_TOLERANCE);
}

TEST_F(VideoPlayerTest, LoopsBackToTheStart) {
    player->SetUrl(server->Url("/video.mp4"));
    player->Loop = true;
    player->Play();
    // EndReached is raised at the end of a round even though the player loops.
    ASSERT_TRUE(Until([&] { return ends == 1; }));
    ASSERT_TRUE(Until([&] { return player->Time() >= 0.3; }));
    EXPECT_TRUE(player->IsPlaying());
    // Tells a restart from a clock left at the end, which would also satisfy the wait for 0.3 but
    // reads about 2.0.
    EXPECT_LT(player->Time(), 1.0);
    EXPECT_NEAR(PictureTime(), player->Time(), PICTURE_TOLERANCE);
}

TEST_F(VideoPlayerTest, StopClosesAndPlayStartsOver) {
    player->SetFile(folder / "clock.mp4");
    player->Play();
    ASSERT_TRUE(Until([&] { return player->Time() >= 1.0; }));
    player->Stop();
    EXPECT_FALSE(player->IsPrepared());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Time(), 0.0);
    player->Play();
    ASSERT_TRUE(Until([&] { return player->Time() >= 0.2; }));
    // Playing on from where Stop came would give at least 1.0. The second Prepared shows that the
    // clip was opened again.
    EXPECT_LT(player->Time(), 0.6);
    EXPECT_EQ(prepared, 2);
}

TEST_F(VideoPlayerTest, RefusesAddressesThatAreNotTheWeb) {
    const std::string file = (folder / "clock.mp4").string();
    // Covers a scheme in capitals, a bare path, other protocols and a web address with an empty
    // host.
    const std::vector<std::string> refused{
        "file://" + file,
        "FILE://" + file,
        file,
        "concat:" + file,
        "ftp://127.0.0.1:" + std::to_string(server->Port) + "/video.mp4",
        "rtmp://127.0.0.1/live",
        "http:///video.mp4",
        // The server is asked, but what it points to on this device is not read.
        server->Url("/elsewhere.mp4"),
        server->Url("/list.m3u8"),
    };
    for (const auto& url : refused) {
        SCOPED_TRACE(url);
        errors.clear();
        player->SetUrl(url);
        player->Play();
        // Waits for either outcome, so an address that is wrongly accepted fails the checks below
        // at once and does not run into the limit.
        ASSERT_TRUE(Until([&] { return !errors.empty() || player->IsPrepared(); }));
        EXPECT_FALSE(errors.empty());
        EXPECT_FALSE(player->IsPrepared());
        EXPECT_FALSE(player->IsPlaying());
    }
    EXPECT_EQ(prepared, 0);
    EXPECT_EQ(server->RangeRequests.load(), 0);
}

TEST_F(VideoPlayerTest, HttpsPlaysOnlyFromAServerWhoseCertificateVerifies) {
    const auto certificate = folder / "cert.pem", key = folder / "key.pem";
    // The server is reached by its IP address, so the certificate names that address in
    // subjectAltName. The single quotes keep a folder path with spaces in one piece for the shell.
    ASSERT_EQ(std::system(("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
                           "-addext subjectAltName=IP:127.0.0.1 -keyout '" + key.string() + "' -out '" +
                           certificate.string() + "' 2>/dev/null").c_str()),
              0);
    const auto bytes = media_files::ReadBytes(folder / "clock.mp4");
    VideoServer secure(std::string(bytes.begin(), bytes.end()), certificate.string(), key.string());
    // The setting is static and outlives this test's player, so the old value is kept and put back
    // at the end.
    const auto systemBundle = VideoPlayer::CertificateAuthorities();

    struct Case {
        std::filesystem::path Authorities;
        bool Plays;
    };
    // The self-signed server is a stranger to the system's bundle, and trusted by its own
    // certificate.
    for (const auto& [authorities, plays] : std::vector<Case>{{systemBundle, false}, {certificate, true}}) {
        SCOPED_TRACE(authorities.string());
        errors.clear();
        VideoPlayer::SetCertificateAuthorities(authorities);
        player->SetUrl(secure.Url("/video.mp4", "https"));
        player->Prepare();
        ASSERT_TRUE(Until([&] { return !errors.empty() || player->IsPrepared(); }));
        EXPECT_EQ(player->IsPrepared(), plays);
        if (plays) {
            EXPECT_NEAR(player->Length(), LENGTH, 0.05);
        }
    }
    VideoPlayer::SetCertificateAuthorities(systemBundle);
}

TEST_F(VideoPlayerTest, ReportsAFileThatIsNotAVideo) {
    // Sound under a video's name: well-formed media, but with no picture in it.
    media_files::WriteWav(folder / "not-a-video.mp4", 8000, 1, 800);
    std::ofstream(folder / "text.mp4") << "just some words";
    for (const char* name : {"text.mp4", "missing.mp4", "not-a-video.mp4"}) {
        SCOPED_TRACE(name);
        errors.clear();
        player->SetFile(folder / name);
        player->Prepare();
        ASSERT_TRUE(Until([&] { return !errors.empty(); }));
        EXPECT_FALSE(player->IsPrepared());
    }
}

TEST_F(VideoPlayerTest, DestroyingAPlayerMidStreamLetsGoAtOnce) {
    player->SetUrl(server->Url("/video.mp4"));
    player->Play();
    ASSERT_TRUE(Until([&] { return player->Time() >= 0.3; }));
    // The Ref turns false once the object is gone, whereas the plain player pointer must not be
    // used after the step.
    engine::Ref<GameObject> screen(player->gameObject());
    GameObject::Destroy(player->gameObject());
    // A single step has to be enough, although the server is still up and the clip has not ended.
    harness.Step();
    EXPECT_FALSE(screen);
}

}  // namespace
