/*
 * Builds the app's shared shapes as trees of UI objects from the fields of a look, and hands back
 * references or pointers to the parts a screen goes on to change. Larger shapes are made of
 * smaller ones: a sub-screen places its bar with RoundButton, a modal puts a Panel on its veil,
 * the loading screen holds a ProgressBar. Icons and pictures come through Art, which gives null
 * for a missing one, so the shapes that use them have a second form for that case. Sub-screens,
 * modals, the loading screen and the connection notice are returned inactive, and their owner must
 * activate them.
 */
#include "app/look/Shapes.h"

#include <algorithm>

#include "app/look/Art.h"
#include "engine/ui/RectTransform.h"

namespace ui = engine::ui;
using engine::Anchor;

namespace Look {

namespace {

// How far below its shape a shadow falls.
constexpr float SHADOW_DROP = 8;

}  // namespace

GameObject& AppCanvas(const std::string& name) {
    return ui::Canvas({.Name = name, .Mode = engine::ScaleMode::Expand}).Object;
}

RoundParts RoundButton(ui::Parent parent, const RoundLook& look) {
    const bool captioned = !look.Caption.Literal.empty() || look.Caption.Localized();
    const float d = look.Diameter;
    // The caption adds its height below the disc: a diameter of 140 with a caption and a Width of
    // 200 gives a rectangle of 200 by 186. A Width smaller than the diameter has no effect.
    const Vec2 size{std::max(look.Width, d), d + (captioned ? CAPTION_HEIGHT : 0)};
    auto root = ui::Rect(parent, {.Name = look.Name, .At = ui::Place(look.Anchor, look.Position, size)});
    ui::Image(root, {.Name = "Shadow", .Color = Palette::SHADOW, .Radius = int(d / 2), .RaycastTarget = false,
                     .At = ui::Place(Anchor::Top, {0, -SHADOW_DROP}, {d, d})});
    auto disc = ui::Image(root, {.Name = "Disc", .Color = look.Color, .Radius = int(d / 2), .RaycastTarget = false,
                                 .At = ui::Place(Anchor::Top, {0, 0}, {d, d})});
    const auto sprite = IconSprite(look.Icon);
    // At the default margin of 0.2 a disc of 140 keeps 28 clear on each side, which leaves 84 for
    // the icon.
    const float inset = d * look.Margin;
    // Made even without a sprite, because RoundParts returns a reference to this image.
    auto icon = ui::Image(disc, {.Name = "Icon", .Sprite = sprite, .Color = sprite ? Palette::WHITE : Palette::CLEAR,
                                 .PreserveAspect = true, .RaycastTarget = false, .At = ui::Stretch(inset, inset, inset, inset)});
    if (!sprite && (!look.Fallback.Literal.empty() || look.Fallback.Localized()))
        ui::Text(disc, {.Name = "Fallback", .Text = look.Fallback, .At = ui::Stretch(inset, inset, inset, inset),
                        .Style = Styles::BUTTON.WithColor(Palette::LabelOn(look.Color))});
    if (captioned) {
        if (look.CaptionGround.a > 0) {
            auto ground = ui::Image(root, {.Name = "CaptionGround", .Color = look.CaptionGround, .Radius = int(CAPTION_HEIGHT / 2),
                                           .RaycastTarget = false});
            // Both anchors lie on the bottom edge, so the negative top margin is what gives the
            // strip its height: it runs from 2 to 44 units above the edge, just inside the
            // caption's 46.
            Span(ground.Object, {0, 0}, {1, 0}, 0, -CAPTION_HEIGHT + 2, 0, 2);
        }
        auto caption = ui::Text(root, {.Name = "Label", .Text = look.Caption, .Style = Styles::BUTTON_CAPTION});
        // Words on a ground keep a little of it clear at either end.
        const float pad = look.CaptionGround.a > 0 ? 10.0f : 0.0f;
        Span(caption.Object, {0, 0}, {1, 0}, pad, -CAPTION_HEIGHT, pad, 0);
    }
    // The button sits on the root and not on the disc, so that the caption belongs to it too; the
    // shadow, disc and icon give up the touch for the same reason.
    auto& button = root.Object.AddComponent<engine::Button>();
    return {root.Object, button, icon.Image};
}

ui::ButtonParts PillButton(ui::Parent parent, const PillLook& look) {
    const float h = look.Size.y;
    auto icon = IconSprite(look.Icon);
    // Taken from the sprite and not from the name, so a pill whose picture is missing is laid out
    // as one without an icon. It is also kept apart because the sprite is moved away below.
    const bool hasIcon = icon != nullptr;
    // The label starts after the icon's square, or sits in the middle without one.
    const float labelLeft = hasIcon ? h * 1.05f : h * 0.4f;
    // The words and the glyph take the colour that reads on the face, whatever the screen asked.
    const engine::Color ink = Palette::LabelOn(look.Color);
    auto button = ui::Button(parent, {.Name = look.Name, .Label = look.Label, .Color = look.Color, .Radius = int(h / 2),
                                      .At = ui::Place(look.Anchor, look.Position, look.Size), .Style = look.Style.WithColor(ink),
                                      .LabelAt = ui::Stretch(labelLeft, 10, h * 0.4f, 10)});
    if (hasIcon) {
        // On a bar 140 high the square starts at 28 and is 105 wide, so it ends at 133, short of
        // the label's start at 147.
        auto square = ui::Rect(button.Object, {.Name = "IconBox", .At = ui::Place(Anchor::Left, {h * 0.2f, 0}, {h * 0.75f, h * 0.75f})});
        ui::Image(square, {.Name = "Icon", .Sprite = std::move(icon), .Color = ink, .PreserveAspect = true, .RaycastTarget = false,
                           .At = ui::Stretch()});
    }
    return button;
}

PanelParts Panel(ui::Parent parent, const PanelLook& look) {
    auto root = ui::Rect(parent, {.Name = look.Name, .At = look.At});
    // A painted face carries its own shadow.
    if (!look.Face && look.Shadow == Shadow::Soft)
        ui::Image(root, {.Name = "Shadow", .Color = Palette::SHADOW, .Radius = look.Radius, .RaycastTarget = false,
                         .At = ui::Stretch(0, SHADOW_DROP, 0, -SHADOW_DROP)});
    if (!look.Face && look.Shadow == Shadow::Solid) {
        auto strip = ui::Image(root, {.Name = "Shadow", .Color = Palette::CARD_SHADOW, .Radius = look.Radius,
                                      .RaycastTarget = false});
        // With a radius of 40 the strip runs from 80 above the panel's lower edge to 8 below it.
        // Twice the radius leaves room for its round corners, and only the lowest 8 units show
        // from under the face.
        Span(strip.Object, {0, 0}, {1, 0}, 4, -2.0f * look.Radius, 4, -SHADOW_DROP);
    }
    const bool pressable = look.Pressable == Pressable::Yes;
    // A plain panel's face stops touches itself; on a pressable one it lets them go to the button
    // on the root. A painted face is tinted white so that it keeps its own colours.
    auto face = ui::Image(root, {.Name = "Face", .Color = look.Face ? Palette::WHITE : look.Color, .Radius = look.Radius,
                                 .RaycastTarget = !pressable, .At = ui::Stretch()});
    if (look.Face) {
        face.Image.Sprite = look.Face;
        // Sliced, so that the painted corners keep their shape when the face is stretched to the
        // panel's size.
        face.Image.Type = engine::ImageType::Sliced;
    }
    engine::Button* button = nullptr;
    if (pressable) {
        button = &root.Object.AddComponent<engine::Button>();
        button->Colors = {.Pressed = {0.9f, 0.9f, 0.9f, 1}};
    }
    return {root.Object, face.Image, button};
}

// The card is a child of the veil, so switching the veil on or off opens or closes the whole
// modal.
ModalParts ModalPanel(GameObject& parent, const std::string& name, Vec2 size) {
    auto veil = ui::Image(parent, {.Name = name, .Color = Palette::VEIL, .RaycastTarget = true, .At = ui::Stretch()});
    auto card = Panel(veil, {.Name = "Card", .At = ui::Place(Anchor::Center, {0, 0}, size)});
    veil.Object.SetActive(false);
    return {veil.Object, card.Object};
}

// The header takes 18 + 140 + 26 = 184 units, so on a 1920 by 1080 canvas the area is 1840 by 864.
ui::Placement BodyArea() { return ui::Stretch(MARGIN, HEADER_HEIGHT, MARGIN, BOTTOM_MARGIN); }

SubScreenParts SubScreen(GameObject& menu, const SubScreenLook& look) {
    auto root = ui::Rect(menu, {.Name = look.Name, .At = ui::Stretch()});
    root.Object.SetActive(false);
    auto home = RoundButton(root, {.Name = "Home", .Icon = "home", .Color = Palette::TANGERINE, .Anchor = Anchor::TopLeft,
                                   .Position = {MARGIN, -BAR_TOP}});
    engine::Button* back = nullptr;
    // The title starts 32 units after the last button: at 212 with Home alone, and at 376 with
    // Back, which covers 204 to 344. A change to the gap before Back must be made in both its
    // position and the step added to titleLeft.
    float titleLeft = MARGIN + BAR_BUTTON + 32;
    if (look.Back == BackButton::Shown) {
        // The parts are a temporary, but their Button is a reference to the component in the tree,
        // so its address stays good. The body below relies on the same.
        back = &RoundButton(root, {.Name = "Back", .Icon = "back", .Color = Palette::BLUE, .Anchor = Anchor::TopLeft,
                                   .Position = {MARGIN + BAR_BUTTON + 24, -BAR_TOP}})
                    .Button;
        titleLeft += BAR_BUTTON + 24;
    }
    auto title = ui::Text(root, {.Name = "Title", .Text = look.Title, .At = ui::StretchTop(BAR_BUTTON, BAR_TOP, titleLeft, look.TitleRight),
                                 .Style = Styles::SCREEN_TITLE});
    GameObject* body = nullptr;
    if (look.Body == Body::Plain) body = &ui::Rect(root, {.Name = "Body", .At = BodyArea()}).Object;
    if (look.Body == Body::Panel)
        body = &ui::Image(root, {.Name = "Panel", .Color = Palette::FROST, .Radius = Corners::PANEL, .At = BodyArea()}).Object;
    return {root.Object, home.Button, back, title.Text, body};
}

FrameParts PictureFrame(ui::Parent parent, const std::string& name, std::shared_ptr<engine::Texture> picture, ui::Placement at,
                        float inset) {
    auto frame = ui::Image(parent, {.Name = name, .Color = Palette::BUTTER, .Radius = Corners::PICTURE, .RaycastTarget = false,
                                    .At = at});
    // The inset also keeps the picture's square corners inside the frame's round ones: at 12 a
    // corner lies about 17 units from the centre of the arc, whose radius is 24. Below about 7 it
    // would stick out.
    auto& raw = ui::RawImage(frame, {.Name = "Picture", .Texture = std::move(picture), .PreserveAspect = true,
                                     .RaycastTarget = false, .At = ui::Stretch(inset, inset, inset, inset)})
                    .Image;
    return {frame.Object, raw};
}

ui::SliderParts BigSlider(ui::Parent parent, const std::string& name, engine::Color fill, ui::Placement at, float height) {
    using engine::RectTransform;
    auto slider = ui::Slider(parent, {.Name = name, .Track = Palette::MIST, .Fill = fill, .Handle = Palette::WHITE, .At = at});
    // The track and the handle sit in the middle of the touch rectangle.
    const float track = 28, handle = 84;
    // A height of 120 gives insets of 46 for the track and 18 for the handle. A height under 84
    // makes the handle's inset negative, so it reaches past the touch rectangle.
    const float trackInset = (height - track) / 2, handleInset = (height - handle) / 2;
    auto& object = slider.Object;
    // The names here and below must match those ui::Slider gives its children, as each lookup is
    // dereferenced at once.
    RectTransform::On(*object.Child("Background")).Stretch(0, trackInset, 0, trackInset);
    RectTransform::On(*object.Child("Fill Area")).Stretch(0, trackInset, 0, trackInset);
    // The fill is made 42 units wider and moved 21 to the left, so with a centred pivot all the
    // extra width goes to its left end and the right end stays where the value puts it.
    RectTransform::On(*object.Find("Fill Area/Fill")).SizeDelta.x = handle / 2;
    RectTransform::On(*object.Find("Fill Area/Fill")).AnchoredPosition.x = -handle / 4;
    RectTransform::On(*object.Child("Handle Slide Area")).Stretch(0, handleInset, 0, handleInset);
    RectTransform::On(slider.Handle.gameObject()).SizeDelta.x = handle;
    // A knob of the fill's colour with a white middle stands out on the white panels too.
    slider.Handle.SetRounded(fill, static_cast<int>(handle / 2));
    // Insets of 26 in a handle of 84 leave a white middle of 32 inside a ring 26 wide.
    ui::Image(slider.Handle, {.Name = "Dot", .Color = Palette::WHITE, .Radius = 1000, .RaycastTarget = false,
                              .At = ui::Stretch(26, 26, 26, 26)});
    return slider;
}

ui::ImageParts ProgressBar(ui::Parent parent, const BarLook& look) {
    auto track = ui::Image(parent, {.Name = look.Name, .Color = Palette::WHITE, .Radius = 36, .At = look.At});
    // The fill is what is returned, not the track, since it is the part that moves; it starts
    // empty.
    return ui::Image(track, {.Name = look.FillName, .Color = look.Color, .Radius = 28, .Fill = 0.0f,
                             .At = ui::Stretch(10, 10, 10, 10)});
}

LoadingParts LoadingScreen(GameObject& parent, const ui::Words& caption) {
    // Unless PrefetchArt was given these pictures or a sprite still shows them, they are decoded
    // here and the caller waits.
    const auto sky = ArtSprite("download_background.png");
    auto screen = ui::Image(parent, {.Name = "LoadingScreen", .Sprite = sky, .Color = sky ? Palette::WHITE : Palette::SKY,
                                     .At = ui::Stretch()});
    if (auto mascot = ArtSprite("menu/mascot.png"))
        ui::Image(screen, {.Name = "Mascot", .Sprite = mascot, .PreserveAspect = true, .RaycastTarget = false,
                           .At = ui::Place(Anchor::Center, {0, 150}, {440, 440})});
    else
        ui::Image(screen, {.Name = "Mascot", .Color = Palette::TANGERINE, .Radius = 170, .RaycastTarget = false,
                           .At = ui::Place(Anchor::Center, {0, 150}, {340, 340})});
    // Measured from the centre, the mascot's picture ends at -70, the bar covers -134 to -206 and
    // the caption -230 to -310, so a taller piece must fit those gaps.
    auto fill = ProgressBar(screen, {.Name = "Progress", .FillName = "progressLoading",
                                     .At = ui::Place(Anchor::Center, {0, -170}, {1100, 72})});
    ui::Text(screen, {.Name = "Caption", .Text = caption, .At = ui::Place(Anchor::Center, {0, -270}, {1400, 80}),
                      .Style = Styles::CAPTION.WithBold()});
    screen.Object.SetActive(false);
    return {screen.Object, fill.Image};
}

ui::ScrollViewParts Reading(ui::Parent parent, const std::string& name, ui::Placement at, float spacing) {
    return ui::ScrollView(parent, {.Name = name, .At = at, .Layout = ui::Column{.Spacing = spacing, .Padding = {0, 16, 0, 24}}});
}

engine::Text& ReadingText(GameObject& content, const std::string& name, const ui::Words& words, const ui::TextStyle& style) {
    // No placement is given, because the column of the scroll view sets where each text goes.
    return ui::Text(content, {.Name = name, .Text = words, .Style = style}).Text;
}

ui::ImageParts NoConnectionNotice(GameObject& parent, const std::string& name, ui::Placement at) {
    auto notice = ui::Image(parent, {.Name = name, .Color = Palette::BERRY, .Radius = Corners::PANEL, .At = at});
    ui::Text(notice, {.Name = "Text", .Text = ui::Key("download.noConnection"), .At = ui::Stretch(30, 10, 30, 10),
                      .Style = Styles::NOTICE});
    notice.Object.SetActive(false);
    return notice;
}

void Span(GameObject& object, Vec2 min, Vec2 max, float left, float top, float right, float bottom) {
    auto& rect = engine::RectTransform::On(object);
    rect.AnchorMin = min;
    rect.AnchorMax = max;
    // The position below is worked out for the rectangle's centre, so the pivot has to be there.
    rect.Pivot = {0.5f, 0.5f};
    // Margins shrink the rectangle and shift it by half their difference: 30 on the left and 10 on
    // the right make it 40 narrower and move it 10 to the right. Where min and max share a
    // coordinate the span is zero, and negative margins give the size: a top of -46 and a bottom
    // of 0 make it 46 high, centred 23 above the anchor.
    rect.SizeDelta = {-(left + right), -(top + bottom)};
    rect.AnchoredPosition = {(left - right) / 2, (bottom - top) / 2};
}

}  // namespace Look
