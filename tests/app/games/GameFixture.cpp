/*
 * Builds a game scene from a table and plays it on behalf of the tests. Open has to come first,
 * since it finds the controller and keeps the table that RightMats and WrongMats read. StepUntil
 * is the wait beneath the larger moves: CloseStartTip brings the game to Waiting, and PlayThrough
 * takes one animal from there through its mats and exercise and back to Waiting.
 */
#include "GameFixture.h"

#include <algorithm>

#include "engine/object/GameObject.h"

void GameFixture::Open(const GameScene::GameTable& table) {
    // Only the address is kept, so the table must outlive the fixture's use of it.
    _table = &table;
    h.Build(table.Scene, [&table](engine::Scene& scene) { GameScene::Build(scene, table); });
    auto* object = h.Find("GameController");
    ASSERT_NE(object, nullptr);
    game = object->GetComponent<InGameController>();
    ASSERT_NE(game, nullptr);
    // Before the first frame, so the controller starts with them.
    game->SayHello_en = hello;
    game->SayRepeat_en = repeat;
    game->Finish_en = finish;
    game->WeSawBear_en = bear;
    game->SmallAudioTip_en = smallTip;
    game->FaFa = fanfare;
    game->RightMat = rightMat;
    game->IncorrectMat = wrongMat;
    for (const auto& animal : game->Animals) {
        // The map and the animal share one clip object, because Saying compares pointers, not
        // names.
        choose[animal->Name] = Clip(1.5f, animal->Name + " choose");
        animal->SayChoose_en = choose[animal->Name];
        animal->SayBefore_en = Clip(1.0f, animal->Name + " before");
        animal->SayAfter_en = Clip(1.0f, animal->Name + " after");
    }
}

AnimalController& GameFixture::Animal(const std::string& name) const {
    auto* object = h.Find("World/" + name);
    EXPECT_NE(object, nullptr) << name;
    return *object->GetComponent<AnimalController>();
}

bool GameFixture::StepUntil(const std::function<bool()>& done, double seconds) {
    // The condition is tested before each step, so one that already holds costs no frame.
    for (double t = 0; t <= seconds; t += h.StepSeconds()) {
        if (done()) return true;
        h.Step();
    }
    return done();
}

void GameFixture::CloseStartTip() {
    ASSERT_TRUE(StepUntil([&] { return game->StartTip->ActiveSelf(); }, 10));
    ASSERT_TRUE(h.Press("World/StartTip/Card/Go"));
    // Waiting is all this promises; a test that needs the tip gone waits for that itself.
    ASSERT_TRUE(StepUntil([&] { return game->CurrentState() == InGameController::State::Waiting; }, 1));
}

void GameFixture::PlayThrough(const std::string& name) {
    ASSERT_TRUE(Pick(name)) << name;
    ASSERT_TRUE(StepUntil([&] { return game->CurrentState() == InGameController::State::ChoosingMats; }, 10)) << name;
    for (const auto& mat : RightMats(name)) {
        ASSERT_TRUE(PressMat(name, mat)) << mat;
        // One at a time, as a child who watches each flight.
        h.Advance(1.1);
    }
    ASSERT_TRUE(StepUntil([&] { return game->CurrentState() == InGameController::State::training; }, 1)) << name;
    ASSERT_TRUE(StepUntil([&] { return game->CurrentState() == InGameController::State::Waiting; }, 30)) << name;
}

int GameFixture::Count(const std::string& line) const {
    const auto lines = h.LogLines();
    // Whole lines are compared, so a count of "paused" leaves out "unpaused".
    return int(std::count(lines.begin(), lines.end(), line));
}

std::vector<std::string> GameFixture::RightMats(const std::string& name) const {
    for (const auto& animal : _table->Animals)
        if (animal.Name == name) return animal.RightMats;
    // An unknown name gives an empty list, so callers that index the result need a name from the
    // table.
    return {};
}

std::vector<std::string> GameFixture::WrongMats(const std::string& name) const {
    std::vector<std::string> out;
    const auto right = RightMats(name);
    for (const auto& animal : _table->Animals)
        if (animal.Name == name)
            for (const auto& mat : GameScene::PanelMats(animal))
                if (std::find(right.begin(), right.end(), mat) == right.end()) out.push_back(mat);
    return out;
}
