#include "app/menu/ExerciseScreen.h"

#include "app/look/Shapes.h"
#include "app/menu/DetailScreens.h"
#include "app/menu/MenuStates.h"
#include "engine/ui/Layout.h"

using engine::Anchor;
namespace ui = engine::ui;
using namespace Look;

namespace {

// The photos of an exercise over everything, one at a time, with previous and next on the
// sides and a close button in the corner.
struct BigPhoto {
    engine::GameObject& Object;
    engine::RawImage& Holder;
    engine::Button& Next;
    engine::Button& Prev;
    engine::Button& Close;
};

BigPhoto BuildBigPhoto(engine::GameObject& menu) {
    // The veil takes the touches meant for the screen below.
    auto modal = ModalPanel(menu, "BigPhotoCanvas", {1360, 900});
    auto& root = modal.Object;
    auto& holder = ui::RawImage(modal.Card, {.Name = "BigPhotoHolder", .PreserveAspect = true, .RaycastTarget = false,
                                             .At = ui::Stretch(24, 24, 24, 24)})
                       .Image;
    auto prev = RoundButton(root, {.Name = "PrevPhoto", .Icon = "prev", .Color = Palette::GREEN, .Diameter = 180,
                                   .Anchor = Anchor::Left, .Position = {60, 0}});
    auto next = RoundButton(root, {.Name = "NextPhoto", .Icon = "next", .Color = Palette::GREEN, .Diameter = 180,
                                   .Anchor = Anchor::Right, .Position = {-60, 0}});
    auto close = RoundButton(root, {.Name = "CloseMorePics", .Icon = "close", .Color = Palette::BERRY,
                                    .Anchor = Anchor::TopRight, .Position = {-MARGIN, -MARGIN}});
    return {root, holder, next.Button, prev.Button, close.Button};
}

}  // namespace

// The exercise's picture on the left with the button for its photos under it; what it needs
// and how it goes on a white card beside it, scrolling when it is long.
void InstallExerciseScreen(MenuContext& menu) {
    auto screen = SubScreen(menu.Canvas, {.Name = "ExerciseCanvas", .Back = BackButton::Shown});
    auto& body = *screen.Body;

    auto frame = Panel(body, {.Name = "PictureFrame", .Color = Palette::BUTTER, .At = ui::Place(Anchor::Left, {0, 106}, {720, 620})});
    auto& smallPic = ui::RawImage(frame, {.Name = "SmallPic", .PreserveAspect = true, .RaycastTarget = false,
                                          .At = ui::Stretch(28, 28, 28, 28)})
                         .Image;
    auto morePics = PillButton(body, {.Name = "MorePics", .Icon = "photos", .Color = Palette::GREEN,
                                      .Label = ui::Key("menu.exercise.photos"), .Style = Styles::BIG_BUTTON.WithSize(52),
                                      .Anchor = Anchor::Left, .Position = {0, -323}, .Size = {720, 170}});

    auto card = Panel(body, {.Name = "Info", .At = ui::Stretch(768, 18, 0, 26)});
    auto reading = Reading(card, "Reading", ui::Stretch(56, 44, 40, 44), 36);
    // What the exercise needs, on a warm ground of its own at the top.
    auto needs = ui::Rect(reading.Content, {.Name = "ToolsBox", .Layout = ui::Column{.Spacing = 8, .Padding = {32, 32, 24, 28}}});
    needs.Object.AddComponent<engine::Image>().SetRounded(Palette::BUTTER, Corners::BUTTON);
    ui::Text(needs, {.Name = "ToolsHeading", .Text = ui::Key("menu.exercise.tools"), .Style = Styles::HEADING});
    auto& tools = ReadingText(needs.Object, "Tools");
    auto& description = ReadingText(reading.Content, "Description");

    auto big = BuildBigPhoto(menu.Canvas);

    auto& controller = screen.Object.AddComponent<ExerciseScreenController>();
    controller.Title = &screen.Title;
    controller.Description = &description;
    controller.Tools = &tools;
    controller.SmallPic = &smallPic;
    controller.MorePics = &morePics.Button;
    controller.BigPhotoHolder = &big.Holder;
    controller.NextPhoto = &big.Next;
    controller.PrevPhoto = &big.Prev;
    if (!ExerciseScreenController::Instance) ExerciseScreenController::Instance = &controller;

    auto& state = menu.AddState<ExerciseBigState>();
    state.White = &menu.White;
    state.Canvas = &screen.Object;
    state.Home = &screen.Home;
    state.Back = screen.Back;
    state.BigPhotoCanvas = &big.Object;
    state.MorePics = &morePics.Button;
    state.CloseMorePics = &big.Close;
}
