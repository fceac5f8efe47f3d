/*
 * Parses argument lists without starting the program and checks the fields they fill or the error
 * they give. The accepted sizes and the refused ones together mark out the limits on a frame: its
 * sides and its total area.
 */
#include <tuple>
#include <gtest/gtest.h>

#include "app/core/CommandLine.h"

// All options go in one call, so one that took too many or too few arguments would shift those
// after it. The value "-" for the script must be read as a value although it begins with a dash.
TEST(CommandLineTest, ReadsEveryOption) {
    CommandLine c;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--server", "https://content.example", "--data-dir", "/tmp/x", "--headless", "--scene",
                                    "menu", "--log-file", "l.txt", "--script", "-", "--screenshot-dir", "shots", "--size",
                                    "800x600", "--settings", "s.json", "--report-first-frame"},
                                   c, error))
        << error;
    EXPECT_EQ(*c.Server, "https://content.example");
    EXPECT_EQ(*c.DataDir, "/tmp/x");
    EXPECT_TRUE(c.Headless);
    EXPECT_EQ(*c.Scene, "menu");
    EXPECT_EQ(*c.LogFile, "l.txt");
    EXPECT_EQ(*c.Script, "-");
    EXPECT_EQ(*c.ScreenshotDir, "shots");
    EXPECT_EQ(*c.SettingsFile, "s.json");
    EXPECT_EQ(c.Width, 800);
    EXPECT_EQ(c.Height, 600);
    EXPECT_TRUE(c.ReportFirstFrame);
}

TEST(CommandLineTest, TakesSizesUpTo8K) {
    // 8K is taken in both orientations, so neither width nor height has a lower limit of its own.
    // Naming std::tuple in the first entry gives the list its element type.
    for (auto [text, w, h] : {std::tuple{"7680x4320", 7680, 4320}, {"4320x7680", 4320, 7680}, {"16x16", 16, 16}}) {
        CommandLine c;
        std::string error;
        ASSERT_TRUE(CommandLine::Parse({"--size", text}, c, error)) << error;
        EXPECT_EQ(c.Width, w);
        EXPECT_EQ(c.Height, h);
    }
}

TEST(CommandLineTest, RefusesBadOptionsAndValues) {
    // Covers an unknown option, missing and empty values, a server address that isn't a web one,
    // and malformed sizes. In 7680x7680 both sides are allowed, but the area is 58982400 pixels
    // against 33177600 for 8K.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"}, {"--server"}, {"--server", "ftp://x"}, {"--size", "800"}, {"--size", "0x600"},
        {"--size", "800x600x2"}, {"--size", "axb"}, {"--data-dir"}, {"--script", ""},
        // Frames that would take gigabytes.
        {"--size", "16384x16384"}, {"--size", "7681x100"}, {"--size", "7680x7680"},
    };
    for (auto& args : bad) {
        CommandLine c;
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(args, c, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}
