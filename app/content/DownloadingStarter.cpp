#include "app/content/DownloadingStarter.h"

#include "app/content/DataDownloader.h"
#include "app/core/DataInit.h"
#include "app/core/GameData.h"
#include "app/storage/MediaStorage.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"
#include "engine/object/SceneManager.h"
#include "engine/time/Time.h"

using engine::Log;

void DownloadingStarter::Awake() {
    if (logo)
        logo->Sprite = GameData::Language() == engine::SystemLanguage::Russian ? logo_ru : logo_en;
    else
        Log::Error("logo is null");
    StartTask(Run());
}

void DownloadingStarter::Update() {
    if (!DataDownloader::InternetConnection && ErrorMessage) ErrorMessage->SetActive(true);
}

void DownloadingStarter::SetProgress(float value) {
    progress->FillAmount = value;
}

engine::Task<> DownloadingStarter::Run() {
    MediaStorage::LoadFileMap();
    DataDownloader* downloader = DataDownloader::Instance.Get();
    Log::Info("download from memory");
    // A big model file is read and parsed off the main thread, so the screen keeps drawing.
    co_await MediaStorage::LoadModelInBackground(DataDownloader::CurrentLanguage());
    // The cache load is the first unit of the bar; it moves while the pictures decode.
    auto media = StartTask(MediaStorage::LoadMedia());
    while (!media.IsDone()) {
        SetProgress(MediaStorage::LoadMediaProgress() / UNITS);
        co_await engine::NextFrame();
    }
    SetProgress(1 / UNITS);
    Log::Info("done");
    if (!downloader) {
        // Without the content service there is nothing to wait for: the menu opens with the cache.
        Log::Error("DataDownloader is null");
    } else {
        downloader->DownloadAll(DataDownloader::CurrentLanguage());
        while (!downloader->AllDownloaded()) {
            _delta += engine::Time::DeltaTime();
            SetProgress((1 + downloader->DownloadedCount()) / UNITS);
            co_await engine::NextFrame();
        }
    }
    SetProgress(1.0f);
    co_await engine::RealSeconds(1.0);
    MediaStorage::SaveFileMap();
    MediaStorage::SaveModel(DataDownloader::CurrentLanguage());
    engine::SceneManager::Load(Scenes::MainMenu);
}
