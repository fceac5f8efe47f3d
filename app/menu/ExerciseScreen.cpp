#include "app/menu/DetailLook.h"
#include "app/menu/DetailScreensBuild.h"
#include "app/scenes/ModalParts.h"
#include "engine/ui/Layout.h"

using engine::Anchor;
namespace ui = engine::ui;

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
    // The backdrop takes the touches meant for the screen below.
    auto modal = ModalCard(menu, "BigPhotoCanvas", {1360, 900});
    auto& root = modal.Object;
    auto holder = DetailLook::Picture(modal.Card, "BigPhotoHolder", 24);
    auto prev = MenuChrome::RoundButton(root, {.Name = "PrevPhoto", .Icon = "icon_prev.png", .Color = Palette::GREEN,
                                               .At = ui::Place(Anchor::Left, {60, 0}, {180, 180})});
    auto next = MenuChrome::RoundButton(root, {.Name = "NextPhoto", .Icon = "icon_next.png", .Color = Palette::GREEN,
                                               .At = ui::Place(Anchor::Right, {-60, 0}, {180, 180})});
    auto close = MenuChrome::RoundButton(root, {.Name = "CloseMorePics", .Icon = "icon_close.png", .Color = Palette::BERRY,
                                                .At = ui::Place(Anchor::TopRight, {-40, -40}, {150, 150})});
    return {root, holder.Image, next.Button, prev.Button, close.Button};
}

}  // namespace

// The exercise's picture on the left with the button for its photos under it; what it needs
// and how it goes on a white card beside it, scrolling when it is long.
ExerciseScreenParts BuildExerciseScreen(engine::GameObject& menu) {
    auto screen = MenuChrome::SubScreen(menu, "ExerciseCanvas", "", true);

    auto frame = DetailLook::Card(screen.Body, "PictureFrame", Palette::BUTTER, ui::Place(Anchor::Left, {0, 106}, {720, 620}));
    auto smallPic = DetailLook::Picture(frame, "SmallPic", 28);
    auto morePics = DetailLook::LabelledButton(screen.Body, "MorePics", "icon_photos.png", ui::Key("menu.exercise.photos"),
                                               Palette::GREEN, ui::Place(Anchor::Left, {0, -323}, {720, 170}));

    auto card = DetailLook::Card(screen.Body, "Info", Palette::WHITE, ui::Stretch(768, 18, 0, 26));
    auto reading = DetailLook::Reading(card, "Reading", ui::Stretch(56, 44, 40, 44), 36);
    // What the exercise needs, on a warm ground of its own at the top.
    auto needs = ui::Rect(reading.Content, {.Name = "ToolsBox",
                                            .Layout = ui::Column{.Spacing = 8, .Padding = {32, 32, 24, 28}}});
    needs.Object.AddComponent<engine::Image>().SetRounded(Palette::BUTTER, Corners::BUTTON);
    ui::Text(needs, {.Name = "ToolsHeading", .Text = ui::Key("menu.exercise.tools"), .Style = Styles::HEADING});
    auto& tools = DetailLook::ReadingText(needs.Object, "Tools");
    auto& description = DetailLook::ReadingText(reading.Content, "Description");

    auto big = BuildBigPhoto(menu);

    auto& controller = screen.Object.AddComponent<ExerciseScreenController>();
    controller.Title = &screen.Title;
    controller.Description = &description;
    controller.Tools = &tools;
    controller.SmallPic = &smallPic.Image;
    controller.MorePics = &morePics.Button;
    controller.BigPhotoHolder = &big.Holder;
    controller.NextPhoto = &big.Next;
    controller.PrevPhoto = &big.Prev;
    if (!ExerciseScreenController::Instance) ExerciseScreenController::Instance = &controller;
    return {screen.Object, screen.Home, *screen.Back, morePics.Button, big.Object, big.Close, controller};
}
