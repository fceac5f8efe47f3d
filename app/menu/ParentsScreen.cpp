#include "app/menu/ParentsScreen.h"

#include "app/look/Shapes.h"
#include "app/menu/MainMenuBuilder.h"
#include "app/menu/MenuCards.h"
#include "app/menu/MenuStates.h"
#include "engine/ui/Layout.h"

// The parents' screen, past the gate: big buttons down the left (the exercise player, the
// lifehacks, sharing, feedback, about us) and the list of exercises on the right, each opening
// its detail. "About us" opens the maker's panel over the screen, with the maker's pages.

using engine::Anchor;
using engine::GameObject;
namespace ui = engine::ui;
using namespace Look;

namespace {

constexpr float COLUMN = 620;
constexpr float BUTTON_HEIGHT = 128;
constexpr float BUTTON_GAP = 26;

}  // namespace

void InstallParentsScreen(MenuContext& menu) {
    auto screen = SubScreen(menu.Canvas, {.Name = "ChooseModeCanvas", .Title = ui::Key("menu.parents.title"), .Body = Body::None});
    auto& state = menu.AddState<ChooseModeState>();
    state.White = &menu.White;
    state.ChooseModeCanvas = &screen.Object;
    state.Home = &screen.Home;

    int row = 0;
    // All in deep colours, so that every one of them has white words.
    auto big = [&](const char* name, const char* icon, engine::Color color, const char* label) {
        const float y = -HEADER_HEIGHT - row++ * (BUTTON_HEIGHT + BUTTON_GAP);
        return &PillButton(screen.Object, {.Name = name, .Icon = icon, .Color = color, .Label = ui::Key(label),
                                           .Style = Styles::BUTTON.WithSize(46).WithMinSize(32)
                                                        .WithAlign(engine::TextAnchor::MiddleLeft),
                                           .Anchor = Anchor::TopLeft, .Position = {MARGIN, y}, .Size = {COLUMN, BUTTON_HEIGHT}})
                    .Button;
    };
    // The player wires its own button when it is installed.
    state.Exercises = big("Exercises", "exercises", Palette::GREEN, "menu.parents.exercises");
    state.Lifehacks = big("Lifehacks", "lifehacks", Palette::ORANGE, "menu.parents.lifehacks");
    state.Share = big("Share", "share", Palette::PINK, "menu.parents.share");
    state.ReviewButton = big("ReviewButton", "review", Palette::BLUE, "menu.parents.review");
    auto* about = big("About", "about", Palette::PURPLE, "menu.parents.about");

    // The exercises, one wide card a row; the builder sizes the cards and the list.
    auto list = ui::Image(screen.Object, {.Name = "ExerciseList", .Color = Palette::FROST, .Radius = Corners::PANEL,
                                          .At = ui::Stretch(MARGIN + COLUMN + MARGIN, HEADER_HEIGHT, MARGIN, BOTTOM_MARGIN)});
    ui::Text(list, {.Name = "Heading", .Text = ui::Key("menu.parents.exerciseList"),
                    .At = ui::StretchTop(64, 24, 40, 40), .Style = Styles::HEADING.WithSize(44)});
    auto scroll = ui::ScrollView(list, {.Name = "ExList", .Background = Palette::FROST, .At = ui::Stretch(32, 104, 32, 24)});
    auto& content = scroll.Content;
    content.SetName("ExContent");
    content.GetComponent<engine::ContentSizeFitter>()->VerticalFit = engine::FitMode::Unconstrained;
    auto panel = ui::Rect(content, {.Name = "ExPanel", .At = ui::Stretch(),
                                    .Layout = ui::Grid{.Spacing = {0, 24}, .Padding = {0, 0, 8, 24}}});
    menu.Builder.ExContent = content.GetComponent<engine::RectTransform>();
    menu.Builder.ExPanel = &panel.Object;
    menu.Builder.ExerciseHolderPref = ExerciseCardTemplate();

    // About us: the maker's panel over the parents' screen, with its pages.
    auto modal = ModalPanel(menu.Canvas, "AboutCanvas", {1280, 700});
    state.AboutCanvas = &modal.Object;
    auto& card = modal.Card;
    ui::Text(card, {.Name = "Title", .Text = ui::Key("menu.about.title"), .At = ui::Place(Anchor::TopLeft, {60, -40}, {960, 120}),
                    .Style = Styles::PANEL_TITLE.WithSize(60).WithMinSize(40)});
    state.CloseAbout = &RoundButton(card, {.Name = "CloseAbout", .Icon = "close", .Color = Palette::BERRY,
                                           .Anchor = Anchor::TopRight, .Position = {-36, -36}})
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
    state.EmailLink = link("EmailLink", "email", Palette::TANGERINE, "menu.link.email");
    state.InstagramLink = link("InstagramLink", "messenger", Palette::BLUE, "menu.link.messenger");
    state.VKLink = link("VKLink", "vk", Palette::BLUE, "menu.link.vk");
    state.YoutubeLink = link("YoutubeLink", "youtube", Palette::BERRY, "menu.link.youtube");
    state.OKLink = link("OKLink", "ok", Palette::ORANGE, "menu.link.ok");

    about->OnClick.Add(modal.Object, [&shown = modal.Object] { shown.SetActive(true); });
}

