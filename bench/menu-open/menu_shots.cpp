// Pictures of every screen the menu's builder makes, filled with a few records of each kind in
// both languages, at 1920 x 1080, 960 x 540 and 2560 x 1080, to look at:
//
//     bench-menu-shots DIR
//
// writes DIR/LANG-WxH-SCREEN.png for the screens games, offline (the games screen without a
// connection, with the language plate open), parents, about, mats, lifehacks and loading.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "MenuDemo.h"
#include "app/core/GameData.h"
#include "app/storage/MediaStorage.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/SceneManager.h"
#include "engine/platform/Storage.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/window/Display.h"

namespace {

DemoMenu g_menu;
// The "start" scene's builder sets this, so it is null until that scene has first been loaded, and
// it points at a new component after each load.
DataDownloader* g_content = nullptr;

struct Shot {
    const char* Name;
    std::function<void()> Show;
};

// Switches the seven screens off before switching on those asked for, so the screens of the
// previous shot do not show through. What a shot turns on outside this list, such as the language
// plate, is not turned off by the next call; that is why "games" has to be taken before "offline".
void Only(std::initializer_list<engine::GameObject*> shown) {
    for (engine::GameObject* o : {g_menu.Games.GameCanvas.Get(), g_menu.White.Get(), g_menu.Parents.ChooseModeCanvas.Get(),
                                  g_menu.Parents.AboutCanvas.Get(), g_menu.Mats.Canvas.Get(), g_menu.Lifehacks.Canvas.Get(),
                                  g_menu.Loading.LoadingScreen.Get()})
        o->SetActive(false);
    for (engine::GameObject* o : shown) o->SetActive(true);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench-menu-shots DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    // The process id in the name keeps two runs at the same time out of each other's preferences.
    const auto dir = std::filesystem::temp_directory_path() / ("zavikom-menu-shots-" + std::to_string(getpid()));
    // Comes before PreferencesFile() is asked for, so that the run uses preferences of its own in
    // the temporary folder.
    engine::Storage::SetDataDir(dir);
    engine::Prefs::Open(engine::Storage::PreferencesFile().string());
    engine::Localization::LoadTables(ZAVIKOM_SOURCE_DIR "/assets/l10n");
    RegisterDemoMenu(g_menu);
    engine::SceneManager::Register("start", [](engine::Scene&) {
        g_content = &engine::GameObject::Create("DataDownloader").AddComponent<DataDownloader>();
    });

    // The functions capture nothing and read g_menu only when called, so this one list serves the
    // menu of every pass, though it is made before any menu exists.
    const std::vector<Shot> shots = {
        {"games", [] { Only({g_menu.Games.GameCanvas.Get()}); }},
        {"offline",
         [] {
             Only({g_menu.Games.GameCanvas.Get(), g_menu.Games.langPlate.Get()});
             // Only() does not know this object, so it is switched on separately.
             g_menu.Games.NoInternet->SetActive(true);
         }},
        {"parents", [] { Only({g_menu.White.Get(), g_menu.Parents.ChooseModeCanvas.Get()}); }},
        {"about", [] { Only({g_menu.White.Get(), g_menu.Parents.ChooseModeCanvas.Get(), g_menu.Parents.AboutCanvas.Get()}); }},
        {"mats", [] { Only({g_menu.White.Get(), g_menu.Mats.Canvas.Get()}); }},
        {"lifehacks", [] { Only({g_menu.White.Get(), g_menu.Lifehacks.Canvas.Get()}); }},
        {"loading",
         [] {
             Only({g_menu.Games.GameCanvas.Get(), g_menu.Loading.LoadingScreen.Get()});
             g_menu.Loading.progressLoading->FillAmount = 0.6f;
         }},
    };
    struct Size {
        int W, H;
    };
    int failures = 0;
    // Two languages by three sizes by seven shots gives 42 pictures.
    for (int language : {engine::SystemLanguage::English, engine::SystemLanguage::Russian}) {
        for (Size size : {Size{1920, 1080}, Size{960, 540}, Size{2560, 1080}}) {
            engine::Runtime::SetDriver(engine::CreateDisplay(true, size.W, size.H));
            GameData::SetLanguage(language);
            engine::SceneManager::LoadImmediately("start");
            engine::Runtime::Frame(1.0 / 60);
            FillDemoContent(*g_content, 7);
            // Two games to play, as the content has them now, and the soon cards after them.
            for (std::size_t i = 2; i < g_content->GamesData->size(); ++i) (*g_content->GamesData)[i].is_active = false;
            // Loaded after the language is set and the records are filled, so that the menu is
            // built from both.
            engine::SceneManager::LoadImmediately("menu");
            engine::Runtime::Frame(1.0 / 60);
            for (const Shot& shot : shots) {
                shot.Show();
                // The second frame draws what the first one's updates may still have changed after
                // the switch of screens.
                engine::Runtime::Frame(1.0 / 60);
                engine::Runtime::Frame(1.0 / 60);
                const auto file = out / (engine::Localization::Code(language) + "-" + std::to_string(size.W) + "x" +
                                         std::to_string(size.H) + "-" + shot.Name + ".png");
                std::string error;
                // A picture that cannot be saved is counted and the run goes on, so one failure
                // does not cost the others; the count decides the exit status.
                if (!engine::Runtime::Driver()->SaveScreenshot(file.string(), error)) {
                    std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
                    ++failures;
                }
            }
            engine::Runtime::Reset();
        }
    }
    engine::Runtime::SetDriver(nullptr);
    // Pending writes are flushed and the preferences closed before the folder is removed, so that
    // neither writes into it afterwards.
    MediaStorage::FlushWrites();
    engine::Prefs::Close();
    std::error_code ec;
    // With the error code a failed removal neither throws nor changes the exit status.
    std::filesystem::remove_all(dir, ec);
    return failures == 0 ? 0 : 1;
}
