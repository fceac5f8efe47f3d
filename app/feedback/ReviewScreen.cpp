/*
 * Builds the whole feedback form in a single pass and wires it up by reference. Each widget the
 * code must reach later is created here and handed to a ReviewController, which holds the form's
 * behaviour; no click handlers are attached in this function. Four parts share the screen's body,
 * and just the write part is left switched on, while the modal panels hang on the screen's root
 * beside that body. At the end a ReviewState is added to the menu and pointed at the same root,
 * about panel and controller, so state and controller act on the same objects.
 */
#include "app/feedback/ReviewScreen.h"

#include "app/feedback/ReviewController.h"
#include "app/look/Art.h"
#include "app/look/Shapes.h"
#include "app/menu/MenuStates.h"

// The form reads left to right: what you think of the mats, the photo that goes with it, then
// Send. Once sent, the same screen shows the promo code or says that it is on its way. The panels
// that open over it are modal cards, each with its close button in the top right corner.

using engine::Anchor;
using engine::GameObject;
using engine::TextAnchor;
namespace ui = engine::ui;
using namespace Look;

namespace {

// Used twice, as the right edge of the words and the left edge of the photo side, so the two
// halves meet at the same line whatever value stands here.
constexpr float WRITE_SHARE = 0.6f;
// The about button at the right of the title bar.
constexpr float ABOUT_WIDTH = 560;
// The longest review and address a field takes, in characters.
constexpr int REVIEW_LIMIT = 2000;
constexpr int EMAIL_LIMIT = 254;
// The dots that glow in turn while the form asks the server.
constexpr float ASKING_DOT = 72;

// Keeps just the panel's object, because that is what the controller's lists take and what
// SetActive is called on.
GameObject& WhitePanel(GameObject& parent, const std::string& name, ui::Placement at) {
    return Panel(parent, {.Name = name, .At = at}).Object;
}

// The position counts from the card's top right corner with y pointing up, so -32, -32 moves the
// button inwards, left and down. The caller has to store the returned button in the controller,
// since nothing here makes it close anything.
engine::Button& CloseButton(GameObject& card, const std::string& name) {
    return RoundButton(card, {.Name = name, .Icon = "close", .Color = Palette::BERRY, .Anchor = Anchor::TopRight,
                              .Position = {-32, -32}})
        .Button;
}

// The title starts 60 in from the left and ends 160 below the card's top, so a card's content has
// to start lower than that. The width must leave the corner to the close button: on the 1200 wide
// card, 60 + 900 = 960 leaves 240 free.
void CardTitle(GameObject& card, const char* key, float width) {
    ui::Text(card, {.Name = "Title", .Text = ui::Key(key), .At = ui::Place(Anchor::TopLeft, {60, -40}, {width, 120}),
                    .Style = Styles::PANEL_TITLE.WithSize(60).WithMinSize(40)});
}

// The mascot on a butter-coloured disc, beside the words of a part that has no controls.
void Mascot(GameObject& panel) {
    // The disc reaches from 80 to 540 across the panel, which is why the words beside it start at
    // 620. The radius is far more than half the side of 460, so the corners round off into a
    // circle.
    auto disc = ui::Image(panel, {.Name = "MascotDisc", .Color = Palette::BUTTER, .Radius = 1000, .RaycastTarget = false,
                                  .At = ui::Place(Anchor::Left, {80, 0}, {460, 460})});
    // Without the picture the disc simply stays empty and the panel keeps its layout. With it, the
    // inset of 40 leaves the mascot a square of 380.
    if (auto mascot = ArtSprite("menu/mascot.png"))
        ui::Image(disc, {.Name = "Mascot", .Sprite = mascot, .PreserveAspect = true, .RaycastTarget = false,
                         .At = ui::Stretch(40, 40, 40, 40)});
}

}  // namespace

// Every part, panel and button is made before the state is added, so the state is filled in from
// objects that already exist. The order also matters among siblings: the modal panels are added to
// the root after the body and its parts.
void InstallReviewScreen(MenuContext& menu) {
    // The title has to stop before the about button. That button takes ABOUT_WIDTH, starting
    // MARGIN from the right edge, and the extra 20 is the gap between the two.
    auto screen = SubScreen(menu.Canvas, {.Name = "ReviewCanvas", .Title = ui::Key("menu.review.title"), .Back = BackButton::Shown,
                                          .TitleRight = MARGIN + ABOUT_WIDTH + 20});
    GameObject& root = screen.Object;
    // Created under the menu's canvas and not under the screen's root: as a child of the root it
    // would be switched off together with the screen, and its running requests with it.
    auto& controller = GameObject::Create("ReviewForm", &menu.Canvas).AddComponent<ReviewController>();
    controller.Canvas = &root;

    // Sits on the root, not in the body, so it stays in the title bar whichever part is showing.
    // Its position and width must agree with the room kept free by TitleRight above.
    controller.About = &PillButton(root, {.Name = "About", .Color = Palette::PURPLE, .Label = ui::Key("review.about"),
                                          .Style = Styles::BUTTON.WithSize(44).WithMinSize(32), .Anchor = Anchor::TopRight,
                                          .Position = {-MARGIN, -BAR_TOP}, .Size = {ABOUT_WIDTH, BAR_BUTTON}})
                            .Button;

    // The write part: the review on the left, the photo on the right, Send under the photo.
    GameObject& body = *screen.Body;
    // Fills the body to its edges, unlike the other three parts, which are inset by 120 and 40. It
    // is also the one part not switched off after it is built, so it is what shows until the
    // controller decides otherwise.
    GameObject& write = WhitePanel(body, "WritePart", ui::Stretch(0, 0, 0, 0));
    controller.ActiveWhenCanSend.push_back(&write);
    // The review takes three fifths of the panel, the photo the rest, at any width.
    auto words = ui::Rect(write, {.Name = "Words"});
    // The outer margin is 48 and the inner one 24. The photo side mirrors this, so the gap between
    // the halves is 24 + 24 = 48, the same as at the edges.
    Span(words.Object, {0, 0}, {WRITE_SHARE, 1}, 48, 40, 24, 40);
    ui::Text(words, {.Name = "Heading", .Text = ui::Key("review.write.heading"), .At = ui::StretchTop(64, 0),
                     .Style = Styles::HEADING.WithMinSize(32).WithBestFit()});
    // The top inset of 88 is the heading's 64 plus a gap of 24. Typed text and placeholder share
    // alignment, wrapping and size, so the first letter appears where the placeholder began.
    auto review = ui::InputField(words, {.Name = "InputText", .Placeholder = ui::Key("review.write.placeholder"),
                                         .Background = Palette::FROST, .Radius = Corners::CARD,
                                         .CharacterLimit = REVIEW_LIMIT, .MultiLine = true, .At = ui::Stretch(0, 88, 0, 0),
                                         .Style = ui::FIELD_TEXT.WithColor(Palette::INK).WithAlign(TextAnchor::UpperLeft)
                                                      .WithWrap().WithSize(40),
                                         .PlaceholderStyle = ui::FIELD_PLACEHOLDER.WithColor(Palette::SOFT_INK)
                                                                 .WithAlign(TextAnchor::UpperLeft).WithWrap().WithSize(40)});
    // A little more room inside a big field.
    if (auto* area = review.Object.Child("Text Area")) ui::Stretch(36, 28, 36, 28).ApplyTo(engine::RectTransform::On(*area));
    controller.InputText = &review.Field;

    auto photo = ui::Rect(write, {.Name = "PhotoSide"});
    Span(photo.Object, {WRITE_SHARE, 0}, {1, 1}, 24, 40, 48, 40);
    ui::Text(photo, {.Name = "Heading", .Text = ui::Key("review.photo.heading"), .At = ui::StretchTop(64, 0),
                     .Style = Styles::HEADING.WithMinSize(32).WithBestFit()});
    // Starts at 88, level with the review field on the left, and ends at 388. The add button below
    // starts at 412, which leaves a gap of 24; a change of the frame's height has to move that
    // button too.
    auto frame = ui::Image(photo, {.Name = "Frame", .Color = Palette::BUTTER, .Radius = Corners::PICTURE, .RaycastTarget = false,
                                   .At = ui::Place(Anchor::Top, {0, -88}, {600, 300})});
    // Lies in the same frame as the picture and is readable while the picture is hidden.
    ui::Text(frame, {.Name = "NoPhoto", .Text = ui::Key("review.photo.none"), .At = ui::Stretch(30, 30, 30, 30),
                     .Style = Styles::NOTE.WithAlign(TextAnchor::MiddleCenter).WithBestFit().WithMinSize(32)});
    // A plain texture in the frame's own colour stands in until a photo is set. The aspect is
    // kept, so a photo is fitted undistorted into the 576 by 276 that the inset of 12 leaves.
    auto picture = ui::RawImage(frame, {.Name = "Image", .Texture = PlainTexture(Palette::BUTTER), .PreserveAspect = true,
                                        .RaycastTarget = false, .At = ui::Stretch(12, 12, 12, 12)});
    // Only the picture is switched off, not the frame, so the words about the missing photo stay
    // visible. The controller can still reach the hidden image through its reference.
    picture.Object.SetActive(false);
    controller.Image = &picture.Image;
    controller.AddPhoto = &PillButton(photo, {.Name = "AddPhoto", .Icon = "photos", .Color = Palette::PINK,
                                              .Label = ui::Key("review.photo.add"),
                                              .Style = Styles::BUTTON.WithSize(44).WithMinSize(32), .Anchor = Anchor::Top,
                                              .Position = {0, -412}, .Size = {600, 130}})
                               .Button;
    // Anchored to the bottom while the frame and the add button hang from the top, so a taller
    // panel puts its extra height between them and Send stays on the lower edge.
    controller.Send = &PillButton(photo, {.Name = "Send", .Color = Palette::GREEN,
                                          .Label = ui::Key("review.send"), .Style = Styles::BIG_BUTTON.WithMinSize(40),
                                          .Anchor = Anchor::Bottom, .Position = {0, 0}, .Size = {600, 160}})
                           .Button;

    // The promo part: the code, big, in a warm box.
    GameObject& promo = WhitePanel(body, "PromoPart", ui::Stretch(120, 40, 120, 40));
    controller.ActiveWhenHasPromo.push_back(&promo);
    Mascot(promo);
    // The left inset of 620 clears the mascot's disc, which ends at 540, by 80, the same as the
    // margin on the right. The waiting and asking parts use the same insets, so their words line
    // up with these.
    auto promoWords = ui::Rect(promo, {.Name = "Words", .At = ui::Stretch(620, 60, 80, 60)});
    ui::Text(promoWords, {.Name = "Heading", .Text = ui::Key("review.promo.heading"), .At = ui::StretchTop(130, 0),
                          .Style = Styles::PANEL_TITLE.WithSize(60).WithMinSize(40)});
    // The rows stack by hand: the heading ends at 130, the box runs from 170 to 350 and the note
    // starts at 390, with 40 between them. Changing one height means moving the rows below it.
    auto codeBox = ui::Image(promoWords, {.Name = "CodeBox", .Color = Palette::BUTTER, .Radius = Corners::CARD,
                                          .RaycastTarget = false, .At = ui::StretchTop(180, 170)});
    // Empty until the controller has a code to show. Wrapping is off so that a long code is never
    // broken over two lines.
    controller.Promocode = &ui::Text(codeBox, {.Name = "Promocode", .Text = "", .At = ui::Stretch(30, 10, 30, 10),
                                               .Style = Styles::BIG_WORDS.WithColor(Palette::ORANGE).WithWrap(false)})
                                .Text;
    ui::Text(promoWords, {.Name = "Note", .Text = ui::Key("review.promo.note"), .At = ui::Stretch(0, 390, 0, 0),
                          .Style = Styles::READING});
    promo.SetActive(false);

    // The waiting part: thanks, and when to come back.
    GameObject& waiting = WhitePanel(body, "WaitingPart", ui::Stretch(120, 40, 120, 40));
    controller.ActiveAnother.push_back(&waiting);
    Mascot(waiting);
    auto waitWords = ui::Rect(waiting, {.Name = "Words", .At = ui::Stretch(620, 60, 80, 60)});
    ui::Text(waitWords, {.Name = "Heading", .Text = ui::Key("review.waiting.heading"), .At = ui::StretchTop(130, 0),
                         .Style = Styles::PANEL_TITLE.WithSize(60).WithMinSize(40)});
    // With no code box here, the note moves up to 170, 40 below the heading.
    ui::Text(waitWords, {.Name = "Note", .Text = ui::Key("review.waiting.note"), .At = ui::Stretch(0, 170, 0, 0),
                         .Style = Styles::READING});
    waiting.SetActive(false);

    // While a later visit asks the server about the review: the mascot, what is happening and
    // three dots that glow in turn. Home and Back work all the while.
    GameObject& asking = WhitePanel(body, "AskingPart", ui::Stretch(120, 40, 120, 40));
    controller.ActiveWhileAsking.push_back(&asking);
    Mascot(asking);
    auto askWords = ui::Rect(asking, {.Name = "Words", .At = ui::Stretch(620, 60, 80, 60)});
    ui::Text(askWords, {.Name = "Heading", .Text = ui::Key("review.asking.heading"), .At = ui::StretchTop(130, 0),
                        .Style = Styles::PANEL_TITLE.WithSize(60).WithMinSize(40)});
    // The width is three dots and the two gaps of 40 between them: 72 * 3 + 80 = 296. The row ends
    // at 170 + 72 = 242, above the note at 290.
    auto dots = ui::Rect(askWords, {.Name = "Dots", .At = ui::Place(Anchor::TopLeft, {0, -170}, {ASKING_DOT * 3 + 2 * 40, ASKING_DOT})});
    const engine::Color dotColors[] = {Palette::TANGERINE, Palette::PINK, Palette::TEAL};
    // The dots start at 0, 112 and 224, and the last one ends at 296, exactly the row's width.
    // They are added from left to right, and the list keeps that order. The loop count must match
    // the number of colours and the width of the row.
    for (int i = 0; i < 3; ++i)
        controller.AskingDots.push_back(&ui::Image(dots, {.Name = "Dot" + std::to_string(i + 1), .Color = dotColors[i], .Radius = 1000,
                                                           .RaycastTarget = false,
                                                           .At = ui::Place(Anchor::Left, {i * (ASKING_DOT + 40), 0}, {ASKING_DOT, ASKING_DOT})})
                                                 .Image);
    ui::Text(askWords, {.Name = "Note", .Text = ui::Key("review.asking.note"), .At = ui::Stretch(0, 290, 0, 0),
                        .Style = Styles::READING});
    // Switched off like the promo and waiting parts, so that a first visit does not open on
    // several parts at once.
    asking.SetActive(false);

    // The photo's source.
    auto choose = ModalPanel(root, "ChooseMode", {1200, 600});
    // The controller gets the whole modal panel, not just its card, so that switching it hides
    // everything that belongs to it. The contents go on the card. The other three panels are
    // handed over the same way.
    controller.ChooseMode = &choose.Object;
    CardTitle(choose.Card, "review.choose.title", 900);
    controller.CloseChoose = &CloseButton(choose.Card, "CloseChoose");
    // The two buttons are 500 wide and centred 270 to either side of the middle, so they run from
    // 20 to 520 on each side: a gap of 40 between them and 80 to the card's edges.
    controller.FromCamera = &PillButton(choose.Card, {.Name = "FromCamera", .Color = Palette::TEAL, .Label = ui::Key("review.choose.camera"),
                                                      .Style = Styles::BIG_BUTTON.WithMinSize(36), .Anchor = Anchor::Bottom,
                                                      .Position = {-270, 90}, .Size = {500, 180}})
                                 .Button;
    controller.FromGallery = &PillButton(choose.Card, {.Name = "FromGallery", .Icon = "photos", .Color = Palette::BLUE,
                                                       .Label = ui::Key("review.choose.gallery"),
                                                       .Style = Styles::BIG_BUTTON.WithMinSize(36), .Anchor = Anchor::Bottom,
                                                       .Position = {270, 90}, .Size = {500, 180}})
                                  .Button;
    ui::Text(choose.Card, {.Name = "Note", .Text = ui::Key("review.choose.note"), .At = ui::Place(Anchor::Top, {0, -180}, {1080, 110}),
                           .Style = Styles::BODY.WithSize(40).WithMinSize(32)});

    // What is missing before the review can go.
    auto error = ModalPanel(root, "ErrorCanvas", {1100, 420});
    controller.ErrorCanvas = &error.Object;
    CardTitle(error.Card, "review.error.title", 800);
    controller.CloseError = &CloseButton(error.Card, "CloseError");
    // The text starts 30 below the title's end at 160, and 170 of the card's height of 420 is left
    // for it.
    ui::Text(error.Card, {.Name = "Text", .Text = ui::Key("review.error.text"), .At = ui::Stretch(60, 190, 60, 60),
                          .Style = Styles::READING});

    // The e-mail address, and the line that says what is wrong with it.
    auto email = ModalPanel(root, "EmailCanvas", {1240, 720});
    controller.EmailCanvas = &email.Object;
    CardTitle(email.Card, "review.email.title", 900);
    controller.CloseEmail = &CloseButton(email.Card, "CloseEmail");
    ui::Text(email.Card, {.Name = "Note", .Text = ui::Key("review.email.note"), .At = ui::Place(Anchor::Top, {0, -180}, {1120, 100}),
                          .Style = Styles::BODY.WithSize(38).WithMinSize(32)});
    // The rows of this card are placed by hand: note 180 to 280, address 290 to 420, message 430
    // to 490, and the button from 514, since 720 - 56 - 150 = 514.
    auto address = ui::InputField(email.Card, {.Name = "Email", .Placeholder = ui::Key("review.email.placeholder"),
                                               .Background = Palette::FROST, .Radius = Corners::CARD, .CharacterLimit = EMAIL_LIMIT,
                                               .At = ui::Place(Anchor::Top, {0, -290}, {1120, 130}),
                                               .Style = ui::FIELD_TEXT.WithColor(Palette::INK).WithSize(44),
                                               .PlaceholderStyle = ui::FIELD_PLACEHOLDER.WithColor(Palette::SOFT_INK).WithSize(44)});
    controller.Email = &address.Field;
    // Its line is reserved even while it is empty, so a message can appear without moving
    // anything. A long message shrinks to fit, down to size 32.
    auto incorrect = ui::Text(email.Card, {.Name = "Incorrect", .Text = "", .At = ui::Place(Anchor::Top, {0, -430}, {1120, 60}),
                                           .Style = Styles::NOTE.WithColor(Palette::BERRY).WithBold().WithBestFit().WithMinSize(32)});
    controller.Incorrect = &incorrect.Text;
    // The label is plain text and not a key, unlike the other buttons here: the controller sets
    // this one itself through SetDoneLabel and keeps its own texts by language for it.
    controller.Done = &PillButton(email.Card, {.Name = "Done", .Color = Palette::GREEN, .Label = "COMPLETED",
                                               .Style = Styles::BIG_BUTTON.WithMinSize(36), .Anchor = Anchor::Bottom,
                                               .Position = {0, 56}, .Size = {560, 150}})
                           .Button;

    // About the form and the promo code, with the maker's site.
    auto about = ModalPanel(root, "AboutCanvas", {1300, 640});
    controller.AboutCanvas = &about.Object;
    CardTitle(about.Card, "review.aboutPanel.title", 1000);
    controller.CloseAbout = &CloseButton(about.Card, "CloseAbout");
    // The bottom inset of 230 keeps the text clear of the link button, whose top is at 50 + 140 =
    // 190, by 40.
    ui::Text(about.Card, {.Name = "Text", .Text = ui::Key("review.aboutPanel.text"), .At = ui::Stretch(60, 180, 60, 230),
                          .Style = Styles::READING});
    controller.Link = &PillButton(about.Card, {.Name = "Link", .Color = Palette::BLUE, .Label = ui::Key("review.aboutPanel.link"),
                                               .Style = Styles::BUTTON.WithSize(46).WithMinSize(32), .Anchor = Anchor::Bottom,
                                               .Position = {0, 50}, .Size = {560, 140}})
                           .Button;

    // The state refers to the same root and about panel as the controller, so either of them can
    // switch these and the other sees the result. The white overlay belongs to the menu and is not
    // made here.
    auto& state = menu.AddState<ReviewState>();
    state.White = &menu.White;
    state.Canvas = &root;
    state.ReviewController = &controller;
    state.AboutCanvas = &about.Object;
    state.Home = &screen.Home;
    state.Back = screen.Back;
}
