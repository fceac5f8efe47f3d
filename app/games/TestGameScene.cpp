/*
 * Describes one game scene purely as data: a chest that has a second, open picture, a hideout, and
 * four animals with their places, exercises and mats. Each animal lists three right mats, the
 * number InGameController keeps in _matsCnt. Several mats serve two animals, such as "cone" for
 * the hedgehog and the bear.
 */
#include "app/games/GameSceneParts.h"
#include "app/look/Theme.h"

// "Сундучок": a cosy children's room with a big treasure chest in the middle; the bear hides in
// the wardrobe.
const GameScene::GameTable& GameScene::TestGameTable() {
    // Built on the first call and shared by later ones, so the returned reference stays valid. The
    // bear's X matches the hideout's, 7.4; move them together.
    static const GameTable table{
        .Scene = "TestGame",
        .Props = {{.Name = "Chest", .File = "TestGame/chest.png", .Position = {0.9f, FLOOR_Y + 0.1f}, .Size = {3.6f, 3.0f}, .Depth = 1,
                   .OpenFile = "TestGame/chest_open.png"}},
        .Hideout = {.Name = "TreeAnimated", .File = "TestGame/hideout.png", .Position = {7.4f, FLOOR_Y + 0.05f},
                    .Size = {3.4f, 4.08f}, .Depth = 1.5f},
        .Animals =
            {
                {.Id = "fox", .Name = "Fox", .Trigger = "fox_jump", .Exercise = Motion::Jump, .X = -6.3f, .Height = 3.0f,
                 .RightMats = {"spiky", "grass", "wave"}},
                {.Id = "bunny", .Name = "Bunny", .Trigger = "bunny_hop", .Exercise = Motion::Hop, .X = -2.9f, .Height = 2.8f,
                 .RightMats = {"grass", "sunflower", "ladybug"}},
                {.Id = "hedgehog", .Name = "Hedgehog", .Trigger = "hedgehog_squat", .Exercise = Motion::Squat, .X = 4.3f,
                 .Height = 2.4f, .RightMats = {"spiky", "mushroom", "cone"}},
                {.Id = "bear", .Name = "Bear", .Trigger = "bear_stretch", .Exercise = Motion::Stretch, .X = 7.4f, .Height = 3.4f,
                 .RightMats = {"pebbles", "cone", "mushroom"}},
            },
        .Sky = Palette::CREAM,
    };
    return table;
}
