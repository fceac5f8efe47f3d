#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/content/DataDownloader.h"
#include "app/core/ServerAddress.h"
#include "app/storage/MediaStorage.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Storage.h"
#include "engine/testing/Harness.h"
#include "support/FakeContentServer.h"

// A whole file as text.
std::string ReadAll(const std::filesystem::path& path);
// How many log lines of the run contain `text`.
int LinesContaining(const std::string& text);

// A content service in its own scene, pointed at a fake content server.
struct DownloaderFixture : ::testing::Test {
    engine::testing::Harness h;
    FakeContentServer server;
    DataDownloader* dd = nullptr;

    void SetUp() override;
    void TearDown() override { MediaStorage::FlushWrites(); }

    static std::filesystem::path Folder() { return engine::Storage::PersistentDataPath(); }
    // One download run to its end, with every file it wrote on disk.
    void RunDownload(const std::string& lang, double limitSeconds);
};
