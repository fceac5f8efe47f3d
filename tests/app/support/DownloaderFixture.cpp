/*
 * Prepares a scene with a DataDownloader aimed at the fake server, and offers helpers that read
 * files and count log lines.
 */
#include "support/DownloaderFixture.h"

#include <fstream>
#include <iterator>

#include "engine/log/Log.h"

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int LinesContaining(const std::string& text) {
    int n = 0;
    // The comparison adds 0 or 1, so a line that holds the text twice still counts once.
    for (auto& line : engine::Log::Lines()) n += line.Text.find(text) != std::string::npos;
    return n;
}

void DownloaderFixture::SetUp() {
    ServerAddress::Set(server.Base());
    h.Build("Downloading", [&](engine::Scene&) {
        dd = &engine::GameObject::Create("DataDownloader").AddComponent<DataDownloader>();
    });
}

void DownloaderFixture::RunDownload(const std::string& lang, double limitSeconds) {
    dd->DownloadAll(lang);
    // A timeout fails the test and leaves this function before the flush.
    ASSERT_TRUE(h.StepUntil([&] { return dd->AllDownloaded(); }, limitSeconds));
    MediaStorage::FlushWrites();
}
