/*
 * Describes the forest game as one constant table, from which the scene's objects and the list of
 * files to decode are made. The order of the animals matters: the last one is taken as the bear,
 * so a new animal goes before it.
 */
#include "app/games/GameSceneParts.h"
#include "app/look/Theme.h"

// "Лесная тропинка": a sunny forest clearing with a path between the trees; the bear waits behind
// the bushes.
const GameScene::GameTable& GameScene::Game2Table() {
    // Built at the first call and kept until the program ends, because the registered scene and
    // its StageFit hold pointers to it.
    static const GameTable table{
        .Scene = "Game2",
        .Props = {},
        .Hideout = {.Name = "TreeAnimated", .File = "Game2/hideout.png", .Position = {6.9f, FLOOR_Y}, .Size = {3.6f, 4.32f},
                    .Depth = 1.5f},
        .Animals =
            {
                {.Id = "frog", .Name = "Frog", .Trigger = "frog_jump", .Exercise = Motion::FrogJump, .X = -6.0f, .Height = 2.4f,
                 .RightMats = {"wave", "pebbles", "grass"}},
                {.Id = "squirrel", .Name = "Squirrel", .Trigger = "squirrel_stretch", .Exercise = Motion::Reach, .X = -2.3f,
                 .Height = 2.9f, .RightMats = {"cone", "sunflower", "mushroom"}},
                {.Id = "duck", .Name = "Duck", .Trigger = "duck_waddle", .Exercise = Motion::Waddle, .X = 2.3f, .Height = 2.6f,
                 .RightMats = {"wave", "pebbles", "ladybug"}},
                {.Id = "bear", .Name = "Bear", .Trigger = "bear_stretch", .Exercise = Motion::Stretch, .X = 6.9f, .Height = 3.4f,
                 .RightMats = {"pebbles", "cone", "mushroom"}},
            },
        .Sky = Palette::SKY,
    };
    return table;
}
