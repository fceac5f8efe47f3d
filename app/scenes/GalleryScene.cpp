#include "app/scenes/GalleryScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/l10n/Localization.h"
#include "engine/object/Touchable.h"
#include "engine/time/Time.h"
#include "engine/ui/Widgets.h"

namespace {

using engine::Anchor;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Widgets;

// The app's palette: bright, warm, friendly.
constexpr Color ORANGE = Color::Rgb(0xFF9F1C);
constexpr Color TEAL = Color::Rgb(0x2EC4B6);
constexpr Color PINK = Color::Rgb(0xFF6B9D);
constexpr Color PURPLE = Color::Rgb(0x9B5DE5);
constexpr Color YELLOW = Color::Rgb(0xFFD23F);
constexpr Color BLUE = Color::Rgb(0x3A86FF);
constexpr Color GREEN = Color::Rgb(0x7BD389);
constexpr Color INK = Color::Rgb(0x2B2D42);
constexpr Color SOFT_INK = Color::Rgb(0x5C5F7A);
constexpr Color PANEL = Color::Rgb(0xFFFFFF, 0.92f);
constexpr Color SKY = Color::Rgb(0xBDE8FF);

// A text in both languages.
struct Words {
    const char* En;
    const char* Ru;
    std::string Now() const { return engine::Localization::CurrentLanguage() == engine::SystemLanguage::Russian ? Ru : En; }
};

// Keeps a label in the current language; Format fills in "{0}".
class GalleryText : public engine::Behaviour {
public:
    Words Say{"", ""};
    std::string Argument;
    bool HasArgument = false;

    void Refresh() {
        std::string value = Say.Now();
        if (HasArgument)
            if (auto at = value.find("{0}"); at != std::string::npos) value.replace(at, 3, Argument);
        // On a text field the words are its placeholder.
        if (auto* field = gameObject().GetComponent<engine::InputField>())
            field->Placeholder = value;
        else if (auto* text = gameObject().GetComponent<engine::Text>())
            text->SetText(value);
        _shown = engine::Localization::CurrentLanguage();
    }
    void SetArgument(std::string argument) {
        Argument = std::move(argument);
        HasArgument = true;
        Refresh();
    }

protected:
    void OnEnable() override { Refresh(); }
    void Update() override {
        if (_shown != engine::Localization::CurrentLanguage()) Refresh();
    }

private:
    int _shown = -1;
};

engine::Text& Say(engine::Text& text, Words words) {
    text.gameObject().AddComponent<GalleryText>().Say = words;
    text.SetText(words.Now());
    return text;
}

GalleryText& Words_(engine::Text& text) { return *text.gameObject().GetComponent<GalleryText>(); }

// Greets whoever typed their name, or a friend.
class Greeting : public engine::Behaviour {
public:
    engine::Ref<engine::InputField> Name;

protected:
    void Update() override {
        const Words buddy{"friend", "друг"};
        const std::string who = Name && !Name->GetText().empty() ? Name->GetText() : buddy.Now();
        if (who == _shown) return;
        _shown = who;
        if (auto* words = gameObject().GetComponent<GalleryText>()) words->SetArgument(who);
    }
    void Start() override { Update(); }

private:
    std::string _shown = "\n";
};

// A ball in the little world: it hops when touched.
class Ball : public engine::Behaviour, public engine::Touchable {
public:
    engine::Event<> Touched;
    void OnTouch() override {
        _hop = 0;
        Touched.Invoke();
    }

protected:
    void Awake() override { _base = gameObject().transform.LocalPosition; }
    void Update() override {
        if (_hop < 0) return;
        _hop += engine::Time::DeltaTime();
        const float t = _hop / 0.5f;
        if (t >= 1) {
            _hop = -1;
            gameObject().transform.LocalPosition = _base;
            return;
        }
        gameObject().transform.LocalPosition = _base + Vec2{0, 1.2f * 4 * t * (1 - t)};
    }

private:
    Vec2 _base;
    float _hop = -1;
};

// A picture of a massage mat: a soft gradient with rows of bumps.
std::shared_ptr<engine::Texture> MatPicture(Color base, int seed) {
    const int w = 256, h = 180;
    auto texture = std::make_shared<engine::Texture>(w, h);
    const float bump = 14 + (seed % 3) * 4;
    const float step = bump * 2.6f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float shade = 0.82f + 0.18f * (1 - float(y) / h);
            Color c{base.r * shade, base.g * shade, base.b * shade, 1};
            const float row = std::floor(y / step);
            const float ox = (int(row) % 2) * step / 2;
            const float cx = std::floor((x - ox) / step) * step + step / 2 + ox, cy = row * step + step / 2;
            const float d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (d2 < bump * bump) {
                const float d = std::sqrt(d2);
                // A lit bump: lighter towards its top-left.
                const float lx = x - cx + bump / 3, ly = y - cy + bump / 3;
                const float light = 0.25f + 0.35f * std::max(0.0f, 1 - std::sqrt(lx * lx + ly * ly) / bump);
                const float edge = std::clamp(bump - d, 0.0f, 1.0f);
                c = {c.r + (1 - c.r) * light * edge, c.g + (1 - c.g) * light * edge, c.b + (1 - c.b) * light * edge, 1};
            }
            texture->SetPixel(x, y, c);
        }
    texture->Name = "mat-" + std::to_string(seed);
    return texture;
}

GameObject& Panel(const std::string& name, GameObject& parent, Vec2 position, Vec2 size) {
    auto& panel = Widgets::Image(name, parent, PANEL, 40);
    RectTransform::On(panel.gameObject()).Place(Anchor::TopLeft, position, size);
    return panel.gameObject();
}

engine::Text& Heading(GameObject& parent, Words words, Vec2 position, float width) {
    auto& text = Widgets::Label("Heading", parent, "", 40, INK, engine::TextAnchor::MiddleLeft);
    text.Bold = true;
    RectTransform::On(text.gameObject()).Place(Anchor::TopLeft, position, {width, 56});
    return Say(text, words);
}

void BuildWorld(GameObject& root, engine::Text& touchesLabel, std::shared_ptr<engine::RenderTexture> preview) {
    auto& cameraObject = GameObject::Create("Main Camera", &root);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.OrthographicSize = 5;
    camera.BackgroundColor = SKY;

    auto& previewObject = GameObject::Create("Preview Camera", &root);
    auto& previewCamera = previewObject.AddComponent<engine::Camera>();
    previewCamera.OrthographicSize = 2.2f;
    previewCamera.BackgroundColor = Color::Rgb(0xFFF3C4);
    previewCamera.TargetTexture = preview;
    previewCamera.Depth = -1;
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
    sprite("Sun", disc, {-1.4f, -3.3f}, {0.9f, 0.9f}, YELLOW, 0);
    sprite("Hill", disc, {-4.6f, -6.5f}, {7.5f, 3.2f}, GREEN, 1);
    const Color balls[] = {PINK, BLUE, ORANGE};
    const char* names[] = {"Ball1", "Ball2", "Ball3"};
    auto count = std::make_shared<int>(0);
    for (int i = 0; i < 3; ++i) {
        auto& ball = sprite(names[i], disc, {-6.0f + i * 1.5f, -3.6f}, {0.85f, 0.85f}, balls[i], 2);
        auto& shine = sprite("Shine", disc, {-0.18f, 0.18f}, {0.3f, 0.3f}, Color{1, 1, 1, 0.55f}, 3);
        shine.SetParent(&ball);
        ball.AddComponent<engine::TouchArea>();
        auto& hop = ball.AddComponent<Ball>();
        engine::Ref<engine::Text> label(&touchesLabel);
        hop.Touched.Add(touchesLabel, [label, count] {
            ++*count;
            if (label) Words_(*label).SetArgument(std::to_string(*count));
        });
    }
}

}  // namespace

void BuildGalleryScene(engine::Scene&) {
    auto& world = GameObject::Create("World");
    auto& root = Widgets::Canvas("Gallery");
    // Every screen shape shows the whole layout; a wider screen widens the gap between panels.
    root.GetComponent<engine::Canvas>()->Mode = engine::ScaleMode::Expand;

    // Header: the title and the language switch.
    auto& header = Widgets::Image("Header", root, PANEL, 40);
    RectTransform::On(header.gameObject()).StretchTop(120, 24, 40, 40);
    auto& title = Widgets::Label("Title", header.gameObject(), "", 56, INK, engine::TextAnchor::MiddleLeft);
    title.Bold = true;
    title.BestFit = true;
    RectTransform::On(title.gameObject()).Stretch(40, 10, 380, 10);
    Say(title, {"Zavikom: all the controls", "Завиком: все элементы"});
    auto& language = Widgets::Button("Language", header.gameObject(), "", PURPLE, 36);
    RectTransform::On(language.gameObject()).Place(Anchor::Right, {-24, 0}, {320, 92});
    Say(*language.gameObject().Find("Label")->GetComponent<engine::Text>(), {"Русский", "English"});
    language.OnClick.Add(language, [] {
        const bool russian = engine::Localization::CurrentLanguage() == engine::SystemLanguage::Russian;
        engine::Localization::SetCurrentLanguage(russian ? engine::SystemLanguage::English : engine::SystemLanguage::Russian);
    });

    // Left: buttons, the slider with its bar, a switch and a text field.
    auto& left = Panel("Left", root, {40, -168}, {900, 640});
    Heading(left, {"Buttons", "Кнопки"}, {40, -24}, 820);
    auto& buttons = Widgets::Rect("Buttons", left);
    RectTransform::On(buttons).Place(Anchor::TopLeft, {40, -92}, {820, 110});
    auto& row = buttons.AddComponent<engine::HorizontalLayout>();
    row.Spacing = 30;
    row.ChildAlignment = engine::TextAnchor::MiddleLeft;
    auto& play = Widgets::Button("Play", buttons, "", ORANGE);
    auto& mats = Widgets::Button("Mats", buttons, "", TEAL);
    auto& soon = Widgets::Button("Soon", buttons, "", SOFT_INK);
    soon.Interactable = false;
    for (auto* b : {&play, &mats, &soon}) RectTransform::On(b->gameObject()).SizeDelta = {250, 110};
    Say(*play.gameObject().Find("Label")->GetComponent<engine::Text>(), {"Play", "Играть"});
    Say(*mats.gameObject().Find("Label")->GetComponent<engine::Text>(), {"Mats", "Коврики"});
    Say(*soon.gameObject().Find("Label")->GetComponent<engine::Text>(), {"Soon", "Скоро"});

    auto& taps = Widgets::Label("Taps", left, "", 34, SOFT_INK, engine::TextAnchor::MiddleLeft);
    RectTransform::On(taps.gameObject()).Place(Anchor::TopLeft, {40, -214}, {820, 50});
    Say(taps, {"Taps: {0}", "Нажатий: {0}"});
    Words_(taps).SetArgument("0");
    auto tapCount = std::make_shared<int>(0);
    for (auto* b : {&play, &mats}) {
        engine::Ref<engine::Text> label(&taps);
        b->OnClick.Add(taps, [label, tapCount] {
            ++*tapCount;
            if (label) Words_(*label).SetArgument(std::to_string(*tapCount));
        });
    }

    auto& volumeLabel = Widgets::Label("VolumeLabel", left, "", 36, INK, engine::TextAnchor::MiddleLeft);
    RectTransform::On(volumeLabel.gameObject()).Place(Anchor::TopLeft, {40, -284}, {220, 64});
    Say(volumeLabel, {"Volume", "Громкость"});
    volumeLabel.BestFit = true;
    auto& slider = Widgets::Slider("Slider", left, Color::Rgb(0xE4E7F2), PINK, Color::Rgb(0xFFFFFF));
    RectTransform::On(slider.gameObject()).Place(Anchor::TopLeft, {280, -284}, {440, 64});
    auto* handle = slider.gameObject().Find("Handle Slide Area/Handle")->GetComponent<engine::Image>();
    // A white handle needs an edge to stand out on the light panel.
    auto& ring = Widgets::Image("Ring", handle->gameObject(), PINK, 32);
    RectTransform::On(ring.gameObject()).Stretch(14, 14, 14, 14);
    ring.RaycastTarget = false;
    auto& value = Widgets::Label("VolumeValue", left, "50%", 36, INK, engine::TextAnchor::MiddleRight);
    value.Bold = true;
    RectTransform::On(value.gameObject()).Place(Anchor::TopLeft, {740, -284}, {120, 64});

    auto& progressBack = Widgets::Image("Progress", left, Color::Rgb(0xE4E7F2), 22);
    RectTransform::On(progressBack.gameObject()).Place(Anchor::TopLeft, {40, -372}, {820, 44});
    auto& progress = Widgets::Image("Fill", progressBack.gameObject(), TEAL, 22);
    progress.Type = engine::ImageType::Filled;
    RectTransform::On(progress.gameObject()).Stretch();
    auto& progressText = Widgets::Label("ProgressText", progressBack.gameObject(), "", 28, INK);
    progressText.Bold = true;
    RectTransform::On(progressText.gameObject()).Stretch();
    Say(progressText, {"Ready: {0}", "Готово: {0}"});

    slider.MinValue = 0;
    slider.MaxValue = 100;
    slider.WholeNumbers = true;
    {
        engine::Ref<engine::Text> valueRef(&value);
        engine::Ref<engine::Image> bar(&progress);
        engine::Ref<engine::Text> barText(&progressText);
        auto show = [valueRef, bar, barText](float v) {
            const std::string percent = std::to_string(static_cast<int>(v)) + "%";
            if (valueRef) valueRef->SetText(percent);
            if (bar) bar->FillAmount = v / 100;
            if (barText) Words_(*barText).SetArgument(percent);
        };
        slider.OnValueChanged.Add(value, show);
        slider.SetValueWithoutNotify(50);
        show(50);
    }

    auto& music = Widgets::Toggle("Music", left, "", Color::Rgb(0xE4E7F2), ORANGE);
    RectTransform::On(music.gameObject()).Place(Anchor::TopLeft, {40, -448}, {820, 80});
    Say(*music.gameObject().Find("Label")->GetComponent<engine::Text>(), {"Music in the menu", "Музыка в меню"});
    music.SetIsOnWithoutNotify(true);

    auto& name = Widgets::InputField("Name", left, "", Color::Rgb(0xF1F3FA));
    RectTransform::On(name.gameObject()).Place(Anchor::TopLeft, {40, -540}, {420, 80});
    auto& hello = Widgets::Label("Hello", left, "", 36, INK, engine::TextAnchor::MiddleLeft);
    hello.BestFit = true;
    RectTransform::On(hello.gameObject()).Place(Anchor::TopLeft, {490, -540}, {370, 80});
    Say(hello, {"Hi, {0}!", "Привет, {0}!"});
    name.gameObject().AddComponent<GalleryText>().Say = {"Your name", "Твоё имя"};
    auto& greeting = hello.gameObject().AddComponent<Greeting>();
    greeting.Name = &name;

    // The little world shows below the left panel; its counter sits on the panel's edge.
    auto& touches = Widgets::Label("Touches", root, "", 32, INK, engine::TextAnchor::MiddleLeft);
    touches.Bold = true;
    RectTransform::On(touches.gameObject()).Place(Anchor::TopLeft, {80, -830}, {560, 48});
    Say(touches, {"Touch the balls: {0}", "Коснись мячиков: {0}"});
    Words_(touches).SetArgument("0");

    // Right: a scroll view with a grid of mat cards, a list and a camera's picture.
    auto& right = Panel("Right", root, {980, -168}, {900, 888});
    RectTransform::On(right).Place(Anchor::TopRight, {-40, -168}, {900, 888});
    Heading(right, {"Mats", "Коврики"}, {40, -24}, 820);
    auto& scroll = Widgets::ScrollView("Cards", right);
    RectTransform::On(scroll.gameObject()).Place(Anchor::TopLeft, {24, -92}, {852, 470});
    auto& grid = scroll.Content->gameObject().AddComponent<engine::GridLayout>();
    grid.CellSize = {256, 272};
    grid.Spacing = {22, 22};
    grid.Padding = {16, 16, 8, 16};
    grid.Constraint = engine::GridConstraint::FixedColumnCount;
    grid.ConstraintCount = 3;
    const Words cardNames[] = {
        {"Hedgehog mat", "Коврик «Ёжик»"},     {"Sea pebbles", "Морская галька"},   {"Forest path", "Лесная тропинка"},
        {"Sunny meadow", "Солнечная поляна"}, {"Rainbow bumps", "Радужные кочки"}, {"Little turtle", "Черепашка"},
        {"Soft grass", "Мягкая травка"},      {"Mountain trail", "Горная тропа"},  {"Treasure chest", "Сундучок"},
    };
    const Color cardColors[] = {ORANGE, BLUE, GREEN, YELLOW, PURPLE, TEAL, PINK, BLUE, ORANGE};
    for (int i = 0; i < 9; ++i) {
        auto& card = Widgets::Button("Card" + std::to_string(i + 1), scroll.Content->gameObject(), "", Color::Rgb(0xFFFFFF), 28);
        card.Colors.Pressed = {0.9f, 0.9f, 0.9f, 1};
        // The button's label becomes the card's title; a picture goes above it.
        auto* cardLabel = card.gameObject().Find("Label");
        cardLabel->SetName("Title");
        auto* titleText = cardLabel->GetComponent<engine::Text>();
        titleText->FontSize = 30;
        titleText->TextColor = INK;
        titleText->BestFit = true;
        RectTransform::On(*cardLabel).Place(Anchor::Bottom, {0, 10}, {232, 84});
        Say(*titleText, cardNames[i]);
        auto& art = Widgets::Rect("Picture", card.gameObject());
        RectTransform::On(art).Place(Anchor::Top, {0, -12}, {232, 163});
        auto& raw = art.AddComponent<engine::RawImage>();
        raw.Texture = MatPicture(cardColors[i], i);
        raw.RaycastTarget = false;
    }

    Heading(right, {"Exercises", "Упражнения"}, {40, -586}, 400);
    auto& list = Widgets::Rect("List", right);
    RectTransform::On(list).Place(Anchor::TopLeft, {40, -650}, {420, 10});
    auto& column = list.AddComponent<engine::VerticalLayout>();
    column.Spacing = 10;
    list.AddComponent<engine::ContentSizeFitter>().VerticalFit = engine::FitMode::PreferredSize;
    const Words steps[] = {{"Jump like a bunny", "Прыгай как зайчик"},
                           {"Walk on tiptoes", "Ходи на носочках"},
                           {"Roll the ball", "Катай мячик"}};
    const Color dots[] = {PINK, BLUE, ORANGE};
    for (int i = 0; i < 3; ++i) {
        auto& item = Widgets::Rect("Step" + std::to_string(i + 1), list);
        RectTransform::On(item).SizeDelta = {420, 58};
        auto& dot = Widgets::Image("Dot", item, dots[i], 14);
        RectTransform::On(dot.gameObject()).Place(Anchor::Left, {0, 0}, {28, 28});
        auto& text = Widgets::Label("Text", item, "", 32, INK, engine::TextAnchor::MiddleLeft);
        RectTransform::On(text.gameObject()).Stretch(44, 0, 0, 0);
        text.BestFit = true;
        Say(text, steps[i]);
    }

    auto preview = std::make_shared<engine::RenderTexture>(384, 216);
    preview->Name = "preview";
    auto& camera = Widgets::Image("CameraFrame", right, Color::Rgb(0x2B2D42), 24);
    RectTransform::On(camera.gameObject()).Place(Anchor::TopLeft, {488, -620}, {372, 228});
    auto& view = Widgets::Rect("CameraView", camera.gameObject());
    RectTransform::On(view).Stretch(10, 10, 10, 10);
    view.AddComponent<engine::RawImage>().Texture = preview;

    BuildWorld(world, touches, preview);
}
