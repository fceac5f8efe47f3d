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
// y up: the start view is centred on (0, 0) with half height 5, the background covers
// (-10..10, -5.625..5.625), the floor the animals stand on runs along y = FLOOR_Y.
namespace GameScene {

inline constexpr float START_SIZE = 5.0f;
inline constexpr engine::Vec2 BACKGROUND_SIZE{20.0f, 11.25f};
inline constexpr float FLOOR_Y = -3.9f;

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
// "animal_stop", a shake of the head on "nope".
void AddMotions(engine::GameObject& body, const std::string& trigger, Motion exercise);

// The tables of the two games ("TestGame", the treasure chest; "Game2", the forest path).
const GameTable& TestGameTable();
const GameTable& Game2Table();
// Registers both game scenes under their names.
void Register();

}  // namespace GameScene
