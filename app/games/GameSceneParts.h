#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/games/InGameController.h"
#include "engine/anim/AnimationClip.h"
#include "engine/gfx/Rect.h"
#include "engine/object/Math.h"
#include "engine/object/Scene.h"

// The pieces both game scenes are made of, and the tables that tell them apart. World units,
// y up: the start view is centred on (0, 0) with half height 5 on a 16:9 screen, the floor the
// animals stand on runs along y = FLOOR_Y. The background covers (-12..12, -9.14..9.14): more
// than any view of a screen from 1:1 to 21:9 shows (GameStage.h fits the views).
namespace GameScene {

inline constexpr float START_SIZE = 5.0f;
inline constexpr engine::Vec2 BACKGROUND_SIZE{24.0f, 2048.0f / 112.0f};
// The background is drawn at 112 pixels a world unit, beyond the art's usual largest side.
inline constexpr int BACKGROUND_PIXELS = 2688;
inline constexpr float FLOOR_Y = -3.9f;
// An animal's panel of mats: its size in its own units, and how much of the world one of them is.
inline constexpr engine::Vec2 PANEL_SIZE{1100, 440};
inline constexpr float PANEL_UNIT = 0.0058f;

// The exercise an animal shows, as the animator plays it.
enum class Motion { Jump, Hop, Squat, Stretch, Reach, FrogJump, Waddle };

struct AnimalRow {
    std::string Id;       // names its files: animals/{Id}.png, {Id}_choose.ogg, ...
    std::string Name;     // the English name, the controller's key
    std::string Trigger;  // the animator trigger of its exercise
    Motion Exercise = Motion::Jump;
    float X = 0;          // where its feet stand on the floor
    float Height = 3.0f;  // world units, the picture is square
    std::vector<std::string> RightMats;
    float ExerciseTime = 10.0f;
};

// A picture of the setting in front of the background.
struct PropRow {
    std::string Name;
    std::string File;       // under assets/art/games
    engine::Vec2 Position;  // its bottom middle
    engine::Vec2 Size;      // world units
    float Depth = 1;
    // What it turns into at the finish (the chest, opened), under assets/art/games; its picture
    // is as wide and stands on the same bottom edge.
    std::string OpenFile = {};
};

struct GameTable {
    std::string Scene;  // "TestGame": names its folder of art and its music
    std::vector<PropRow> Props;
    PropRow Hideout;  // where the bear comes out: shown when the bear is announced
    std::vector<AnimalRow> Animals;  // the bear is the last one
    engine::Color Sky;  // under the background, while its picture is missing
};

// The eight kinds of mats, in the order that picks an animal's wrong ones.
struct MatKind {
    std::string Id;
    engine::Color Color;  // of the tile while its picture is missing
};
const std::vector<MatKind>& MatKinds();
// An animal's five mats: its three right ones and the first two kinds that are not, in the
// order of the kinds.
std::vector<std::string> PanelMats(const AnimalRow& animal);

// Builds a whole game scene from its table.
void Build(engine::Scene& scene, const GameTable& table);
// Decodes the scene's pictures and sounds on worker threads ahead of Build.
std::vector<std::function<void()>> Preload(const GameTable& table);

// The sound of assets/sounds/games/{file}; nothing (with the reason logged) when it cannot be
// read, which plays as silence.
std::shared_ptr<engine::AudioClip> Sound(const std::string& file);

// The animator of an animal: breathing while idle, its exercise on its trigger until
// "animal_stop", a shake of the head on "nope", and the hops it plays itself (a hop of joy,
// a "pick me").
void AddMotions(engine::GameObject& body, const std::string& trigger, Motion exercise);

// The tables of the two games ("TestGame", the treasure chest; "Game2", the forest path).
const GameTable& TestGameTable();
const GameTable& Game2Table();
// Registers both game scenes under their names.
void Register();

}  // namespace GameScene
