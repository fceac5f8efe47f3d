/*
 * Checks that a new Harness brings the engine's process-wide services back to their defaults. The
 * first one, in a scope of its own, leaves behind a paused sound group, a lowered volume, another
 * link service and a copied text; the second must find none of them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Links.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Audio;
using engine::SoundGroup;

class Recorder : public engine::LinkService {
public:
    explicit Recorder(std::shared_ptr<std::vector<std::string>> asked) : _asked(std::move(asked)) {}
    bool Open(const std::string& url, std::string&) override {
        _asked->push_back(url);
        return true;
    }

private:
    // Owned together with the test, which reads it after the service has been replaced.
    std::shared_ptr<std::vector<std::string>> _asked;
};

// What one test paused, replaced or copied does not reach the next one.
TEST(ServiceReset, TheNextHarnessStartsWithTheDefaultServices) {
    auto asked = std::make_shared<std::vector<std::string>>();
    {
        engine::testing::Harness first;
        Audio::PauseGroup(SoundGroup::Voice);
        Audio::SetGroupVolume(SoundGroup::Music, 0.2f);
        engine::Links::SetService(std::make_unique<Recorder>(asked));
        ASSERT_TRUE(engine::Clipboard::SetText("left over"));
        ASSERT_TRUE(engine::Links::Open("https://zavikom.example/first"));
    }
    engine::testing::Harness second;
    EXPECT_FALSE(Audio::GroupPaused(SoundGroup::Voice));
    EXPECT_EQ(Audio::GroupVolume(SoundGroup::Music), 1.0f);
    EXPECT_FALSE(engine::Clipboard::HasText());
    EXPECT_TRUE(engine::Links::Open("https://zavikom.example/second"));
    // Both calls to Open return true, so the result cannot tell the services apart. The list
    // without the second address shows that the Recorder is gone, and the log line shows that the
    // default service answered.
    EXPECT_EQ(*asked, std::vector<std::string>{"https://zavikom.example/first"});
    EXPECT_TRUE(second.Logged("Links: headless run, not opening https://zavikom.example/second"));
}

}  // namespace
