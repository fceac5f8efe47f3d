/*
 * Builds a two-panel screen of controls beside a small world of balls, and wires the buttons, the
 * slider and the balls to the words that report them. BuildGalleryScene lays out the canvas first,
 * then hands BuildWorld the words that count touches and the render texture that the right panel
 * shows. Changes travel through callbacks that push new arguments into localized words, while
 * Greeting compares the text field with what it last showed on each update. The counters live in
 * shared pointers held by the callbacks, because they must outlast the function that builds the
 * scene.
 */
#include "app/scenes/GalleryScene.h"

#include <cmath>
#include <string>

#include "app/look/Art.h"
#include "app/look/Shapes.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/l10n/Localization.h"
#include "engine/object/Touchable.h"
#include "engine/time/Time.h"
#include "engine/ui/LocalizedText.h"

namespace {

using engine::Anchor;
using engine::Color;
using engine::GameObject;
using engine::LocalizedText;
using engine::TextAnchor;
using engine::Vec2;
namespace ui = engine::ui;

// Greets whoever typed their name, or a friend.
class Greeting : public engine::Behaviour {
public:
    // The field to read the name from; while it is unset or its text is empty, the localized word
    // for a friend stands in.
    engine::Ref<engine::InputField> Name;

protected:
    void Update() override {
        // Looked up afresh on each update, so a change of language also replaces the friend word,
        // with no event to listen for.
        const std::string who = Name && !Name->GetText().empty() ? Name->GetText() : engine::Localization::Text("gallery.friend");
        if (who == _shown) return;
        // Remembered before the words are looked for: on an object without LocalizedText nothing
        // is tried again until the name changes.
        _shown = who;
        if (auto* words = gameObject().GetComponent<LocalizedText>()) words->SetArgs({who});
    }
    // Fills in the greeting at the start by running the same check.
    void Start() override { Update(); }

private:
    // A line break matches neither a usual name nor an empty one, so the first check sets the
    // words.
    std::string _shown = "\n";
};

// A ball in the little world: it hops when touched.
class Ball : public engine::Behaviour, public engine::Touchable {
public:
    engine::Event<> Touched;
    void OnTouch() override {
        // A touch in mid-hop starts the hop again from the ground, and it counts as another touch.
        _hop = 0;
        Touched.Invoke();
    }

protected:
    // The resting place is read once, here, so the object has to be in position before this
    // component is added, as BuildWorld does. Moving the ball later would not last: the next hop
    // starts and ends at this place.
    void Awake() override { _base = gameObject().transform.LocalPosition; }
    void Update() override {
        if (_hop < 0) return;
        _hop += engine::Time::DeltaTime();
        const float t = _hop / 0.5f;
        if (t >= 1) {
            // The last step usually overshoots the half second, so the ball is put back exactly on
            // its base instead of being left slightly below it.
            _hop = -1;
            gameObject().transform.LocalPosition = _base;
            return;
        }
        // A parabola that is 0 at both ends and 1.2 units high in the middle: at t = 0.25 the
        // factor 4 * 0.25 * 0.75 is 0.75, which lifts the ball by 0.9.
        gameObject().transform.LocalPosition = _base + Vec2{0, 1.2f * 4 * t * (1 - t)};
    }

private:
    Vec2 _base;
    // Seconds since the hop began, from 0 up to 0.5; a negative value means the ball is at rest.
    float _hop = -1;
};

// A picture of a massage mat: a soft gradient with rows of bumps.
std::shared_ptr<engine::Texture> MatPicture(Color base, int seed) {
    const int w = 256, h = 180;
    auto texture = std::make_shared<engine::Texture>(w, h);
    // The seed picks one of three bump radii, 14, 18 or 22 pixels. The spacing of 2.6 radii keeps
    // neighbours apart: radius 14 gives a step of 36.4, so 8.4 pixels stay free between bumps.
    // Because bumps never reach out of their own cell, each pixel needs testing against one centre
    // only. A factor below 2 would cut them off at the cell borders.
    const float bump = 14 + (seed % 3) * 4;
    const float step = bump * 2.6f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Full brightness in row 0, falling evenly to about 0.82 in the last row.
            const float shade = 0.82f + 0.18f * (1 - float(y) / h);
            Color c{base.r * shade, base.g * shade, base.b * shade, 1};
            const float row = std::floor(y / step);
            // Odd rows move half a step sideways, so the bumps are staggered like bricks.
            const float ox = (int(row) % 2) * step / 2;
            // The floor matters left of the shift, where x - ox is negative. With a step of 36.4,
            // x = 5 in row 1 gives -13.2 / 36.4, floored to -1, and a centre at x = 0: half a bump
            // at the picture's edge. Cutting off the fraction would give cell 0 and lose it.
            const float cx = std::floor((x - ox) / step) * step + step / 2 + ox, cy = row * step + step / 2;
            const float d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (d2 < bump * bump) {
                const float d = std::sqrt(d2);
                // A lit bump: lighter towards its top-left.
                const float lx = x - cx + bump / 3, ly = y - cy + bump / 3;
                // Runs from 0.25 at the far rim to 0.6 at the highlight, a third of a radius away
                // from the centre on both axes.
                const float light = 0.25f + 0.35f * std::max(0.0f, 1 - std::sqrt(lx * lx + ly * ly) / bump);
                // Softens the rim over its last pixel: with radius 14, a distance of 13.5 gives
                // half the light.
                const float edge = std::clamp(bump - d, 0.0f, 1.0f);
                // Moves each channel part of the way to 1, so a colour within range stays within
                // range however strong the light.
                c = {c.r + (1 - c.r) * light * edge, c.g + (1 - c.g) * light * edge, c.b + (1 - c.b) * light * edge, 1};
            }
            texture->SetPixel(x, y, c);
        }
    texture->Name = "mat-" + std::to_string(seed);
    return texture;
}

// Puts two cameras, the scenery and the balls under root. The words are captured by reference in
// the touch callbacks, so they have to live as long as the balls can be touched.
void BuildWorld(GameObject& root, LocalizedText& touches, std::shared_ptr<engine::RenderTexture> preview) {
    auto& cameraObject = GameObject::Create("Main Camera", &root);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.OrthographicSize = 5;
    camera.BackgroundColor = Palette::SKY;

    auto& previewObject = GameObject::Create("Preview Camera", &root);
    auto& previewCamera = previewObject.AddComponent<engine::Camera>();
    previewCamera.OrthographicSize = 2.2f;
    previewCamera.BackgroundColor = Palette::BUTTER;
    // This camera draws into the texture that the gallery's CameraView shows, so both must be
    // given the same object.
    previewCamera.TargetTexture = preview;
    previewCamera.Depth = -1;
    // Near the middle of the three balls, at x from -6 to -3, and the sun at -1.4.
    previewObject.transform.LocalPosition = {-3.9f, -3.3f};

    auto sprite = [&](const std::string& name, std::shared_ptr<engine::Sprite> look, Vec2 at, Vec2 scale, Color color,
                      float depth) -> GameObject& {
        auto& object = GameObject::Create(name, &root);
        object.transform.LocalPosition = at;
        object.transform.LocalScale = scale;
        object.transform.Depth = depth;
        auto& sr = object.AddComponent<engine::SpriteRenderer>();
        sr.Sprite = std::move(look);
        sr.Color = color;
        return object;
    };
    const auto disc = engine::Sprite::Circle(64);  // 128 px: 1.28 units across
    sprite("Sun", disc, {-1.4f, -3.3f}, {0.9f, 0.9f}, Palette::YELLOW, 0);
    sprite("Hill", disc, {-4.6f, -6.5f}, {7.5f, 3.2f}, Palette::GREEN, 1);
    const Color balls[] = {Palette::PINK, Palette::BLUE, Palette::TANGERINE};
    const char* names[] = {"Ball1", "Ball2", "Ball3"};
    // One number for all three balls: each callback holds its own pointer to it. It starts at 0,
    // like the words it updates.
    auto count = std::make_shared<int>(0);
    for (int i = 0; i < 3; ++i) {
        // Scaled by 0.85, a ball is about 1.09 units across, so a spacing of 1.5 leaves a gap of
        // about 0.41.
        auto& ball = sprite(names[i], disc, {-6.0f + i * 1.5f, -3.6f}, {0.85f, 0.85f}, balls[i], 2);
        auto& shine = sprite("Shine", disc, {-0.18f, 0.18f}, {0.3f, 0.3f}, Color{1, 1, 1, 0.55f}, 3);
        // As a child of the ball the shine goes along with each hop, though Ball moves only its
        // own object.
        shine.SetParent(&ball);
        ball.AddComponent<engine::TouchArea>();
        auto& hop = ball.AddComponent<Ball>();
        hop.Touched.Add(touches, [&touches, count] { touches.SetArgs({std::to_string(++*count)}); });
    }
}

}  // namespace

void BuildGalleryScene(engine::Scene&) {
    auto& world = GameObject::Create("World");
    // Every screen shape shows the whole layout; a wider screen widens the gap between panels.
    auto& root = Look::AppCanvas("Gallery");

    // Header: the title and the language switch.
    auto header = ui::Image(root, {.Name = "Header", .Color = Palette::PANEL, .Radius = Corners::PANEL,
                                   .At = ui::StretchTop(120, 24, 40, 40)});
    // The 380 kept free on the right make room for the language button, which is 320 wide and 24
    // in from the edge.
    ui::Text(header, {.Name = "Title", .Text = ui::Key("gallery.title"), .At = ui::Stretch(40, 10, 380, 10),
                      .Style = Styles::PANEL_TITLE});
    auto language = ui::Button(header, {.Name = "Language", .Label = ui::Key("gallery.otherLanguage"), .Color = Palette::PURPLE,
                                        .Radius = 36, .At = ui::Place(Anchor::Right, {-24, 0}, {320, 92})});
    language.Button.OnClick.Add(language.Button, [] {
        // Anything but Russian switches to Russian, so a third language would also leave the
        // gallery with one of the two.
        const bool russian = engine::Localization::CurrentLanguage() == engine::SystemLanguage::Russian;
        engine::Localization::SetCurrentLanguage(russian ? engine::SystemLanguage::English : engine::SystemLanguage::Russian);
    });

    // Left: buttons, the slider with its bar, a switch and a text field.
    auto left = ui::Image(root, {.Name = "Left", .Color = Palette::PANEL, .Radius = Corners::PANEL,
                                 .At = ui::Place(Anchor::TopLeft, {40, -168}, {900, 640})});
    ui::Text(left, {.Name = "Heading", .Text = ui::Key("gallery.heading.buttons"),
                    .At = ui::Place(Anchor::TopLeft, {40, -24}, {820, 56}), .Style = Styles::HEADING});
    // Three buttons of 250 and two gaps of 30 take 810 of the 820 available.
    auto buttons = ui::Rect(left, {.Name = "Buttons", .At = ui::Place(Anchor::TopLeft, {40, -92}, {820, 110}),
                                   .Layout = ui::Row{.Spacing = 30, .Align = TextAnchor::MiddleLeft}});
    auto play = ui::Button(buttons, {.Name = "Play", .Label = ui::Key("gallery.button.play"), .Color = Palette::TANGERINE,
                                     .At = ui::Size({250, 110})});
    auto mats = ui::Button(buttons, {.Name = "Mats", .Label = ui::Key("gallery.button.mats"), .Color = Palette::TEAL,
                                     .At = ui::Size({250, 110})});
    ui::Button(buttons, {.Name = "Soon", .Label = ui::Key("gallery.button.soon"), .Color = Palette::SOFT_INK,
                         .Interactable = false, .At = ui::Size({250, 110})});

    auto taps = ui::Text(left, {.Name = "Taps", .Text = ui::Key("gallery.taps", {"0"}),
                                .At = ui::Place(Anchor::TopLeft, {40, -214}, {820, 50}), .Style = Styles::NOTE});
    // Play and Mats add to the same count. The callback binds to the words component itself, not
    // to the local taps, which is gone once the scene is built.
    auto tapCount = std::make_shared<int>(0);
    for (auto* b : {&play.Button, &mats.Button})
        b->OnClick.Add(*taps.Localized, [&words = *taps.Localized, tapCount] { words.SetArgs({std::to_string(++*tapCount)}); });

    ui::Text(left, {.Name = "VolumeLabel", .Text = ui::Key("gallery.volume"),
                    .At = ui::Place(Anchor::TopLeft, {40, -284}, {220, 64}), .Style = Styles::BODY});
    // The callback below divides by 100 and adds a percent sign, so the range has to stay 0 to 100
    // unless both change with it.
    auto slider = ui::Slider(left, {.Name = "Slider", .Track = Palette::MIST, .Fill = Palette::PINK,
                                    .Handle = Palette::WHITE, .Min = 0, .Max = 100, .WholeNumbers = true, .Value = 50,
                                    .At = ui::Place(Anchor::TopLeft, {280, -284}, {440, 64})});
    // A white handle needs an edge to stand out on the light panel.
    ui::Image(slider.Handle, {.Name = "Ring", .Color = Palette::PINK, .Radius = 32, .RaycastTarget = false,
                              .At = ui::Stretch(14, 14, 14, 14)});
    auto value = ui::Text(left, {.Name = "VolumeValue", .Text = "50%",
                                 .At = ui::Place(Anchor::TopLeft, {740, -284}, {120, 64}), .Style = Styles::VALUE});

    auto bar = ui::Image(left, {.Name = "Progress", .Color = Palette::MIST, .Radius = 22,
                                .At = ui::Place(Anchor::TopLeft, {40, -372}, {820, 44})});
    auto fill = ui::Image(bar, {.Name = "Fill", .Color = Palette::TEAL, .Radius = 22, .Fill = 1.0f, .At = ui::Stretch()});
    auto ready = ui::Text(bar, {.Name = "ProgressText", .Text = ui::Key("gallery.ready"), .At = ui::Stretch(),
                                .Style = Styles::BAR_LABEL});
    {
        // The callback outlives these local parts, so it keeps references to the components and
        // not to the structs that returned them.
        engine::Ref<engine::Image> barFill(&fill.Image);
        engine::Ref<LocalizedText> barWords(ready.Localized);
        auto show = [&number = value.Text, barFill, barWords](float v) {
            const std::string percent = std::to_string(static_cast<int>(v)) + "%";
            number.SetText(percent);
            barFill->FillAmount = v / 100;
            barWords->SetArgs({percent});
        };
        slider.Slider.OnValueChanged.Add(value.Text, show);
        // Called once by hand, so that the number, the bar and its words agree with the slider
        // before anyone moves it: 50 gives "50%" and a bar filled to 0.5, in place of the full bar
        // it was created with.
        show(slider.Slider.Value());
    }

    ui::Toggle(left, {.Name = "Music", .Label = ui::Key("gallery.music"), .Box = Palette::MIST, .Check = Palette::TANGERINE,
                      .On = true, .At = ui::Place(Anchor::TopLeft, {40, -448}, {820, 80})});
    auto name = ui::InputField(left, {.Name = "Name", .Placeholder = ui::Key("gallery.namePlaceholder"),
                                      .Background = Palette::FROST, .At = ui::Place(Anchor::TopLeft, {40, -540}, {420, 80})});
    auto hello = ui::Text(left, {.Name = "Hello", .Text = ui::Key("gallery.hello"),
                                 .At = ui::Place(Anchor::TopLeft, {490, -540}, {370, 80}), .Style = Styles::BODY});
    // Greeting looks for LocalizedText on its own object, so it has to be added to the words and
    // not to the field.
    hello.Object.AddComponent<Greeting>().Name = &name.Field;

    // The little world shows below the left panel; its counter sits on the panel's edge.
    auto touches = ui::Text(root, {.Name = "Touches", .Text = ui::Key("gallery.touches", {"0"}),
                                   .At = ui::Place(Anchor::TopLeft, {80, -830}, {560, 48}), .Style = Styles::SCORE});

    // Right: a scroll view with a grid of mat cards, a list and a camera's picture.
    auto right = ui::Image(root, {.Name = "Right", .Color = Palette::PANEL, .Radius = Corners::PANEL,
                                  .At = ui::Place(Anchor::TopRight, {-40, -168}, {900, 888})});
    ui::Text(right, {.Name = "Heading", .Text = ui::Key("gallery.heading.mats"),
                     .At = ui::Place(Anchor::TopLeft, {40, -24}, {820, 56}), .Style = Styles::HEADING});
    // Three cells of 256 and two gaps of 22 take 812 of the 852 width. Nine cards make three rows,
    // 860 high with their gaps, which is more than the 470 of the view, so there is something to
    // scroll.
    auto cards = ui::ScrollView(right, {.Name = "Cards", .At = ui::Place(Anchor::TopLeft, {24, -92}, {852, 470}),
                                        .Layout = ui::Grid{.Cell = {256, 272}, .Spacing = {22, 22},
                                                           .Padding = {16, 16, 8, 16}, .Columns = 3}});
    const struct {
        const char* Key;
        Color Tint;
    } matCards[] = {
        {"gallery.card.hedgehog", Palette::TANGERINE}, {"gallery.card.pebbles", Palette::BLUE},
        {"gallery.card.forestPath", Palette::GREEN},   {"gallery.card.meadow", Palette::YELLOW},
        {"gallery.card.rainbow", Palette::PURPLE},     {"gallery.card.turtle", Palette::TEAL},
        {"gallery.card.grass", Palette::PINK},         {"gallery.card.mountain", Palette::BLUE},
        {"gallery.card.chest", Palette::TANGERINE},
    };
    // The bound is written out, so it has to follow the number of entries in matCards. The index
    // also seeds the picture, which makes the bump size repeat on every third card.
    for (int i = 0; i < 9; ++i) {
        // The button's label is the card's title; the picture goes above it.
        auto card = ui::Button(cards.Content, {.Name = "Card" + std::to_string(i + 1), .Label = ui::Key(matCards[i].Key),
                                               .Color = Palette::WHITE, .Tints = {.Pressed = {0.9f, 0.9f, 0.9f, 1}},
                                               .Style = Styles::CARD_TITLE, .LabelName = "Title",
                                               .LabelAt = ui::Place(Anchor::Bottom, {0, 10}, {232, 84})});
        // Not a touch target, so a press on the picture goes to the card's button. The size of 232
        // by 163 keeps almost the same proportions as the 256 by 180 texture.
        ui::RawImage(card, {.Name = "Picture", .Texture = MatPicture(matCards[i].Tint, i), .RaycastTarget = false,
                            .At = ui::Place(Anchor::Top, {0, -12}, {232, 163})});
    }

    ui::Text(right, {.Name = "Heading", .Text = ui::Key("gallery.heading.exercises"),
                     .At = ui::Place(Anchor::TopLeft, {40, -586}, {400, 56}), .Style = Styles::HEADING});
    // The height of 10 is only a start: three rows of 58 with two gaps of 10 need 194, and
    // FitHeight lets the column take it.
    auto list = ui::Rect(right, {.Name = "List", .At = ui::Place(Anchor::TopLeft, {40, -650}, {420, 10}),
                                 .Layout = ui::Column{.Spacing = 10, .FitHeight = true}});
    const struct {
        const char* Key;
        Color Dot;
    } steps[] = {
        {"gallery.step.bunny", Palette::PINK},
        {"gallery.step.tiptoes", Palette::BLUE},
        {"gallery.step.ball", Palette::TANGERINE},
    };
    for (int i = 0; i < 3; ++i) {
        auto item = ui::Rect(list, {.Name = "Step" + std::to_string(i + 1), .At = ui::Size({420, 58})});
        ui::Image(item, {.Name = "Dot", .Color = steps[i].Dot, .Radius = 14, .At = ui::Place(Anchor::Left, {0, 0}, {28, 28})});
        ui::Text(item, {.Name = "Text", .Text = ui::Key(steps[i].Key), .At = ui::Stretch(44, 0, 0, 0), .Style = Styles::ITEM});
    }

    auto preview = std::make_shared<engine::RenderTexture>(384, 216);
    preview->Name = "preview";
    auto camera = ui::Image(right, {.Name = "CameraFrame", .Color = Palette::INK, .Radius = 24,
                                    .At = ui::Place(Anchor::TopLeft, {488, -620}, {372, 228})});
    ui::RawImage(camera, {.Name = "CameraView", .Texture = preview, .At = ui::Stretch(10, 10, 10, 10)});

    // Comes last because it needs the touch words and the preview texture made above.
    BuildWorld(world, *touches.Localized, preview);
}
