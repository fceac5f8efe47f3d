/*
 * Checks that a canvas standing in the world is placed by the camera, and that a touch reaches the
 * right one of several overlapping objects. The fixture builds a camera, an animal and a board
 * with a button over the animal's right half; the tests move, hide or add objects, tap at pixels
 * worked out from the world positions, and read the counters. A frame has to run between a change
 * and the tap or measurement that depends on it. The last test needs no screen: it watches when a
 * camera asks for another frame.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/object/Touchable.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Build.h"

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

// Counts the touches that reach its object, so a test can tell who heard a tap.
class Counter : public engine::Behaviour, public engine::Touchable {
public:
    int Touches = 0;
    void OnTouch() override { ++Touches; }
};

}  // namespace

class WorldCanvasTest : public UiTest {
protected:
    engine::Camera* camera = nullptr;
    GameObject* board = nullptr;
    engine::Button* button = nullptr;
    Counter* animal = nullptr;
    int presses = 0;

    // Builds the shared scene and runs one frame. `more` is called last within the same build, so
    // it can already use the board and the animal, and what it adds is in that first frame.
    void BuildWorld(const std::function<void()>& more = {}) {
        _harness.Build("world", [&, more](engine::Scene&) {
            camera = &GameObject::Create("Camera").AddComponent<engine::Camera>();
            // The size is half the height of the view: 1080 / (2 * 5) = 108.
            camera->OrthographicSize = 5;  // 108 pixels a unit on 1080
            // An animal one unit across at the world's middle.
            auto& o = GameObject::Create("Animal");
            o.transform.Depth = 1;
            o.AddComponent<engine::SpriteRenderer>().Sprite = engine::Sprite::Circle(50);
            animal = &o.AddComponent<Counter>();
            // A board 2 x 1 units whose middle is at (1, 0): it covers the animal's right half.
            board = &GameObject::Create("Board");
            board->transform.LocalPosition = {1, 0};
            auto& canvas = board->AddComponent<engine::Canvas>();
            canvas.Space = engine::CanvasSpace::World;
            canvas.ReferenceResolution = {200, 100};
            // 200 x 100 canvas units at 0.01 make the board 2 x 1 world units, or 216 x 108
            // pixels.
            canvas.WorldUnitsPerUnit = 0.01f;
            // The button fills the board, so its rectangle stands for the whole board in
            // ButtonRect.
            auto b = ui::Button(*board, {.Name = "Button", .At = ui::Stretch()});
            b.Button.OnClick.Add(scope, [this] { ++presses; });
            button = &b.Button;
            if (more) more();
        });
        Frame();
    }
    engine::RectF ButtonRect() const { return button->gameObject().GetComponent<engine::RectTransform>()->ScreenRect(); }
};

TEST_F(WorldCanvasTest, ABoardInTheWorldMovesAndZoomsWithItsObjectAndTheCamera) {
    BuildWorld();
    struct Case {
        const char* what;
        Vec2 boardAt;
        float size;
        Vec2 cameraAt;
        engine::RectF expected;
    };
    // The first board's middle is at 960 + 108 = 1068 and it is 216 wide, so it starts at 960. At
    // size 2.5 a unit is 216 pixels: the middle moves to 1176, the width doubles to 432, and the
    // left edge is 960 again. World y points up, so moving the board to y = 1 lowers its screen y
    // by 108.
    const Case cases[] = {
        {"as placed", {1, 0}, 5, {0, 0}, {960 + 108 - 108, 540 - 54, 216, 108}},
        {"zoomed in twice", {1, 0}, 2.5f, {0, 0}, {960, 540 - 108, 432, 216}},
        {"moved by world units", {0, 1}, 5, {0, 0}, {960 - 108, 540 - 108 - 54, 216, 108}},
        {"the camera moved instead", {1, 0}, 5, {1, 0}, {960 - 108, 540 - 54, 216, 108}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All three values are set in every row, so no row depends on the one before.
        board->transform.LocalPosition = c.boardAt;
        camera->OrthographicSize = c.size;
        camera->gameObject().transform.LocalPosition = c.cameraAt;
        Frame();
        const auto r = ButtonRect();
        EXPECT_NEAR(r.x, c.expected.x, 0.5);
        EXPECT_NEAR(r.y, c.expected.y, 0.5);
        EXPECT_NEAR(r.w, c.expected.w, 0.5);
        EXPECT_NEAR(r.h, c.expected.h, 0.5);
    }
}

TEST_F(WorldCanvasTest, ABoardTakesTouchesBeforeTheWorldObjectsUnderIt) {
    BuildWorld();
    Tap({960 + 20, 540});  // on the board, over the animal's right half
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(animal->Touches, 0);
    Tap({960 - 30, 540});  // the animal's left half, beside the board
    EXPECT_EQ(animal->Touches, 1);
    board->SetActive(false);
    // What can be touched is recorded by frames, so the hidden board leaves the way only after
    // this one.
    Frame();
    Tap({960 + 20, 540});
    EXPECT_EQ(animal->Touches, 2);
    EXPECT_EQ(presses, 1);
}

TEST_F(WorldCanvasTest, OnlyTheTopmostWorldObjectHearsATouchAndAPictureOnAListenerTellsIt) {
    GameObject *cover = nullptr, *glow = nullptr;
    Counter* fox = nullptr;
    BuildWorld([&] {
        // The board's left edge is at x = 960, where two of the taps land, so it is taken away.
        board->SetActive(false);
        // A chest drawn in front of the animal's top half; it listens to nothing.
        cover = &GameObject::Create("Chest");
        cover->transform.LocalPosition = {0, 0.5f};
        cover->transform.Depth = 2;
        // The chest's middle is at y = 486. The tap at 492 is inside both it and the animal, whose
        // radius is 54 pixels; the chest takes the touch though nothing on it listens.
        cover->AddComponent<engine::SpriteRenderer>().Sprite = engine::Sprite::Circle(50);
        // A sparkle in front of everything that a finger goes through.
        glow = &GameObject::Create("Glow");
        glow->transform.LocalPosition = {0, -0.3f};
        glow->transform.Depth = 3;
        auto& sparkle = glow->AddComponent<engine::SpriteRenderer>();
        sparkle.Sprite = engine::Sprite::Circle(20);
        // Without this the sparkle, in front at y = 572, would take the second tap.
        sparkle.RaycastTarget = false;
        // A fox at (3, 0) whose picture is drawn by a child.
        auto& root = GameObject::Create("Fox");
        root.transform.LocalPosition = {3, 0};
        fox = &root.AddComponent<Counter>();
        // The picture has no listener of its own, so the touch has to be passed up to the counter
        // on its parent.
        GameObject::Create("Body", &root).AddComponent<engine::SpriteRenderer>().Sprite = engine::Sprite::Circle(50);
    });
    struct Case {
        const char* where;
        Vec2 at;
        // Running totals, not touches per tap: the animal stays at 1 when the fox is tapped.
        int animal, fox;
    };
    const Case cases[] = {
        {"the animal's top, under the chest", {960, 540 - 48}, 0, 0},
        {"the animal's bottom, under the sparkle", {960, 540 + 32}, 1, 0},
        {"the fox's picture", {960 + 324, 540}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        Tap(c.at);
        EXPECT_EQ(animal->Touches, c.animal);
        EXPECT_EQ(fox->Touches, c.fox);
    }
}

TEST(CameraFrames, ACameraWhoseViewChangesAsksForTheNextFrame) {
    engine::testing::Harness h;
    engine::Camera* camera = nullptr;
    h.Build("camera", [&](engine::Scene&) { camera = &GameObject::Create("Camera").AddComponent<engine::Camera>(); });
    // Lets the new camera settle first, so that the requests below come from the changes made
    // here.
    h.Step(2);
    EXPECT_FALSE(engine::Runtime::FrameRequested());
    for (int i = 0; i < 3; ++i) {
        camera->OrthographicSize -= 0.5f;
        h.Step();
        EXPECT_TRUE(engine::Runtime::FrameRequested()) << i;
    }
    // A step with no change must end the requests, or a still scene would go on drawing.
    h.Step();
    EXPECT_FALSE(engine::Runtime::FrameRequested()) << "still again";
    camera->gameObject().transform.LocalPosition = {1, 0};
    h.Step();
    EXPECT_TRUE(engine::Runtime::FrameRequested());
}
