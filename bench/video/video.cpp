// The exercise player at 1920 x 1080, headless: the main thread's cost of a frame while the
// 1280 x 720 video plays, against the same screen with the video paused on one picture, in one
// run. Frames come at the app's 80 a second, paced by the clock as the app's own loop paces
// them, and each one's work (updates, tasks and drawing) is timed. The last line is
// "video ratio R": the 99th percentile playing over that of the paused screen whose picture is
// put up again at the video's rate (a still screen alone draws nothing; both are reported).
//
// The video is the app's own warm-up when assets/video/steps.json is there; otherwise a
// 30-second test picture of that size (H.264, 25 pictures a second, with a tone) is made
// with ffmpeg for the run. The pictures put on screen are counted against those the video's
// frame rate implies, with the ones decoded but never shown.
//
//     bench-video [--seconds N] [--size WxH] [--video-dir DIR]   (DIR/video/steps.json, as --video-dir of the app)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "app/core/AppSettings.h"
#include "app/exercises/ExerciseSteps.h"
#include "app/exercises/ExercisesState.h"
#include "app/look/Art.h"
#include "app/menu/MenuStates.h"
#include "app/scenes/MenuScreens.h"
#include "bench/common/FrameStats.h"
#include "engine/json/Json.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/SceneManager.h"
#include "engine/platform/Storage.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "engine/window/Display.h"

namespace {

using Clock = std::chrono::steady_clock;

int g_width = 1920, g_height = 1080;
constexpr double FRAME = 1.0 / 80;
constexpr double BUDGET_MS = bench::FRAME_BUDGET_MS;
constexpr int TEST_SECONDS = 30;
constexpr double TEST_FPS = 25;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

using bench::FrameStats;
using bench::Summarize;

void Report(const char* what, const FrameStats& s) {
    std::printf("%s: %zu frames, median %.2f ms, p99 %.2f ms, max %.2f ms; %d over %.1f ms\n", what, s.Count, s.Median, s.P99,
                s.Max, s.Over, BUDGET_MS);
}

// A test picture with a step list of its own, in the layout of the app's assets.
bool MakeTestVideo(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "video");
    const std::string clip = (dir / "video/test.mp4").string();
    const std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=1280x720:rate=25:duration=" +
                                std::to_string(TEST_SECONDS) + " -f lavfi -i sine=f=440:d=" + std::to_string(TEST_SECONDS) +
                                ":sample_rate=44100 -c:v libx264 -pix_fmt yuv420p -profile:v main -c:a aac -shortest '" +
                                clip + "'";
    if (std::system(command.c_str()) != 0) return false;
    engine::Json steps = engine::Json::array();
    const char* names[] = {"Marching {0}", "Arm circles {0}", "Squats {0}", "Jumps {0}", "Stretching {0}"};
    for (int i = 0; i < 5; ++i)
        steps.push_back({{"id", "step" + std::to_string(i)},
                         {"title", {{"en", names[i]}}},
                         {"time", {{"en", i * TEST_SECONDS / 5.0}}}});
    std::ofstream(dir / "video/steps.json") << engine::Json{{"video", {{"en", "video/test.mp4"}}}, {"steps", steps}}.dump();
    return true;
}

ExercisesState* g_state = nullptr;
StateMachine* g_machine = nullptr;

// The app's own menu, entered at the player.
void BuildPlayerScene(engine::Scene&) {
    auto menu = BuildMenu(MenuScreens());
    g_machine = &menu.Machine;
    g_state = menu.Find<ExercisesState>();
}

// Frames at 80 a second for `seconds`, each one's work timed; `before` runs ahead of each frame,
// untimed.
std::vector<double> Run(double seconds, const std::function<void()>& before = {}) {
    std::vector<double> ms;
    auto last = Clock::now();
    auto next = last;
    const auto end = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < end) {
        next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FRAME));
        std::this_thread::sleep_until(next);
        if (before) before();
        const auto start = Clock::now();
        engine::Runtime::Frame(std::chrono::duration<double>(start - last).count());
        ms.push_back(Ms(Clock::now() - start));
        last = start;
    }
    return ms;
}

int Usage() {
    std::fprintf(stderr, "usage: bench-video [--seconds N] [--size WxH] [--video-dir DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 8;
    std::optional<std::filesystem::path> videoDir;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--video-dir") == 0 && i + 1 < argc) {
            videoDir = argv[++i];
            continue;
        }
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc && (seconds = std::atof(argv[++i])) > 0) continue;
        if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc && std::sscanf(argv[++i], "%dx%d", &g_width, &g_height) == 2 &&
            g_width >= 16 && g_height >= 16)
            continue;
        return Usage();
    }
    const auto dir = std::filesystem::temp_directory_path() / ("zavikom-video-" + std::to_string(getpid()));
    engine::Storage::SetDataDir(dir / "data");
    engine::Prefs::Open(engine::Storage::PreferencesFile().string());
    engine::Log::SetConsole(false);
    engine::Localization::LoadTables(ZAVIKOM_SOURCE_DIR "/assets/l10n");
    engine::Localization::SetCurrentLanguage(engine::SystemLanguage::English);
    std::error_code ec;
    const bool shipped = std::filesystem::is_regular_file(AssetsDir() / "video/steps.json", ec);
    if (videoDir) {
        ExerciseSteps::SetFolder(*videoDir);
    } else if (!shipped) {
        if (!MakeTestVideo(dir / "assets")) {
            std::fprintf(stderr, "bench-video: ffmpeg could not make the test video\n");
            return 1;
        }
        ExerciseSteps::SetFolder(dir / "assets");
    }
    engine::Time::SetTargetFrameRate(0);
    engine::Runtime::SetDriver(engine::CreateDisplay(true, g_width, g_height));
    engine::SceneManager::Register("player", BuildPlayerScene);
    engine::SceneManager::LoadImmediately("player");
    engine::Runtime::Frame(FRAME);
    g_machine->SwitchState<ExercisesState>();
    auto& player = *g_state->player;

    // Into the player and past its first jump; then past the five seconds after which the
    // transport hides, so that both measures see the same screen: the video and its steps.
    Run(1.0);
    if (!player.IsPlaying()) {
        std::fprintf(stderr, "bench-video: the video does not play\n");
        return 1;
    }
    std::printf("video: %s, %.1f s, %dx%d, in a %dx%d window\n", player.Clip() ? player.Clip()->Path().filename().c_str() : "?",
                player.Length(), player.Width(), player.Height(), g_width, g_height);
    const auto shownControls = Run(4.6);
    Report("playing, transport shown", Summarize(shownControls));
    if (g_state->controls->ActiveSelf()) Run(0.5);

    const double startTime = player.Time();
    const auto shownBefore = player.FramesShown(), skippedBefore = player.FramesSkipped(), heldBefore = player.FramesHeld();
    const auto playing = Run(seconds);
    const double played = player.Time() - startTime;
    const auto shown = player.FramesShown() - shownBefore, skipped = player.FramesSkipped() - skippedBefore;
    const auto held = player.FramesHeld() - heldBefore;

    // The same screen, the video paused on the picture it shows (a press on the step that plays).
    g_state->StartTask(g_state->PlayVideoTiming(g_state->CurrentIndex()));
    Run(0.5);
    const auto paused = Run(seconds);
    // A still screen draws nothing at all, so the reference is the paused screen with its
    // picture put up again at the video's rate, as if a new one had come: the drawing that
    // playback cannot avoid. Playing costs what it adds to that (decoding hand-over, timing).
    const auto& texture = player.OutputTexture();
    const double rate = player.Clip() && player.Clip()->FrameRate() > 0 ? player.Clip()->FrameRate() : TEST_FPS;
    const int every = std::max(1, static_cast<int>(std::lround(1.0 / FRAME / rate)));
    int frame = 0;
    const auto redrawn = Run(seconds, [&] {
        if (texture && frame++ % every == 0) texture->Apply();
    });

    const FrameStats p = Summarize(playing), q = Summarize(paused), r = Summarize(redrawn);
    Report("playing", p);
    Report("paused", q);
    Report("paused, its picture put up again at the video's rate", r);
    // Each picture of the video is due once; at 80 frames a second a 25-a-second picture stays
    // up for three or four of them, which is what the rates imply, not a repeat.
    const double fps = player.Clip() && player.Clip()->FrameRate() > 0 ? player.Clip()->FrameRate() : TEST_FPS;
    const double implied = played * fps;
    std::printf("pictures: %llu shown, %.0f in %.2f s of video at %.0f a second; %llu decoded but never shown (dropped), "
                "%llu frames held for a picture not decoded in time (shown twice)\n",
                static_cast<unsigned long long>(shown), implied, played, fps, static_cast<unsigned long long>(skipped),
                static_cast<unsigned long long>(held));
    std::printf("video ratio %.2f\n", p.P99 / r.P99);
    engine::Runtime::SetDriver(nullptr);
    std::filesystem::remove_all(dir, ec);
    return 0;
}
