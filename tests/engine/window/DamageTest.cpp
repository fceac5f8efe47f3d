/*
 * Checks that redrawing just the damaged parts of the screen gives the same pixels as drawing the
 * whole frame. The tests run the app's gallery scene, change something in it, step some frames and
 * look at the plan of the last draw or at the finished surface. For the comparison the surface is
 * copied, drawn again whole and compared byte by byte. The last test looks at the other half of
 * the saving: whether the runtime asks for another frame or can sleep until its next timer.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "../ui/UiTestSupport.h"
#include "app/scenes/GalleryScene.h"
#include "app/scenes/SceneRegistry.h"
#include "engine/object/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"

using engine::GameObject;
using engine::RectF;

namespace {

// Copies row by row, because a surface's pitch may be larger than its width and the padding bytes
// would otherwise be compared too. It takes four bytes a pixel: at 1280 by 720 a row is 5120 bytes
// and the whole copy 3,686,400.
std::vector<std::uint8_t> Pixels(SDL_Surface* s) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(s->h) * s->w * 4);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&out[std::size_t(y) * s->w * 4], static_cast<std::uint8_t*>(s->pixels) + std::size_t(y) * s->pitch,
                    std::size_t(s->w) * 4);
    return out;
}

// Regions that overlap are counted twice, so the sum is never less than the area really covered.
float DamagedArea(const engine::DamagePlan& plan) {
    float area = 0;
    for (auto& r : plan.Regions) area += r.w * r.h;
    return area;
}

// The gallery holds every kind of draw: rounded and sliced shapes, pictures shown smaller, texts,
// a scroll view's mask, world sprites turning and hopping, and a camera drawing into a texture
// that the UI shows.
class DamageTest : public UiTest {
protected:
    DamageTest() : UiTest(1280, 720) {}
    void SetUp() override {
        ASSERT_TRUE(engine::Localization::LoadTables(ZAVIKOM_SOURCE_DIR "/assets/l10n"));
        RegisterAppScenes();
        engine::SceneManager::LoadImmediately(GALLERY_SCENE);
        Frame(3);
    }

    // The frame drawn piece by piece equals the same frame drawn whole.
    void ExpectSameAsWhole(const std::string& when) {
        // The copy has to be taken first, since the whole redraw goes into the same screen. No
        // frame is stepped in between, so tweens and the caret stand still and a difference can
        // come only from how the frame was drawn.
        const auto partial = Pixels(Screen().Frame());
        Screen().RedrawAll();
        Screen().Draw();
        const auto whole = Pixels(Screen().Frame());
        std::size_t differing = 0;
        // Counts bytes and not pixels, so one wrong pixel can add up to four.
        for (std::size_t i = 0; i < partial.size(); ++i) differing += partial[i] != whole[i];
        EXPECT_EQ(differing, 0u) << when;
    }

    GameObject& At(const std::string& path) {
        GameObject* o = _harness.Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
};

TEST_F(DamageTest, AStillScreenDrawsNothingAndASmallChangeDrawsLittle) {
    Frame(2);
    EXPECT_TRUE(Screen().LastPlan().Nothing()) << "nothing moved";
    // The plan tells about the last draw alone; the counter shows that none of the next five
    // frames was drawn.
    const auto drawn = Screen().FramesDrawn();
    Frame(5);
    EXPECT_EQ(Screen().FramesDrawn(), drawn);

    // One label's number changes: a small part of the screen is drawn again.
    _harness.Press("Gallery/Left/Buttons/Play");
    Frame();
    // Five per cent of these 921,600 pixels is 46,080, a patch of about 256 by 180.
    const float screen = 1280.0f * 720;
    EXPECT_FALSE(Screen().LastPlan().Nothing());
    EXPECT_LT(DamagedArea(Screen().LastPlan()), screen * 0.05f);
    ExpectSameAsWhole("after a tap");
}

// The steps build on one another and their order matters: later ones find by path the stickers and
// the panel that earlier ones made. Each comparison ends with a whole redraw, so a fault in one
// step is not carried into the next.
TEST_F(DamageTest, EveryKindOfChangeLeavesTheFrameAsAWholeRedrawWouldDrawIt) {
    struct Step {
        const char* What;
        std::function<void()> Do;
        // How many frames to run before comparing; the glide gets ten, which catches it on its
        // way.
        int Frames;
    };
    auto& slider = *At("Gallery/Left/Slider").GetComponent<engine::Slider>();
    auto& field = *At("Gallery/Left/Name").GetComponent<engine::InputField>();
    auto& cards = *At("Gallery/Right/Cards").GetComponent<engine::ScrollRect>();
    auto& ball = At("World/Ball2");
    auto& card = At("Gallery/Right/Cards/Viewport/Content/Card5");
    // Declared outside the steps because three of them share it: one makes the texture and two
    // refill it.
    std::shared_ptr<engine::Texture> video;
    const std::vector<Step> steps = {
        {"a ball hops (the world and the camera's picture of it)", [&] { ball.transform.LocalPosition.y += 0.7f; }, 2},
        {"the slider moves", [&] { slider.SetValue(80); }, 1},
        {"a name is typed, with its caret", [&] { field.Focus(); field.Insert("Аня"); }, 2},
        {"the caret blinks off", [&] { _harness.Advance(0.5); }, 1},
        {"the cards scroll inside their mask", [&] { cards.SetVerticalNormalizedPosition(0.4f); }, 1},
        {"a card shrinks while pressed", [&] { card.transform.LocalScale = {0.9f, 0.9f}; }, 1},
        {"a card turns", [&] { card.transform.LocalRotation = 12; }, 1},
        {"a ball glides", [&] { engine::Tweens::MoveLocal(ball, {2, 1}, 0.3f); }, 10},
        // The camera's picture is scaled as it is drawn: a change over a corner of it must not
        // leave a seam where SDL starts a cut scaled copy on another source pixel.
        {"a sticker lands on the camera's picture", [&] {
             auto& sticker = engine::Widgets::Image("Sticker", At("Gallery/Right/CameraFrame"), {1, 0.4f, 0.6f, 1}, 10);
             // Uneven offsets and sizes, so that the cut does not begin at a round position in the
             // scaled picture.
             engine::RectTransform::On(sticker.gameObject()).Place(engine::Anchor::TopLeft, {37, -23}, {51, 33});
         }, 1},
        {"and slides along it", [&] {
             At("Gallery/Right/CameraFrame/Sticker").GetComponent<engine::RectTransform>()->AnchoredPosition.x += 101;
         }, 1},
        // The same over a turned picture.
        {"the sun turns", [&] { At("World/Sun").transform.LocalRotation = 33; }, 1},
        {"a sticker lands on the sun's edge", [&] {
             auto& sticker = engine::Widgets::Image("Sunspot", At("Gallery"), {0.2f, 0.4f, 0.9f, 1}, 6);
             engine::RectTransform::On(sticker.gameObject()).Place(engine::Anchor::BottomLeft, {750, 180}, {60, 40});
         }, 1},
        {"and moves on", [&] {
             At("Gallery/Sunspot").GetComponent<engine::RectTransform>()->AnchoredPosition += engine::Vec2{23, 17};
         }, 1},
        // A video's picture is opaque: what lies under it is left out when it changes, what
        // lies over it is drawn again.
        {"a video shows over a shaded panel, a sticker over it", [&] {
             // Half transparent, so drawing it a second time over itself, or leaving it out beside
             // the video, would change the colours.
             auto& shade = engine::Widgets::Image("Shade", At("Gallery"), {0.1f, 0.1f, 0.3f, 0.5f}, 12);
             engine::RectTransform::On(shade.gameObject()).Place(engine::Anchor::BottomLeft, {300, 60}, {260, 170});
             video = std::make_shared<engine::Texture>(96, 54);
             video->Fill({0.9f, 0.3f, 0.1f, 1});
             // Holds for this texture because each Fill below uses an alpha of 1.
             video->KnownOpaque = true;
             video->Streaming = true;
             auto& picture = GameObject::Create("Video", &shade.gameObject()).AddComponent<engine::RawImage>();
             picture.Texture = video;
             // 96 by 54 stretched to 231 by 131 is about 2.4 times, not a whole number, so source
             // pixels do not line up with screen pixels.
             engine::RectTransform::On(picture.gameObject()).Place(engine::Anchor::Center, {3, -2}, {231, 131});
             auto& sticker = engine::Widgets::Image("Badge", picture.gameObject(), {0.2f, 0.8f, 0.4f, 0.7f}, 8);
             // Hangs over the video's left and top edges and lets 30 per cent through, so it has
             // to be blended again with whatever is now beneath it.
             engine::RectTransform::On(sticker.gameObject()).Place(engine::Anchor::TopLeft, {-20, 10}, {70, 50});
         }, 1},
        {"the video's next picture", [&] {
             // The texture has been drawn before, so Apply follows the new pixels.
             video->Fill({0.2f, 0.5f, 0.9f, 1});
             video->Apply();
         }, 1},
        {"and the next, the sticker gone", [&] {
             video->Fill({0.5f, 0.9f, 0.2f, 1});
             video->Apply();
             // Hidden in the same frame as the new picture: the part that stuck out past the video
             // has to be restored as well.
             At("Gallery/Shade/Video/Badge").SetActive(false);
         }, 1},
        {"the language changes every text", [&] { _harness.Press("Gallery/Header/Language"); }, 2},
        {"a panel goes", [&] { At("Gallery/Left").SetActive(false); }, 1},
        {"and comes back", [&] { At("Gallery/Left").SetActive(true); }, 1},
    };
    for (const auto& step : steps) {
        step.Do();
        Frame(step.Frames);
        ExpectSameAsWhole(step.What);
    }
}

TEST_F(DamageTest, TheLoopSleepsUntilSomethingIsDue) {
    Frame(2);
    EXPECT_FALSE(engine::Runtime::FrameRequested());
    // The bound is a little under a second, as some of the wait may already have passed.
    EXPECT_GE(engine::Runtime::SecondsToNextTimer(), 0.9) << "nothing due: a look round once a second";
    engine::Tweens::MoveLocal(At("World/Ball1"), {1, 1}, 0.5f);
    Frame();
    EXPECT_TRUE(engine::Runtime::FrameRequested()) << "a tween moves";
    // One second is well past the tween's half, so nothing is left moving.
    _harness.Advance(1.0);
    Frame();
    EXPECT_FALSE(engine::Runtime::FrameRequested());
    At("Gallery/Left/Name").GetComponent<engine::InputField>()->Focus();
    Frame();
    // A focused field needs no steady run of frames: the caret's blinking is left to the timer
    // checked next.
    EXPECT_FALSE(engine::Runtime::FrameRequested());
    EXPECT_LE(engine::Runtime::SecondsToNextTimer(), 0.5) << "the caret's next blink";
}

}  // namespace
