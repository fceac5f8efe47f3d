#include "app/menu/MenuBuild.h"
#include "app/menu/MenuLook.h"
#include "engine/ui/Layout.h"

// The parents' screen, past the gate: big buttons down the left (the exercise player, the
// lifehacks, sharing, feedback, about us) and the list of exercises on the right, each opening
// its detail. "About us" opens the maker's panel over the screen, with the maker's pages.

using engine::Anchor;
using engine::GameObject;
namespace ui = engine::ui;
using namespace MenuLook;

namespace {

constexpr float COLUMN = 620;
constexpr float BUTTON_HEIGHT = 128;
constexpr float BUTTON_GAP = 26;

}  // namespace

ParentsScreenParts BuildParentsScreen(GameObject& menu) {
    ParentsScreenParts parts;
    auto screen = SubScreen(menu, "ChooseModeCanvas", ui::Key("menu.parents.title"), BackButton::None, ContentPanel::None);
    parts.ChooseModeCanvas = &screen.Object;
    parts.Home = &screen.Home;

    int row = 0;
    auto big = [&](const char* name, const char* icon, engine::Color color, const char* label, engine::Color ink) {
        const float y = -HEADER_HEIGHT - row++ * (BUTTON_HEIGHT + BUTTON_GAP);
        return &PillButton(screen.Object, {.Name = name, .Icon = icon, .Color = color, .Label = ui::Key(label),
                                           .Style = Styles::BUTTON.WithSize(46).WithColor(ink).WithMinSize(32)
                                                        .WithAlign(engine::TextAnchor::MiddleLeft),
                                           .Anchor = Anchor::TopLeft, .Position = {40, y}, .Size = {COLUMN, BUTTON_HEIGHT}})
                    .Button;
    };
    parts.Exercises = big("Exercises", "menu/icon_exercises.png", Palette::GREEN, "menu.parents.exercises", Palette::WHITE);
    parts.Lifehacks = big("Lifehacks", "menu/icon_lifehacks.png", Palette::YELLOW, "menu.parents.lifehacks", Palette::DEEP_INK);
    parts.Share = big("Share", "menu/icon_share.png", Palette::PINK, "menu.parents.share", Palette::WHITE);
    parts.ReviewButton = big("ReviewButton", "menu/icon_review.png", Palette::BLUE, "menu.parents.review", Palette::WHITE);
    parts.About = big("About", "", Palette::PURPLE, "menu.parents.about", Palette::WHITE);

    // The exercises, one wide card a row; the builder sizes the cards and the list.
    auto list = ui::Image(screen.Object, {.Name = "ExerciseList", .Color = Palette::FROST, .Radius = Corners::PANEL,
                                          .At = ui::Stretch(40 + COLUMN + 40, HEADER_HEIGHT, 40, 40)});
    ui::Text(list, {.Name = "Heading", .Text = ui::Key("menu.parents.exerciseList"),
                    .At = ui::StretchTop(64, 24, 40, 40), .Style = Styles::HEADING.WithSize(44)});
    auto scroll = ui::ScrollView(list, {.Name = "ExList", .Background = Palette::FROST, .At = ui::Stretch(32, 104, 32, 24)});
    auto& content = scroll.Content;
    content.SetName("ExContent");
    content.GetComponent<engine::ContentSizeFitter>()->VerticalFit = engine::FitMode::Unconstrained;
    auto panel = ui::Rect(content, {.Name = "ExPanel", .At = ui::Stretch(),
                                    .Layout = ui::Grid{.Spacing = {0, 24}, .Padding = {0, 0, 8, 24}}});
    parts.ExContent = content.GetComponent<engine::RectTransform>();
    parts.ExPanel = &panel.Object;

    // About us: the maker's panel over the parents' screen, with its pages.
    auto about = ui::Image(menu, {.Name = "AboutCanvas", .Color = Palette::VEIL, .At = ui::Stretch()});
    about.Object.SetActive(false);
    parts.AboutCanvas = &about.Object;
    auto card = ui::Image(about, {.Name = "Panel", .Color = Palette::WHITE, .Radius = Corners::PANEL,
                                  .At = ui::Place(Anchor::Center, {0, 0}, {1280, 700})});
    ui::Text(card, {.Name = "Title", .Text = ui::Key("menu.about.title"), .At = ui::Place(Anchor::TopLeft, {60, -40}, {960, 120}),
                    .Style = Styles::PANEL_TITLE.WithSize(60).WithMinSize(40)});
    parts.CloseAbout = &RoundButton(card, {.Name = "CloseAbout", .Icon = "menu/icon_close.png", .Color = Palette::BERRY,
                                           .Diameter = 130, .Anchor = Anchor::TopRight, .Position = {-36, -36}})
                            .Button;
    ui::Text(card, {.Name = "Text", .Text = ui::Key("menu.about.text"), .At = ui::Place(Anchor::TopLeft, {60, -180}, {1160, 200}),
                    .Style = Styles::BODY.WithSize(40).WithMinSize(32).WithAlign(engine::TextAnchor::UpperLeft)});
    auto links = ui::Rect(card, {.Name = "Links", .At = ui::Place(Anchor::Bottom, {0, 48}, {1160, 130 + CAPTION_HEIGHT}),
                                 .Layout = ui::Row{.Spacing = 24, .ControlChildHeight = false}});
    auto link = [&](const char* name, const char* icon, engine::Color color, const char* caption) {
        return &RoundButton(links, {.Name = name, .Icon = icon, .Color = color, .Diameter = 130, .Caption = ui::Key(caption),
                                    .Width = 200})
                    .Button;
    };
    parts.EmailLink = link("EmailLink", "menu/icon_email.png", Palette::TANGERINE, "menu.link.email");
    parts.InstagramLink = link("InstagramLink", "menu/icon_messenger.png", Palette::SEA, "menu.link.messenger");
    parts.VKLink = link("VKLink", "menu/icon_vk.png", Palette::BLUE, "menu.link.vk");
    parts.YoutubeLink = link("YoutubeLink", "menu/icon_youtube.png", Palette::BERRY, "menu.link.youtube");
    parts.OKLink = link("OKLink", "menu/icon_ok.png", Palette::ORANGE, "menu.link.ok");

    parts.About->OnClick.Add(about.Object, [&shown = about.Object] { shown.SetActive(true); });
    return parts;
}

