#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/core/GameData.h"
#include "app/games/GameSceneParts.h"
#include "engine/l10n/Localization.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/window/Display.h"
#include "menu/MenuFixture.h"
#include "menu/MenuViews.h"

// Every word the screens show stands out from what it is drawn on, by the measure of WCAG 2:
// 3:1 at least for large words (bold from 32 units, or 48 units), 4.5:1 for the rest. What a
// text is drawn on is found the way the screen draws it: the shapes drawn before it under its
// middle, from the top down, blended where they let what is behind through. A photo or the
// content's picture counts as the sky it shows.

using engine::Color;
using engine::GameObject;
using engine::RectF;

namespace {

double Linear(float c) { return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(Color c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }
double Ratio(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
Color Over(Color top, Color bottom) {
    const float a = top.a;
    return {top.r * a + bottom.r * (1 - a), top.g * a + bottom.g * (1 - a), top.b * a + bottom.b * (1 - a), 1};
}
std::string Hex(Color c) {
    return fmt::format("#{:02X}{:02X}{:02X}", int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255)));
}

// The sky of the start screens, standing in for a picture of the content.
const Color SKY = Color::Rgb(0xBFE9FF);

// Where `object` can be seen: its rectangle cut to the masks above it.
RectF Visible(const GameObject& object) {
    RectF r = object.GetComponent<engine::RectTransform>()->ScreenRect();
    for (const GameObject* o = object.Parent(); o; o = o->Parent())
        if (o->GetComponent<engine::RectMask>()) r = r.Intersect(o->GetComponent<engine::RectTransform>()->ScreenRect());
    return r;
}

// A canvas's graphics in drawing order.
void Drawn(GameObject& object, std::vector<engine::Graphic*>& out) {
    if (!object.ActiveSelf()) return;
    if (auto* graphic = object.GetComponent<engine::Graphic>(); graphic && graphic->Enabled()) out.push_back(graphic);
    for (auto& child : object.Children()) Drawn(*child, out);
}

// The colour `image` shows at the screen point `p`, with its alpha; clear where it does not draw.
Color ColourAt(const engine::Image& image, engine::Vec2 p) {
    const RectF r = image.gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    if (!Visible(image.gameObject()).Contains(p)) return {0, 0, 0, 0};
    if (image.Type == engine::ImageType::Filled && (p.x - r.x) > r.w * image.FillAmount) return {0, 0, 0, 0};
    Color c = image.Color;
    if (const auto& sprite = image.Sprite; sprite && sprite->Texture) {
        // A sliced shape is its middle under a text; a picture is where the point falls on it.
        float u = 0.5f, v = 0.5f;
        if (!sprite->Border.Any()) u = (p.x - r.x) / r.w, v = (p.y - r.y) / r.h;
        const Color pixel = sprite->Texture->GetPixel(int(sprite->Rect.x + u * (sprite->Rect.w - 1)),
                                                      int(sprite->Rect.y + v * (sprite->Rect.h - 1)));
        c = engine::Multiply(c, pixel);
    }
    return c;
}

struct Finding {
    std::string What;
    double Ratio;
    double Needed;
};

// Each text of `shown` (or of every canvas, when null) and the contrast it has on its ground.
std::vector<Finding> Contrasts(const GameObject* shown) {
    std::vector<Finding> out;
    for (auto* canvas : engine::Canvas::InOrder()) {
        if (!canvas->gameObject().ActiveInHierarchy()) continue;
        std::vector<engine::Graphic*> drawn;
        Drawn(canvas->gameObject(), drawn);
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            auto* text = dynamic_cast<engine::Text*>(drawn[i]);
            if (!text || text->GetText().empty() || text->TextColor.a <= 0) continue;
            GameObject& object = text->gameObject();
            if (shown) {
                bool inside = &object == shown;
                for (const GameObject* o = object.Parent(); o && !inside; o = o->Parent()) inside = o == shown;
                if (!inside) continue;
            }
            // A text scrolled out of its list is not seen.
            const RectF r = object.GetComponent<engine::RectTransform>()->ScreenRect();
            const engine::Vec2 middle{r.x + r.w / 2, r.y + r.h / 2};
            if (!Visible(object).Contains(middle)) continue;
            // The ground, from the shape right under the text down to the first opaque one.
            std::vector<Color> layers;
            float covered = 0;
            for (std::size_t j = i; j-- > 0 && covered < 0.999f;) {
                Color c{0, 0, 0, 0};
                if (auto* image = dynamic_cast<engine::Image*>(drawn[j])) c = ColourAt(*image, middle);
                if (auto* raw = dynamic_cast<engine::RawImage*>(drawn[j]); raw && Visible(raw->gameObject()).Contains(middle))
                    c = SKY;
                if (c.a <= 0.001f) continue;
                layers.push_back(c);
                covered = 1 - (1 - covered) * (1 - c.a);
            }
            Color ground = SKY;
            for (auto it = layers.rbegin(); it != layers.rend(); ++it) ground = Over(*it, ground);
            const Color ink = Over(text->TextColor, ground);
            const int size = text->ShownFontSize();
            const bool large = (text->Bold && size >= 32) || size >= 48;
            out.push_back({fmt::format("{} \"{}\": {} on {} at {}{}", object.Path(), text->GetText(), Hex(ink), Hex(ground), size,
                                       text->Bold ? " bold" : ""),
                           Ratio(ink, ground), large ? 3.0 : 4.5});
        }
    }
    return out;
}

std::vector<std::string> Faint(const std::vector<Finding>& findings) {
    std::vector<std::string> faint;
    for (const auto& f : findings)
        if (f.Ratio < f.Needed) faint.push_back(fmt::format("{}: {:.2f}:1, needs {:.1f}:1", f.What, f.Ratio, f.Needed));
    return faint;
}

class MenuContrast : public MenuFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        engine::EventSystem::Reset();
        engine::Runtime::SetDriver(std::make_unique<engine::Display>(true, 1920, 1080));
        GameData::SetLanguage(GetParam());
    }
    void TearDown() override {
        engine::Runtime::SetDriver(nullptr);
        engine::EventSystem::Reset();
        DataDownloader::InternetConnection = true;
        MenuFixture::TearDown();
    }
};

// Every screen and panel of the menu, the notice that there is no connection included.
TEST_P(MenuContrast, EveryWordOfTheMenuStandsOutFromItsGround) {
    DataDownloader::InternetConnection = false;
    const DemoLists demo = LoadDemoLists(GetParam());
    Content = [&demo](DataDownloader& dd) { FillContent(dd, demo); };
    Open();
    std::size_t measured = 0;
    for (const auto& view : MenuViews(*this, demo)) {
        SCOPED_TRACE(view.Name);
        GameObject& shown = view.Show();
        h.Step(2);
        const auto findings = Contrasts(&shown);
        measured += findings.size();
        EXPECT_EQ(Faint(findings), std::vector<std::string>{});
    }
    EXPECT_GE(measured, 100u);
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuContrast,
                         ::testing::Values(engine::SystemLanguage::English, engine::SystemLanguage::Russian),
                         [](const auto& info) { return info.param == engine::SystemLanguage::Russian ? "ru" : "en"; });

class GameContrast : public ::testing::TestWithParam<const GameScene::GameTable*> {
protected:
    void SetUp() override {
        engine::EventSystem::Reset();
        engine::Runtime::SetDriver(std::make_unique<engine::Display>(true, 1920, 1080));
        ASSERT_TRUE(engine::Localization::LoadTables(ZAVIKOM_SOURCE_DIR "/assets/l10n"));
    }
    void TearDown() override {
        engine::Runtime::SetDriver(nullptr);
        engine::EventSystem::Reset();
        GameData::SetLanguage(engine::SystemLanguage::English);
    }
    engine::testing::Harness h{1.0 / 50};
};

// The words of a game in both languages: the start tip, every animal's tip and its panel of
// mats, the pause, the end, and going home.
TEST_P(GameContrast, EveryWordOfTheGameStandsOutFromItsGround) {
    const auto& table = *GetParam();
    h.Build(table.Scene, [&table](engine::Scene& scene) { GameScene::Build(scene, table); });
    h.Step();
    std::vector<std::string> panels = {"World/StartTip", "GameUI/PauseCanvas", "GameUI/FinishTip", "GameUI/LoadingScreen"};
    for (const auto& animal : table.Animals) {
        panels.push_back("World/" + animal.Name + "/MatCanvas");
        panels.push_back("World/" + animal.Name + "/SmallTip");
    }
    std::size_t measured = 0;
    for (int language : {engine::SystemLanguage::English, engine::SystemLanguage::Russian}) {
        GameData::SetLanguage(language);
        for (const auto& path : panels) {
            SCOPED_TRACE(path);
            GameObject* panel = h.Find(path);
            ASSERT_NE(panel, nullptr);
            // The bear's panels too, though the bear is still hiding.
            std::vector<GameObject*> shown;
            for (GameObject* o = panel; o; o = o->Parent())
                if (!o->ActiveSelf()) {
                    o->SetActive(true);
                    shown.push_back(o);
                }
            h.Step(2);
            const auto findings = Contrasts(panel);
            measured += findings.size();
            EXPECT_EQ(Faint(findings), std::vector<std::string>{});
            for (GameObject* o : shown) o->SetActive(false);
        }
    }
    // Nine words on the panels of the screen, and each animal's tip and its panel, with a
    // title and five mats' names, in each language.
    EXPECT_EQ(measured, 2 * (9 + table.Animals.size() * 7));
}

INSTANTIATE_TEST_SUITE_P(Games, GameContrast, ::testing::Values(&GameScene::TestGameTable(), &GameScene::Game2Table()),
                         [](const auto& info) { return info.param->Scene; });

}  // namespace
