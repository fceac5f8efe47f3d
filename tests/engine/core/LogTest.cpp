/*
 * Holds the log to its size limits: a long body is cut and its full length noted, and a log file
 * that grows too big is rotated, with a fixed number of old ones kept.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/log/Log.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

TEST(LogTest, ALongBodyIsCutWithItsLengthNoted) {
    EXPECT_EQ(Log::Body("[1,2]"), "[1,2]");
    const std::string body(100000, 'x');
    const std::string cut = Log::Body(body);
    EXPECT_EQ(cut, std::string(Log::MAX_BODY_BYTES, 'x') + "... (100000 bytes in all)");
    // A cut never splits a letter in two.
    std::string cyrillic;
    while (cyrillic.size() < 10000) cyrillic += "я";
    // The one-byte space puts the two-byte letters at odd offsets. Whole letters therefore leave
    // an even count once the space is taken off, whatever the limit is.
    const std::string letters = Log::Body(" " + cyrillic);
    const std::string kept = letters.substr(0, letters.find("..."));
    EXPECT_EQ((kept.size() - 1) % 2, 0u);
}

TEST(LogTest, TheLogFileRotatesAndKeepsAFewOldOnes) {
    engine::testing::Harness h;
    const auto file = h.DataDir() / "app.log";
    ASSERT_TRUE(Log::OpenFile(file.string()));
    Log::SetConsole(false);
    const std::string line(64 * 1024, 'z');
    // Three files' worth of text beyond the old ones kept, so that the oldest must be dropped.
    const std::size_t lines = (Log::MAX_FILE_BYTES * (Log::MAX_OLD_FILES + 3)) / line.size();
    for (std::size_t i = 0; i < lines; ++i) Log::Info(line);
    Log::SetConsole(true);
    std::uintmax_t total = 0;
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(h.DataDir())) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("app.") || !name.ends_with(".log")) continue;
        ++files;
        // A file may pass the limit by the line that fills it, with 100 bytes of room for what the
        // log adds.
        EXPECT_LE(entry.file_size(), Log::MAX_FILE_BYTES + line.size() + 100) << entry.path();
        total += entry.file_size();
    }
    EXPECT_EQ(files, int(Log::MAX_OLD_FILES) + 1);
    EXPECT_LE(total, (Log::MAX_OLD_FILES + 1) * (Log::MAX_FILE_BYTES + line.size() + 100));
    EXPECT_TRUE(std::filesystem::exists(h.DataDir() / "app.1.log"));
}

}  // namespace
