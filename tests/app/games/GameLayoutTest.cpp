#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "GameFixture.h"
#include "app/core/GameData.h"
#include "app/games/GameStage.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/l10n/Localization.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/Display.h"
#include "support/ScreenCheck.h"

using engine::GameObject;
using engine::RectF;
using engine::SystemLanguage;
using engine::Vec2;
using State = InGameController::State;

namespace {

struct Shape {
    const GameScene::GameTable* Game;
    int Width, Height;
    int Language;
};

std::string NameOf(const Shape& s) {
    return s.Game->Scene + "_" + std::to_string(s.Width) + "x" + std::to_string(s.Height) +
           (s.Language == SystemLanguage::Russian ? "_ru" : "_en");
}
void PrintTo(const Shape& s, std::ostream* os) { *os << NameOf(s); }

bool Under(const GameObject* object, const GameObject* ancestor) {
    for (const GameObject* o = object; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

void Controls(GameObject& object, std::vector<engine::Selectable*>& out) {
    if (!object.ActiveSelf()) return;
    if (auto* control = object.GetComponent<engine::Selectable>()) out.push_back(control);
    for (auto& child : object.Children()) Controls(*child, out);
}

}  // namespace

// Each stage of both games as the child sees it on a screen of every shape the app meets, from a
// square one to a phone's 19.5:9: the start tip over its veil, the animals waiting, every
// animal's panel of mats, the pause card and the finish. Whatever a child touches is on the
// screen whole, as big as a finger needs (120 pixels on 1920 × 1080, in proportion on others)
// and not under anything else; every text fits; the room fills the screen.
class GameLayout : public GameFixture, public ::testing::WithParamInterface<Shape> {
protected:
    // A coarser step than the play tests': these follow the whole game at five sizes.
    GameLayout() : GameFixture(1.0 / 25) {}

    void SetUp() override {
        const Shape& shape = GetParam();
        engine::EventSystem::Reset();
        engine::Runtime::SetDriver(std::make_unique<engine::Display>(true, shape.Width, shape.Height));
        ASSERT_TRUE(engine::Localization::LoadTables(ZAVIKOM_SOURCE_DIR "/assets/l10n"));
        GameData::SetLanguage(shape.Language);
        Open(*shape.Game);
        // The exercises themselves are the play tests' business; here they are short.
        for (const auto& animal : game->Animals) animal->ExerciseTime = 0.4f;
    }
    void TearDown() override {
        engine::Runtime::SetDriver(nullptr);
        engine::EventSystem::Reset();
        engine::Localization::SetCurrentLanguage(SystemLanguage::English);
    }

    float Width() const { return float(GetParam().Width); }
    float Height() const { return float(GetParam().Height); }
    RectF Whole() const { return {0, 0, Width(), Height()}; }
    // Pixels that stand for one pixel of the 1920 × 1080 the app is made at.
    float Scale() const { return std::min(Width() / 1920, Height() / 1080); }

    // The controls and texts of one canvas's part: on screen, apart, big enough, fitting, and
    // each control the first thing a finger meets over all of it.
    void CheckUi(GameObject& root, const std::string& stage) {
        SCOPED_TRACE(stage + ": " + root.Path());
        engine::Canvas::LayoutAll();
        float units = 1;
        for (GameObject* o = &root; o; o = o->Parent())
            if (auto* canvas = o->GetComponent<engine::Canvas>()) {
                units = canvas->ScaleFactor();
                break;
            }
        const ScreenLimits limits{.MinTarget = 120 * Scale() / units, .MinText = int(32 * Scale() / units)};
        EXPECT_EQ(ScreenProblems(root, limits), std::vector<std::string>{});
        std::vector<engine::Selectable*> controls;
        Controls(root, controls);
        for (auto* control : controls) {
            const RectF r = control->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
            for (Vec2 at : {r.Center(), Vec2{r.x + r.w * 0.2f, r.y + r.h * 0.2f}, Vec2{r.x + r.w * 0.8f, r.y + r.h * 0.2f},
                            Vec2{r.x + r.w * 0.2f, r.y + r.h * 0.8f}, Vec2{r.x + r.w * 0.8f, r.y + r.h * 0.8f}}) {
                GameObject* top = engine::EventSystem::HitTest(at);
                EXPECT_TRUE(top && Under(top, &control->gameObject()))
                    << control->gameObject().Path() << " is under " << (top ? top->Path() : std::string("nothing")) << " at "
                    << at.x << ", " << at.y;
            }
        }
    }

    RectF OnScreen(Vec2 worldMin, Vec2 worldMax) const {
        auto* camera = engine::Camera::Main();
        const Vec2 a = camera->WorldToScreen(worldMin, Width(), Height());
        const Vec2 b = camera->WorldToScreen(worldMax, Width(), Height());
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    RectF SpriteOnScreen(GameObject& object) const {
        auto& sprite = *object.GetComponent<engine::SpriteRenderer>();
        const Vec2 size = sprite.WorldSize();
        const Vec2 min = object.WorldPosition() - Vec2{sprite.Sprite->Pivot.x * size.x, sprite.Sprite->Pivot.y * size.y};
        return OnScreen(min, min + size);
    }

    // Where a sprite's picture is not clear, on screen: an animal's square picture leaves room
    // at its sides, and that room may well be off screen.
    RectF DrawnOnScreen(GameObject& object) const {
        auto& sprite = *object.GetComponent<engine::SpriteRenderer>();
        const auto& picture = *sprite.Sprite;
        const RectF r = picture.Rect;
        int left = int(r.w), right = -1, top = int(r.h), bottom = -1;
        for (int y = 0; y < int(r.h); ++y)
            for (int x = 0; x < int(r.w); ++x)
                if (picture.Texture->GetPixel(int(r.x) + x, int(r.y) + y).a > 0.1f) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        const Vec2 size = sprite.WorldSize();
        const Vec2 min = object.WorldPosition() - Vec2{picture.Pivot.x * size.x, picture.Pivot.y * size.y};
        const Vec2 perPixel{size.x / r.w, size.y / r.h};
        return OnScreen(min + Vec2{float(left) * perPixel.x, (r.h - float(bottom + 1)) * perPixel.y},
                        min + Vec2{float(right + 1) * perPixel.x, (r.h - float(top)) * perPixel.y});
    }

    // The animal can be touched where it stands: whole on screen, a finger's size, nothing over it.
    void CheckAnimal(AnimalController& animal, const std::string& stage) {
        SCOPED_TRACE(stage + ": " + animal.Name);
        GameObject& root = animal.gameObject();
        auto& area = *root.GetComponent<engine::TouchArea>();
        const Vec2 centre = root.WorldPosition() + area.Offset;
        const RectF touch = OnScreen(centre - area.Size * 0.5f, centre + area.Size * 0.5f);
        EXPECT_TRUE(Whole().Contains(touch, 0.5f)) << "its touch area leaves the screen";
        EXPECT_GE(std::min(touch.w, touch.h), 120 * Scale());
        EXPECT_TRUE(Whole().Contains(DrawnOnScreen(*h.Find("World/" + animal.Name + "/Body")), 0.5f))
            << "its picture is cut by the screen's edge";
        EXPECT_EQ(engine::EventSystem::HitTest(touch.Center()), nullptr) << "covered by the UI";
        GameObject* hit = engine::World::HitTest(touch.Center(), Width(), Height());
        EXPECT_TRUE(hit && Under(hit, &root)) << "the touch goes to " << (hit ? hit->Path() : std::string("nothing"));
    }

    // The room reaches past every edge of the screen: no band of bare colour at any side.
    void CheckRoom(const std::string& stage) {
        SCOPED_TRACE(stage);
        EXPECT_TRUE(SpriteOnScreen(*h.Find("World/Background")).Contains(Whole(), 0.5f)) << "the room stops short of the screen";
    }

    void CheckCorners(const std::string& stage) {
        CheckUi(*h.Find("GameUI/Home"), stage);
        CheckUi(*h.Find("GameUI/PauseButton"), stage);
    }

    void Shot(const std::string& stage) { SaveScreenshotIfAsked("game_" + NameOf(GetParam()) + "_" + stage); }
};

TEST_P(GameLayout, EveryStageFitsTheScreenWithEverythingToTouchInSightAndUncovered) {
    const Shape& shape = GetParam();
    ASSERT_TRUE(StepUntil([&] { return game->StartTip->ActiveSelf(); }, 20));
    h.Step(2);
    Shot("start_tip");
    CheckUi(*h.Find("World/StartTip/Card"), "start tip");
    CheckCorners("start tip");
    CheckRoom("start tip");
    EXPECT_TRUE(h.Find("World/StartTip/Veil")->GetComponent<engine::RectTransform>()->ScreenRect().Contains(Whole(), 0.5f))
        << "the veil leaves bands of the room bright";

    // A touch on what has only just come up is the second tap of the one before: the child reads
    // the tip first.
    h.Advance(engine::EventSystem::SETTLE_SECONDS);
    ASSERT_TRUE(h.Touch("World/StartTip/Card/Go"));
    ASSERT_TRUE(StepUntil([&] { return game->CurrentState() == State::Waiting; }, 2));
    h.Advance(1.0);
    Shot("animals");
    CheckRoom("start view");
    CheckCorners("start view");
    for (const auto& animal : game->Animals)
        if (animal->gameObject().ActiveSelf()) CheckAnimal(*animal, "start view");

    for (std::size_t i = 0; i < shape.Game->Animals.size(); ++i) {
        const auto& row = shape.Game->Animals[i];
        SCOPED_TRACE(row.Name);
        AnimalController& animal = Animal(row.Name);
        ASSERT_TRUE(StepUntil([&] { return game->CurrentState() == State::Waiting && animal.gameObject().ActiveSelf(); }, 30));
        h.Advance(0.5);
        if (i + 1 == shape.Game->Animals.size()) CheckAnimal(animal, "the bear out");
        ASSERT_TRUE(Pick(row.Name));
        ASSERT_TRUE(StepUntil([&] { return game->CurrentState() == State::ChoosingMats; }, 15));
        // The panel at rest.
        h.Advance(3.2);
        Shot(row.Id + "_mats");
        CheckUi(*animal.MatCanvas, "mats");
        CheckCorners("mats");
        CheckRoom("mats");
        CheckAnimal(animal, "mats");
        if (i == 0) {
            ASSERT_TRUE(h.Press("GameUI/PauseButton"));
            h.Step(2);
            Shot("paused");
            CheckUi(*game->PauseCanvas, "pause");
            ASSERT_TRUE(h.Press("GameUI/PauseCanvas/Card/Continue"));
            h.Step();
        }
        for (const auto& mat : row.RightMats) {
            ASSERT_TRUE(PressMat(row.Name, mat)) << mat;
            h.Advance(1.1);
        }
        ASSERT_TRUE(StepUntil([&] { return game->CurrentState() == State::training; }, 2));
        ASSERT_TRUE(StepUntil([&] { return game->CurrentState() == State::Waiting; }, 30));
    }

    ASSERT_TRUE(StepUntil([&] { return game->IsFinished(); }, 2));
    h.Advance(2.5);
    Shot("finish");
    auto& finish = *h.Find("GameUI/FinishTip");
    CheckUi(finish, "finish");
    CheckCorners("finish");
    CheckRoom("finish");
    if (GameObject* chest = h.Find("World/Chest")) {
        // The story's end stays in sight: the chest, open, below the finish card.
        const RectF open = SpriteOnScreen(*chest);
        const RectF card = h.Find("GameUI/FinishTip/Card")->GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_TRUE(Whole().Contains(open, 0.5f));
        EXPECT_LE(card.y + card.h, open.y + 0.08f * open.h) << "the finish card hides the open chest";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, GameLayout,
                         ::testing::ValuesIn([] {
                             std::vector<Shape> shapes;
                             for (const GameScene::GameTable* game : {&GameScene::TestGameTable(), &GameScene::Game2Table()})
                                 for (int language : {SystemLanguage::English, SystemLanguage::Russian})
                                     for (auto [w, h] : {std::pair{1920, 1080}, {960, 540}, {1024, 768}, {1080, 1080}, {2340, 1080}})
                                         shapes.push_back({game, w, h, language});
                             return shapes;
                         }()),
                         [](const auto& info) { return NameOf(info.param); });

// The views themselves, over the shapes between the squarest and the widest: the start view
// keeps the 16:9 height on wider screens and the 16:9 width on narrower ones, and a close view
// keeps the game's size where an animal and its panel fit side by side at it.
TEST(GameFraming, ViewsKeepTheirSizesWhereTheShapeAllowsAndWidenOnlyAsFarAsTheRoomNeeds) {
    const auto& table = GameScene::TestGameTable();
    struct Case {
        float Aspect;
        float StartSize;
        bool CloseKept;
    };
    const Case cases[] = {{16.0f / 9, 5.0f, true}, {21.0f / 9, 5.0f, true}, {2340.0f / 1080, 5.0f, true},
                          {4.0f / 3, 6.667f, false}, {1.0f, 8.889f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Aspect);
        const auto framing = GameScene::FrameFor(table, c.Aspect, 3.0f);
        EXPECT_NEAR(framing.Start.Size, c.StartSize, 0.01f);
        EXPECT_EQ(framing.CloseSize == 3.0f, c.CloseKept) << framing.CloseSize;
        const float half = framing.CloseSize * c.Aspect;
        for (std::size_t i = 0; i < table.Animals.size(); ++i) {
            const auto& frame = framing.Animals[i];
            const auto& row = table.Animals[i];
            // The panel and the animal inside the close view, side by side.
            EXPECT_LE(std::abs(frame.Panel.x - frame.Mid.x) + GameScene::PANEL_WORLD.x / 2, half) << row.Name;
            EXPECT_LE(std::abs(row.X - frame.Mid.x) + row.Height * 0.4f, half) << row.Name;
            EXPECT_GE(std::abs(frame.Panel.x - row.X), GameScene::PANEL_WORLD.x / 2 + row.Height * 0.4f) << row.Name;
            // And the view, however far the zoom stops short, on the room.
            EXPECT_LE(std::abs(frame.Mid.x) + (framing.CloseSize + 0.1f) * c.Aspect, GameScene::BACKGROUND_SIZE.x / 2 + 1e-4f);
            EXPECT_LE(frame.Mid.y + framing.CloseSize + 0.1f, GameScene::BACKGROUND_SIZE.y / 2);
        }
    }
}
