// Opening the menu with a full cache: 1,200 records (300 of each kind, each with a picture of
// its own in the media store) against the same menu with 12 records, headless at 1920 x 1080.
// The figure of a run is the time from the request to open "menu" to the end of the first
// frame drawn with the builder's cards on it; the scene's very first frame (drawn at the
// switch, before the builder's start) is shown beside it. The menu's pictures of assets/art are
// decoded ahead, as the download screen does while it shows. Both sizes are opened a few times,
// alternately, and the medians compared: the last line is "menu-open ratio R", 1,200 records
// over 12.
//
// Then the mats screen and the lifehacks screen of the full menu, 300 cards each, are scrolled
// from end to end and back, and each frame's time is reported (the target: none over 12.5 ms,
// a frame of the app's 80 frames a second).
//
//     bench-menu-open [--repeat N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "MenuDemo.h"
#include "app/core/GameData.h"
#include "app/look/Art.h"
#include "app/look/Shapes.h"
#include "app/menu/MenuContext.h"
#include "app/storage/MediaStorage.h"
#include "bench/common/FrameStats.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/SceneManager.h"
#include "engine/platform/Storage.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "engine/ui/ScrollRect.h"
#include "engine/window/Display.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int FULL = 300, SMALL = 3;
constexpr int WIDTH = 1920, HEIGHT = 1080;
constexpr double FRAME = 1.0 / 80;
constexpr double BUDGET_MS = bench::FRAME_BUDGET_MS;
constexpr int FRAMES_ONE_WAY = 400;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Opening {
    double FirstFrame = 0;  // the scene's first frame, drawn at the switch
    double Filled = 0;      // the first frame drawn with the cards
};

DemoMenu g_menu;
DataDownloader* g_content = nullptr;

// Back to an empty scene, so that the next opening starts from nothing of the menu's.
void Leave() {
    engine::SceneManager::Load("idle");
    for (int i = 0; i < 3; ++i) engine::Runtime::Frame(FRAME);
}

Opening Open(int perKind) {
    FillDemoContent(*g_content, perKind);
    // The download screen decodes the menu's pictures ahead while it shows; it shows for a
    // second at least.
    PrefetchArt(MenuArt());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Opening o;
    const auto start = Clock::now();
    engine::SceneManager::Load("menu");
    for (int frames = 0; frames < 100; ++frames) {
        engine::Runtime::Frame(FRAME);
        if (engine::SceneManager::ActiveName() != "menu") continue;
        if (o.FirstFrame == 0) o.FirstFrame = Ms(Clock::now() - start);
        if (g_menu.Games.GamePanel && !g_menu.Games.GamePanel->Children().empty()) {
            o.Filled = Ms(Clock::now() - start);
            break;
        }
    }
    return o;
}

using bench::FrameStats;
using bench::Summarize;

// A list screen of the open menu, scrolled down to its end and back at an even speed.
std::vector<double> Scroll(engine::GameObject& screen, const char* list) {
    g_menu.Games.GameCanvas->SetActive(false);
    g_menu.Mats.Canvas->SetActive(false);
    g_menu.Lifehacks.Canvas->SetActive(false);
    g_menu.White->SetActive(true);
    screen.SetActive(true);
    auto* scroll = screen.Find(list)->GetComponent<engine::ScrollRect>();
    std::vector<double> ms;
    for (int f = 0; f < 2 * FRAMES_ONE_WAY; ++f) {
        const float t = f < FRAMES_ONE_WAY ? float(f) / FRAMES_ONE_WAY : 2 - float(f) / FRAMES_ONE_WAY;
        scroll->SetVerticalNormalizedPosition(1 - t);
        const auto start = Clock::now();
        engine::Runtime::Frame(FRAME);
        ms.push_back(Ms(Clock::now() - start));
    }
    return ms;
}

void Report(const char* what, const FrameStats& s) {
    std::printf("%s, 300 cards scrolled end to end and back at %dx%d: %zu frames, median %.2f ms, p99 %.2f ms, max %.2f ms; "
                "%d over %.1f ms\n",
                what, WIDTH, HEIGHT, s.Count, s.Median, s.P99, s.Max, s.Over, BUDGET_MS);
}

int Usage() {
    std::fprintf(stderr, "usage: bench-menu-open [--repeat N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int repeat = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc && (repeat = std::atoi(argv[++i])) > 0) continue;
        return Usage();
    }
    const auto dir = std::filesystem::temp_directory_path() / ("zavikom-menu-open-" + std::to_string(getpid()));
    engine::Storage::SetDataDir(dir);
    engine::Prefs::Open(engine::Storage::PreferencesFile().string());
    engine::Log::SetConsole(false);
    engine::Localization::LoadTables(ZAVIKOM_SOURCE_DIR "/assets/l10n");
    GameData::SetLanguage(engine::SystemLanguage::Russian);
    engine::Time::SetTargetFrameRate(0);
    engine::Runtime::SetDriver(engine::CreateDisplay(true, WIDTH, HEIGHT));

    RegisterDemoMenu(g_menu);
    engine::SceneManager::Register("idle", [](engine::Scene&) {});
    engine::SceneManager::Register("start", [](engine::Scene&) {
        g_content = &engine::GameObject::Create("DataDownloader").AddComponent<DataDownloader>();
    });
    engine::SceneManager::LoadImmediately("start");
    engine::Runtime::Frame(FRAME);
    // Every picture is in the store before the first opening, as the download screen leaves it.
    FillDemoContent(*g_content, FULL);
    MediaStorage::FlushWrites();

    // One untimed opening of each, then the timed ones alternately.
    Open(SMALL);
    Leave();
    Open(FULL);
    Leave();
    std::vector<double> smallFirst, smallFilled, fullFirst, fullFilled;
    for (int i = 0; i < repeat; ++i) {
        const Opening s = Open(SMALL);
        Leave();
        const Opening f = Open(FULL);
        if (i + 1 < repeat) Leave();
        smallFirst.push_back(s.FirstFrame);
        smallFilled.push_back(s.Filled);
        fullFirst.push_back(f.FirstFrame);
        fullFilled.push_back(f.Filled);
        std::printf("run %d: 12 records %.1f ms (first frame %.1f ms); 1200 records %.1f ms (first frame %.1f ms)\n", i + 1,
                    s.Filled, s.FirstFrame, f.Filled, f.FirstFrame);
    }
    const double small = Median(smallFilled), full = Median(fullFilled);
    std::printf("menu-open, %dx%d headless, median of %d: from the request to the first frame with the cards: "
                "12 records %.1f ms, 1200 records %.1f ms; to the scene's first frame: %.1f ms and %.1f ms\n",
                WIDTH, HEIGHT, repeat, small, full, Median(smallFirst), Median(fullFirst));

    // The full menu is open: its lists, scrolled, each once to warm up and once measured.
    auto& matList = *g_menu.Mats.Canvas;
    Scroll(matList, "Panel/MatList");
    Report("mats screen", Summarize(Scroll(matList, "Panel/MatList")));
    auto& lifehackList = *g_menu.Lifehacks.Canvas;
    Scroll(lifehackList, "Panel/LifehackList");
    Report("lifehacks screen", Summarize(Scroll(lifehackList, "Panel/LifehackList")));

    std::printf("menu-open ratio %.2f\n", full / small);
    engine::Runtime::Reset();
    engine::Runtime::SetDriver(nullptr);
    engine::Prefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
