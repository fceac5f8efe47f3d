#pragma once
#include <memory>
#include <vector>

#include "app/games/GameSceneParts.h"
#include "app/games/InGameController.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Sprite.h"
#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
#include "engine/object/Ref.h"
#include "engine/task/Behaviour.h"
#include "engine/task/Task.h"

// How a game meets the screen's shape, and the parts of a play-through that are its look rather
// than its rules: the animals' "pick me" hops while the game waits, and its finale.
namespace GameScene {

// The room is laid out for 16:9. There and on wider screens a view keeps its height and shows
// more of the room at the sides; a narrower screen widens the view, as far as what it must show
// across needs, and so sees more of the wall above and the floor below.
struct View {
    engine::Vec2 Centre;
    float Size = START_SIZE;  // half its height, the camera's orthographic size
};
// Where the camera stands for one animal, and where its panel of mats comes to rest.
struct AnimalFrame {
    engine::Vec2 Mid;     // the mat step: the animal to one side, its panel beside it
    engine::Vec2 Centre;  // the exercise: the animal in the middle
    engine::Vec2 Panel;
};
struct Framing {
    View Start;
    // The camera's size close to an animal: `closeSize` where the screen has room for an animal
    // and its panel side by side at that size, more where it has not.
    float CloseSize = 3.0f;
    std::vector<AnimalFrame> Animals;  // in the table's order
};
Framing FrameFor(const GameTable& table, float aspect, float closeSize);

// The half width of the start view on 16:9: every animal, its hideout and the props, whole.
inline constexpr float START_HALF_WIDTH = START_SIZE * 16.0f / 9.0f;
// The world size of an animal's panel of mats.
inline constexpr engine::Vec2 PANEL_WORLD{PANEL_SIZE.x * PANEL_UNIT, PANEL_SIZE.y * PANEL_UNIT};

// Fits the camera's views and the panels to the screen: when the scene is built, and again
// whenever the screen changes shape (a window dragged to another size).
class StageFit : public engine::Behaviour {
public:
    const GameTable* Table = nullptr;
    engine::Ref<InGameController> Game;
    engine::Ref<engine::Camera> Camera;
    // The camera's size close to an animal that the game is made for.
    float DesignCloseSize = 3.0f;

    void Apply();

protected:
    void Update() override;

private:
    float _aspect = 0;
};

// While the game waits for a pick, the animals still to play hop one after another: soon after
// the wait begins, then now and then while it lasts. A child who does not know what to do next
// sees where to tap long before the spoken small tip, which keeps its own longer wait.
class IdleHints : public engine::Behaviour {
public:
    engine::Ref<InGameController> Game;
    float FirstAfter = 2.0f;
    float Every = 5.0f;
    // Between one animal's hop and the next one's.
    float Stagger = 0.3f;

protected:
    void Update() override;

private:
    engine::Task<> HopInTurn();

    float _idle = 0;
    float _next = 0;
};

// The end of the story: the chest, where the room has one, opens with a bounce and a burst of
// stars, every animal lights up and hops for joy, and the finish card comes down from the top a
// moment later, so that the open chest is seen first.
class Finale : public engine::Behaviour {
public:
    engine::Ref<InGameController> Game;
    engine::Ref<engine::GameObject> Chest;
    std::shared_ptr<engine::Sprite> OpenChest;
    std::shared_ptr<engine::Sprite> Star;
    // The finish card, in its place on the finish tip.
    engine::Ref<engine::GameObject> Card;
    float CardAfter = 1.4f;
    // How far above its place the card starts, in its canvas's units.
    float CardFrom = 1400;

    bool Played() const { return _played; }

protected:
    void Start() override;

private:
    engine::Task<> Play();
    void OpenTheChest();

    bool _played = false;
};

}  // namespace GameScene
