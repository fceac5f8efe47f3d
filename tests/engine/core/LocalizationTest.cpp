/*
 * Writes an English and a Russian table into the harness's data folder, loads both, and switches
 * the current language to see texts, numbers and clips change with it. A language without a table
 * falls back to English, and a text key that is not found comes back as itself.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/l10n/Localization.h"
#include "engine/testing/Harness.h"

using engine::Localization;
using engine::SystemLanguage;

TEST(LocalizationTest, TextsNumbersAndClipsFollowTheCurrentLanguage) {
    engine::testing::Harness h;
    const auto dir = h.DataDir() / "l10n";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "en.json") << R"({"texts": {"hello": "Hello, {0}! You have {1} mats."}, "clips": {"hi": "sounds/hi_en.ogg"}})";
    std::ofstream(dir / "ru.json") << R"({"texts": {"hello": "Привет, {0}! У тебя {1} ковриков."}, "clips": {"hi": "sounds/hi_ru.ogg"}})";
    ASSERT_TRUE(Localization::LoadTables(dir));

    struct Case {
        int language;
        std::string text, number, clip;
    } cases[] = {
        {SystemLanguage::English, "Hello, Masha! You have 3 mats.", "1,234.50", "sounds/hi_en.ogg"},
        {SystemLanguage::Russian, "Привет, Masha! У тебя 3 ковриков.", "1\u00A0234,50", "sounds/hi_ru.ogg"},
        {42, "Hello, Masha! You have 3 mats.", "1,234.50", "sounds/hi_en.ogg"},  // unknown: English
    };
    for (auto& c : cases) {
        Localization::SetCurrentLanguage(c.language);
        EXPECT_EQ(Localization::Format("hello", "Masha", 3), c.text);
        // 1234.5 with two decimals gets a comma and a point in English, but a no-break space and a
        // decimal comma in Russian, so an ordinary space would not match.
        EXPECT_EQ(Localization::Number(1234.5, 2), c.number);
        EXPECT_EQ(Localization::Clip("hi"), c.clip);
        EXPECT_EQ(Localization::Text("no.such.key"), "no.such.key");
        EXPECT_EQ(Localization::Clip("none"), "");
    }
    EXPECT_EQ(Localization::Number(-7, 0), "-7");
    EXPECT_EQ(Localization::Code(SystemLanguage::Russian), "ru");
    EXPECT_EQ(Localization::Code(42), "en");
}
