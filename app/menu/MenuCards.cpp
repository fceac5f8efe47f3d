#include "app/menu/MenuCards.h"

#include "app/look/Art.h"
#include "app/look/Shapes.h"
#include "app/menu/ItemCards.h"

// The cards the menu copies for its lists: big cards with the picture above the name for the
// games and the mats, wide ones with the picture beside the name for the lists of the parents'
// screens. A card whose record has no picture keeps the placeholder picture it is made with.

using engine::Anchor;
using engine::GameObject;
namespace ui = engine::ui;
using namespace Look;

namespace {

// A game still to come shows its picture at this strength over its frame's grey.
constexpr engine::Color SOON_FADE{1, 1, 1, 0.45f};

std::shared_ptr<engine::Texture> Placeholder() {
    auto sprite = ArtSprite("menu/card_placeholder.png");
    return sprite ? sprite->Texture : nullptr;
}

// A big card: the picture on top, in its frame or, on a card of a long list, on the card itself
// (a list scrolled end to end draws every frame it shows again), and the name under it, at
// most two lines.
enum class Framed { No, Yes };
struct BigCardParts {
    PanelParts Card;
    engine::RawImage& Picture;
    engine::Text& Title;
};

// A card of a list: pressed as a whole, its shadow the cheap strip under it.
PanelParts ListCard(GameObject& parent, const std::string& name, Pressable pressable) {
    return Panel(parent, {.Name = name, .Radius = Corners::CARD, .Shadow = Shadow::Solid, .Pressable = pressable});
}

BigCardParts BigCard(GameObject& parent, const std::string& name, Vec2 size, std::shared_ptr<engine::Texture> picture,
                     ui::TextStyle style, Framed framed) {
    auto card = ListCard(parent, name, Pressable::Yes);
    const float inner = size.x - 40;
    const float pictureHeight = size.y - 20 - 24 - 88;
    const auto at = ui::Place(Anchor::Top, {0, -20}, {inner, pictureHeight});
    engine::RawImage* shown = nullptr;
    if (framed == Framed::Yes)
        shown = &PictureFrame(card.Object, "Frame", std::move(picture), at).Picture;
    else
        shown = &ui::RawImage(card.Object, {.Name = "Picture", .Texture = std::move(picture), .PreserveAspect = true,
                                            .RaycastTarget = false, .At = at})
                     .Image;
    auto title = ui::Text(card.Object, {.Name = "Title", .At = ui::Place(Anchor::Bottom, {0, 12}, {inner, 88}), .Style = style});
    return {card, *shown, title.Text};
}

// A wide card: the picture in the left part, the name beside it and a round badge of the kind
// at the right end. Every piece keeps its share of the card, which its list sizes to its width.
struct WideCardParts {
    PanelParts Card;
    engine::RawImage& Picture;
    engine::Text& Title;
};
WideCardParts WideCard(GameObject& parent, const std::string& name, std::shared_ptr<engine::Texture> picture,
                       std::shared_ptr<engine::Sprite> badgeIcon, engine::Color badge) {
    constexpr float PICTURE_SHARE = 0.25f;
    constexpr float BADGE = 112;
    auto card = ListCard(parent, name, Pressable::Yes);
    auto frame = PictureFrame(card.Object, "Frame", std::move(picture));
    Span(frame.Object, {0, 0}, {PICTURE_SHARE, 1}, 18, 18, 0, 18);
    auto title = ui::Text(card.Object, {.Name = "Title", .Style = Styles::WIDE_CARD_TITLE});
    Span(title.Object, {PICTURE_SHARE, 0}, {1, 1}, 40, 14, BADGE + 60, 14);
    auto disc = ui::Image(card.Object, {.Name = "Badge", .Color = badge, .Radius = int(BADGE / 2), .RaycastTarget = false,
                                        .At = ui::Place(Anchor::Right, {-32, 0}, {BADGE, BADGE})});
    if (badgeIcon)
        ui::Image(disc, {.Name = "Icon", .Sprite = badgeIcon, .PreserveAspect = true, .RaycastTarget = false,
                         .At = ui::Stretch(24, 24, 24, 24)});
    return {card, frame.Picture, title.Text};
}

}  // namespace

engine::Template GameCardTemplate() {
    auto picture = Placeholder();
    return engine::Template("GameCard", [picture](GameObject& parent) -> GameObject& {
        auto big = BigCard(parent, "GameCard", GAME_CARD, picture, Styles::BIG_CARD_TITLE, Framed::Yes);
        auto& caption = big.Card.Object.AddComponent<CardCaption>();
        caption.Caption = &big.Title;
        caption.KeyPrefix = "menu.game.";
        return big.Card.Object;
    });
}

std::vector<engine::Template> SoonCardTemplates() {
    std::vector<engine::Template> out;
    for (int n = 1; n <= 3; ++n) {
        const std::string name = "Soon" + std::to_string(n);
        auto sprite = ArtSprite("menu/soon_" + std::to_string(n) + ".png");
        out.emplace_back(name, [name, sprite](GameObject& parent) -> GameObject& {
            // Pressed like a live card, but it only answers (SoonCard): its picture is faded on a
            // grey ground, so that it reads as one still to come beside the games that open.
            auto card = ListCard(parent, name, Pressable::Yes);
            const float inner = GAME_CARD.x - 40;
            auto frame = ui::Image(card.Object, {.Name = "Frame", .Color = Palette::MIST, .Radius = Corners::PICTURE,
                                               .RaycastTarget = false,
                                               .At = ui::Place(Anchor::Top, {0, -20}, {inner, GAME_CARD.y - 132})});
            if (sprite)
                ui::Image(frame, {.Name = "Picture", .Sprite = sprite, .Color = SOON_FADE, .PreserveAspect = true,
                                  .RaycastTarget = false, .At = ui::Stretch(12, 12, 12, 12)});
            else
                ui::Text(frame, {.Name = "Picture", .Text = "?", .At = ui::Place(Anchor::Center, {0, 0}, {180, 200}),
                                 .Style = Styles::BIG_CARD_TITLE.WithSize(160).WithColor(Palette::SOFT_INK)});
            // The ribbon stays bright over the faded picture, and hops about its middle.
            const Vec2 ribbonSize{230, 68};
            auto ribbon = ui::Image(card.Object, {.Name = "Ribbon", .Color = Palette::BERRY, .Radius = 34, .RaycastTarget = false,
                                                .At = ui::Place(Anchor::TopRight, Vec2{-4, -4} - ribbonSize * 0.5f, ribbonSize,
                                                                {0.5f, 0.5f})});
            ui::Text(ribbon, {.Name = "Text", .Text = ui::Key("menu.soon.ribbon"), .At = ui::Stretch(12, 4, 12, 4),
                              .Style = Styles::BUTTON.WithSize(38).WithMinSize(32)});
            ui::Text(card.Object, {.Name = "Title", .Text = ui::Key("menu.soon.title"),
                                 .At = ui::Place(Anchor::Bottom, {0, 12}, {inner, 88}),
                                 .Style = Styles::BIG_CARD_TITLE.WithColor(Palette::SOFT_INK)});
            auto& soon = card.Object.AddComponent<SoonCard>();
            soon.Button = card.Button;
            soon.Ribbon = &ribbon.Object;
            return card.Object;
        });
    }
    return out;
}

engine::Template ExerciseCardTemplate() {
    auto picture = Placeholder();
    auto badge = IconSprite("exercises");
    return engine::Template("ExerciseCard", [picture, badge](GameObject& parent) -> GameObject& {
        auto wide = WideCard(parent, "ExerciseCard", picture, badge, Palette::GREEN);
        auto& card = wide.Card.Object.AddComponent<ExerciseItemController>();
        card.title = &wide.Title;
        card.button = wide.Card.Button;
        card.icon = &wide.Picture;
        return wide.Card.Object;
    });
}

engine::Template LifehackCardTemplate() {
    auto picture = Placeholder();
    auto badge = IconSprite("play");
    return engine::Template("LifehackCard", [picture, badge](GameObject& parent) -> GameObject& {
        auto wide = WideCard(parent, "LifehackCard", picture, badge, Palette::TANGERINE);
        auto& card = wide.Card.Object.AddComponent<LifehackItemController>();
        card.icon = &wide.Picture;
        card.title = &wide.Title;
        card.button = wide.Card.Button;
        return wide.Card.Object;
    });
}

engine::Template MatCardTemplate() {
    auto picture = Placeholder();
    return engine::Template("MatCard", [picture](GameObject& parent) -> GameObject& {
        auto big = BigCard(parent, "MatCard", MAT_CARD, picture, Styles::BIG_CARD_TITLE.WithSize(40), Framed::No);
        auto& card = big.Card.Object.AddComponent<MatItemController>();
        card.Button = big.Card.Button;
        card.Icon = &big.Picture;
        big.Card.Object.AddComponent<CardCaption>().Caption = &big.Title;
        return big.Card.Object;
    });
}
