#include <cstdio>
#include <string>
#include <vector>

#include "app/core/AppSettings.h"
#include "app/core/CommandLine.h"
#include "app/core/ServerAddress.h"
#include "app/exercises/ExerciseSteps.h"
#include "app/look/Art.h"
#include "app/scenes/SceneParts.h"
#include "app/scenes/SceneRegistry.h"
#include "engine/audio/Audio.h"
#include "engine/audio/MediaLoader.h"
#include "engine/automation/Script.h"
#include "engine/gfx/Font.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/object/SceneManager.h"
#include "engine/platform/Storage.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/window/Display.h"

namespace {

int BadUsage(const std::string& error) {
    std::fprintf(stderr, "zavikom: %s\n\n%s", error.c_str(), CommandLine::Usage().c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine options;
    std::string error;
    if (!CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) return BadUsage(error);
    if (options.Help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }

    // What the first frames show is read on other threads while the app sets itself up.
    engine::Fonts::Prefetch();
    PrefetchArt(START_ART);
    RegisterAppScenes();
    const std::string firstScene = options.Scene.value_or(FIRST_SCENE);
    if (!engine::SceneManager::Has(firstScene)) {
        std::string names;
        for (auto& n : engine::SceneManager::Names()) names += " " + n;
        return BadUsage("no scene named " + firstScene + "; the scenes are:" + names);
    }

    if (!AppSettings::Load(options.SettingsFile ? *options.SettingsFile : AppSettings::DefaultFile().string(), error)) {
        if (options.SettingsFile) return BadUsage(error);
        engine::Log::Error(error);
    }
    if (options.Server) ServerAddress::Set(*options.Server);

    const auto dataDir = options.DataDir ? std::filesystem::path(*options.DataDir) : engine::Storage::DefaultDataDir();
    // A data folder that cannot be written does not keep the child from playing: the run goes
    // on with its preferences in memory and a temporary cache.
    std::string storageError;
    const bool writable = engine::Storage::SetDataDir(dataDir, storageError);
    if (!writable && !engine::Storage::UseTemporaryDataDir()) {
        std::fprintf(stderr, "zavikom: cannot use the data folder %s: %s\n", dataDir.string().c_str(), storageError.c_str());
        return 1;
    }
    const std::string logFile = options.LogFile ? *options.LogFile : (engine::Storage::DataDir() / "zavikom.log").string();
    if (!engine::Log::OpenFile(logFile)) {
        if (options.LogFile) return BadUsage("cannot write the log file " + logFile);
    }
    engine::Log::Info("Zavikom starting; data in {}, content from {}", engine::Storage::DataDir().string(), ServerAddress::Get());
    if (writable)
        engine::Prefs::Open(engine::Storage::PreferencesFile().string());
    else
        engine::Log::Error("Storage: the data folder {} cannot be used ({}); preferences are kept in memory and nothing is kept after this run",
                           dataDir.string(), storageError);
    engine::Localization::LoadTables(AssetsDir() / "l10n");
    if (options.VideoDir) ExerciseSteps::SetFolder(*options.VideoDir);

    if (options.Script) {
        const auto shots = options.ScreenshotDir ? std::filesystem::path(*options.ScreenshotDir) : std::filesystem::path();
        if (!engine::Script::Start(*options.Script, shots, error)) return BadUsage(error);
    }

    engine::Runtime::SetDriver(engine::CreateDisplay(options.Headless, options.Width, options.Height));
    if (options.ReportFirstFrame) engine::Display::Current()->ReportFirstFrame();
    // Without a sound device (or headless) the app plays silently with the same timing.
    engine::Audio::Init(options.Headless);
    engine::SceneManager::LoadImmediately(firstScene);
    // FFmpeg opens in the background once the first frame is out, ready for the first sound or
    // video. Opened beside the start it slowed the first frame down: SDL takes the loader's lock
    // for the libraries it opens, and both map memory at once. A sound wanted sooner opens it
    // on its own.
    engine::Runtime::AddHook(engine::FramePhase::Input, [] {
        if (engine::Runtime::DrawnFrames() > 0) engine::media::StartLoading();
    });
    const int code = engine::Runtime::Run();
    engine::Runtime::Reset();
    engine::Audio::Shutdown();
    engine::Runtime::SetDriver(nullptr);
    engine::Http::Shutdown();
    engine::Prefs::Close();
    return code;
}
