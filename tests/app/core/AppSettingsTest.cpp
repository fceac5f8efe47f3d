/*
 * Applies small JSON texts to the process-wide settings and checks the result in the three places
 * they reach: the HTTP settings, the start-up limits and the picture and sound budgets. A bad
 * number is skipped with a log line while the text as a whole still succeeds. Text of the wrong
 * shape makes Apply return false with an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/core/AppSettings.h"
#include "engine/audio/SoundBudget.h"
#include "engine/gfx/PictureBudget.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"

// Numbers in the settings file reach time-outs and memory caps: a value out of its range (or
// not a number) keeps the default and says so, and never reaches a conversion it overflows.

namespace {

// Each text sets one key. The accepted values have to differ from the defaults, or the comparison
// below would see no change and the case would fail.
TEST(AppSettingsTest, NumbersOutOfTheirRangeKeepTheirDefaults) {
    // The refused values cover several kinds: too large (1e300), negative, zero, a number written
    // as a string, and plausible but outside the range, such as 0.5 s for the download or 8 MiB
    // for sounds where 64 is taken.
    struct Case {
        std::string text;
        bool applied;
    } cases[] = {
        {R"({"connectTimeoutSeconds": 1e300})", false},
        {R"({"connectTimeoutSeconds": -1})", false},
        {R"({"connectTimeoutSeconds": "10"})", false},
        {R"({"connectTimeoutSeconds": 3.5})", true},
        {R"({"stallSeconds": 1e20})", false},
        {R"({"stallSeconds": 0})", false},
        {R"({"stallSeconds": 12})", true},
        {R"({"requestSeconds": 1e300})", false},
        {R"({"requestSeconds": 45})", true},
        {R"({"downloadSeconds": 0.5})", false},
        {R"({"downloadSeconds": 90})", true},
        {R"({"pictureBudgetMiB": 1e30})", false},
        {R"({"pictureBudgetMiB": 256})", true},
        {R"({"soundBudgetMiB": 8})", false},
        {R"({"soundBudgetMiB": 64})", true},
        {R"({"maxListMiB": -5})", false},
        {R"({"maxListMiB": 8})", true},
        {R"({"maxMediaMiB": 100000})", false},
        {R"({"maxMediaMiB": 16})", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Everything a case can touch is reset first, so a value applied by the previous case
        // doesn't count as a change in this one.
        engine::Http::Settings() = engine::HttpSettings{};
        AppSettings::Limits() = StartupLimits{};
        engine::PictureBudget::SetLimit(engine::PictureBudget::DEFAULT_BYTES);
        engine::SoundBudget::SetLimit(engine::SoundBudget::DEFAULT_BYTES);
        engine::Log::Clear();
        std::string error;
        // Succeeds for refused numbers too: one bad value doesn't reject the rest of the file.
        ASSERT_TRUE(AppSettings::Apply(c.text, error)) << error;
        EXPECT_EQ(engine::Log::Contains("Settings: "), !c.applied);
        const auto& http = engine::Http::Settings();
        const auto& limits = AppSettings::Limits();
        const engine::HttpSettings httpDefaults;
        const StartupLimits limitDefaults;
        // Looks at all eight settings, so a value stored under the wrong key is noticed as well as
        // one that should have been refused.
        const bool changed = http.ConnectTimeoutSeconds != httpDefaults.ConnectTimeoutSeconds ||
                             http.StallSeconds != httpDefaults.StallSeconds || http.RequestSeconds != httpDefaults.RequestSeconds ||
                             limits.DownloadSeconds != limitDefaults.DownloadSeconds ||
                             limits.MaxListBytes != limitDefaults.MaxListBytes || limits.MaxMediaBytes != limitDefaults.MaxMediaBytes ||
                             engine::PictureBudget::Limit() != engine::PictureBudget::DEFAULT_BYTES ||
                             engine::SoundBudget::Limit() != engine::SoundBudget::DEFAULT_BYTES;
        EXPECT_EQ(changed, c.applied);
    }
    // The last case leaves its value behind, which checks the unit: 16 MiB must become 16777216
    // bytes, not 16.
    EXPECT_EQ(AppSettings::Limits().MaxMediaBytes, std::size_t(16) << 20);
}

// The first four are empty, an array, cut off, or null. The last is a proper object, but a server
// that isn't a string fails the whole text, unlike a number out of range.
TEST(AppSettingsTest, TextThatIsNotASettingsObjectIsRefused) {
    for (const std::string text : {"", "[]", "{", "null", R"({"server": 5})"}) {
        std::string error;
        EXPECT_FALSE(AppSettings::Apply(text, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
