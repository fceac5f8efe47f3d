#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/games/GameSceneParts.h"
#include "app/games/InGameController.h"
#include "engine/audio/AudioClip.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

// A game scene built in place and driven frame by frame, with every line of the play-through
// given a known length, so that each step can be followed to the frame.
class GameFixture : public ::testing::Test {
protected:
    static constexpr double STEP = 1.0 / 50;

    engine::testing::Harness h;
    InGameController* game = nullptr;

    explicit GameFixture(double step = STEP) : h(step) {}
    ~GameFixture() override { engine::Time::SetTimeScale(1); }

    static std::shared_ptr<engine::AudioClip> Clip(float seconds, const std::string& name) {
        auto clip = std::make_shared<engine::AudioClip>(8000, 1, std::vector<std::int16_t>(std::size_t(8000 * seconds)));
        clip->Name = name;
        return clip;
    }

    void Open(const GameScene::GameTable& table = GameScene::TestGameTable());

    AnimalController& Animal(const std::string& name) const;
    engine::AudioSource& Voice() const { return *game->Voice; }
    // The voice plays `clip` now.
    bool Saying(const std::shared_ptr<engine::AudioClip>& clip) const { return Voice().Clip == clip && Voice().IsPlaying(); }

    // Steps until `done` holds, at most `seconds` of game time; false when it never did.
    bool StepUntil(const std::function<bool()>& done, double seconds = 60);
    void CloseStartTip();
    // Touches the animal on screen, as a finger would.
    bool Pick(const std::string& name) { return h.Touch("World/" + name); }
    bool PressMat(const std::string& animal, const std::string& mat) { return h.Press("World/" + animal + "/MatCanvas/" + mat); }
    MatController& Mat(const std::string& animal, const std::string& mat) const {
        return *h.Find("World/" + animal + "/MatCanvas/" + mat)->GetComponent<MatController>();
    }
    // The animal from its pick to the camera back at the start: its right mats, its exercise.
    void PlayThrough(const std::string& name);
    int Count(const std::string& line) const;
    std::vector<std::string> RightMats(const std::string& name) const;
    std::vector<std::string> WrongMats(const std::string& name) const;

    std::shared_ptr<engine::AudioClip> hello = Clip(2.0f, "hello"), repeat = Clip(1.0f, "repeat"), finish = Clip(2.0f, "finish"),
                                       bear = Clip(2.0f, "bear"), smallTip = Clip(0.5f, "small tip"),
                                       fanfare = Clip(2.5f, "fanfare"), rightMat = Clip(0.4f, "right"),
                                       wrongMat = Clip(0.5f, "wrong");
    std::map<std::string, std::shared_ptr<engine::AudioClip>> choose;

private:
    const GameScene::GameTable* _table = nullptr;
};
