#include "app/menu/GamesScreen.h"

#include "app/core/GameData.h"
#include "app/look/Art.h"
#include "app/look/Shapes.h"
#include "app/menu/MainMenuBuilder.h"
#include "app/menu/MenuCards.h"
#include "app/menu/MenuStates.h"
#include "engine/l10n/Localization.h"

// The games screen, where a child plays: the logo at the top left, the buttons a child may use
// (language, sound, and the parents' gate beside them) at the top right, the big game cards in
// the middle, the mats at the bottom left and, at the bottom right, the small buttons meant for
// grown-ups, together under their own heading.

using engine::Anchor;
using engine::GameObject;
using engine::SystemLanguage;
namespace ui = engine::ui;
using namespace Look;

namespace {

constexpr float TOP_BUTTON = 150;
constexpr float TOP_SLOT = 228;
constexpr float BOTTOM_BAR = 182;
constexpr float SMALL_BUTTON = 104;
constexpr float GAP = 16;

}  // namespace

void InstallGamesScreen(MenuContext& menu) {
    auto& builder = menu.Builder;
    auto canvas = ui::Rect(menu.Canvas, {.Name = "GameCanvas", .At = ui::Stretch()});

    builder.logo_ru = ArtSprite("logo_ru.png");
    builder.logo_en = ArtSprite("logo_en.png");
    const auto& logo = GameData::Language() == SystemLanguage::Russian ? builder.logo_ru : builder.logo_en;
    builder.logo = &ui::Image(canvas, {.Name = "logo", .Sprite = logo, .Color = logo ? Palette::WHITE : Palette::CLEAR,
                                       .PreserveAspect = true, .RaycastTarget = false,
                                       .At = ui::Place(Anchor::TopLeft, {MARGIN, -24}, {500, 160})})
                        .Image;

    // A child's buttons, top right: the language, the sound, and the way to the parents' part.
    auto top = [&](const char* name, const char* icon, engine::Color color, const char* caption, int fromRight) {
        return &RoundButton(canvas, {.Name = name, .Icon = icon, .Color = color, .Diameter = TOP_BUTTON,
                                     .Caption = ui::Key(caption), .CaptionGround = Palette::PANEL, .Width = TOP_SLOT,
                                     .Anchor = Anchor::TopRight,
                                     .Position = {-MARGIN - fromRight * (TOP_SLOT + GAP), -24}})
                    .Button;
    };
    menu.ParentsModeButton = top("ParentsModeButton", "parents", Palette::PURPLE, "menu.games.parents", 0);
    menu.SettingsButton = top("SettingsButton", "settings", Palette::SOFT_INK, "menu.games.sound", 1);
    auto* language = top("Language", "language", Palette::BLUE, "menu.games.language", 2);

    // The notice sits between the logo and the buttons; the builder shows it when offline.
    auto notice = NoConnectionNotice(canvas.Object, "NoInternet", ui::Place(Anchor::Top, {-100, -30}, {600, 176}));
    auto& words = *notice.Object.Child("Text")->GetComponent<engine::Text>();
    words.FontSize = 36;
    words.BestFit = true;
    words.MinFontSize = 32;
    builder.NoInternet = &notice.Object;

    // The games: big cards in a grid of as many columns as the width holds, scrolled up and down.
    const float panelTop = 24 + TOP_BUTTON + CAPTION_HEIGHT + 24;
    const float panelBottom = 30 + BOTTOM_BAR + 24;
    auto panel = ui::Image(canvas, {.Name = "Games", .Color = Palette::FROST, .Radius = Corners::PANEL,
                                    .At = ui::Stretch(MARGIN, panelTop, MARGIN, panelBottom)});
    auto scroll = ui::ScrollView(panel, {.Name = "GameList", .Background = Palette::FROST, .At = ui::Stretch(16, 16, 16, 16),
                                         .Layout = ui::Grid{.Cell = GAME_CARD, .Spacing = {40, 40}, .Padding = {0, 0, 30, 30},
                                                            .Align = engine::TextAnchor::UpperCenter}});
    scroll.Content.SetName("GamePanel");
    builder.GamePanel = &scroll.Content;
    builder.GameHolderPref = GameCardTemplate();
    builder.SoonGameGolderPrefs = SoonCardTemplates();

    auto& mats = PillButton(canvas, {.Name = "Mats", .Icon = "mats", .Color = Palette::TEAL, .Label = ui::Key("menu.games.mats"),
                                     .Style = Styles::BIG_BUTTON, .Anchor = Anchor::BottomLeft, .Position = {MARGIN, 30},
                                     .Size = {500, BOTTOM_BAR}})
                     .Button;

    // For grown-ups: the maker's pages, sharing and feedback, small and under their own heading.
    auto grownUps = ui::Image(canvas, {.Name = "GrownUps", .Color = Palette::WHITE, .Radius = Corners::PANEL,
                                       .At = ui::Place(Anchor::BottomRight, {-MARGIN, 30}, {1260, BOTTOM_BAR})});
    auto lock = IconSprite("lock");
    if (lock)
        ui::Image(grownUps, {.Name = "Lock", .Sprite = lock, .Color = Palette::SOFT_INK, .PreserveAspect = true,
                             .RaycastTarget = false, .At = ui::Place(Anchor::Left, {24, 0}, {56, 56})});
    ui::Text(grownUps, {.Name = "Heading", .Text = ui::Key("menu.games.grownUps"),
                        .At = ui::Place(Anchor::Left, {lock ? 92.0f : 28.0f, 0}, {lock ? 200.0f : 264.0f, 150}),
                        .Style = Styles::HEADING.WithSize(34).WithBestFit().WithMinSize(32).WithColor(Palette::SOFT_INK)});
    auto row = ui::Rect(grownUps, {.Name = "Links", .At = ui::Stretch(300, 12, 16, 12),
                                   .Layout = ui::Row{.Spacing = 6, .Align = engine::TextAnchor::MiddleRight,
                                                     .ControlChildHeight = false}});
    // Each as wide as its word needs, in both languages.
    auto small = [&](const char* name, const char* icon, engine::Color color, const char* caption, float width) {
        auto button = RoundButton(row, {.Name = name, .Icon = icon, .Color = color, .Diameter = SMALL_BUTTON,
                                        .Caption = ui::Key(caption), .Width = width});
        return &button.Button;
    };
    builder.InstagramLink = small("InstagramLink", "messenger", Palette::BLUE, "menu.link.messenger", 132);
    builder.VKLink = small("VKLink", "vk", Palette::BLUE, "menu.link.vk", 128);
    builder.YoutubeLink = small("YoutubeLink", "youtube", Palette::BERRY, "menu.link.youtube", 160);
    builder.OKLink = small("OKLink", "ok", Palette::ORANGE, "menu.link.ok", 128);
    builder.Share = small("Share", "share", Palette::PINK, "menu.games.share", 228);
    builder.ReviewButton = small("ReviewButton", "review", Palette::GREEN, "menu.games.review", 136);

    // The two languages in a small plate that opens under the language button, over the cards;
    // hidden until it is opened, and hidden again by choosing the language already set.
    const engine::Vec2 plateSize{356, 152};
    const float languageMiddle = -MARGIN - 2 * (TOP_SLOT + GAP) - TOP_SLOT / 2;
    const engine::Vec2 plateAt{languageMiddle + plateSize.x / 2, -24 - TOP_BUTTON - CAPTION_HEIGHT - 12};
    auto plate = ui::Image(canvas, {.Name = "langPlate", .Color = Palette::WHITE, .Radius = Corners::PANEL,
                                    .At = ui::Place(Anchor::TopRight, plateAt, plateSize)});
    builder.EN = &ui::Button(plate, {.Name = "EN", .Label = "EN", .Color = Palette::BLUE, .Radius = 40,
                                     .At = ui::Place(Anchor::Left, {16, 0}, {154, 120}), .Style = Styles::BIG_BUTTON})
                      .Button;
    builder.RU = &ui::Button(plate, {.Name = "RU", .Label = "RU", .Color = Palette::BERRY, .Radius = 40,
                                     .At = ui::Place(Anchor::Right, {-16, 0}, {154, 120}), .Style = Styles::BIG_BUTTON})
                      .Button;
    plate.Object.SetActive(false);
    builder.langPlate = &plate.Object;

    auto& state = menu.AddState<MainState>();
    state.GameCanvas = &canvas.Object;
    state.Mats = &mats;
    state.Language = language;
    language->OnClick.Add(menu.Controller, [&controller = menu.Controller] { controller.Switch2Language(); });
}
