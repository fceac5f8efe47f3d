/*
 * Builds and registers the game scenes from constant tables. A loading pass hands out jobs that
 * decode pictures and sounds into a store behind a mutex; the build then takes files out of that
 * store, reads from disk what is not there, and empties the rest at its end. The build creates the
 * camera, the room, the animals with their panels and tips, and the screen cards, and ties them to
 * one controller by pointers. A table has to outlive its scene, and its last animal is treated as
 * the bear.
 */
#include "app/games/GameSceneParts.h"
#include "app/look/Art.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "app/core/AppSettings.h"
#include "app/games/AnimalController.h"
#include "app/games/GameStage.h"
#include "app/games/MatController.h"
#include "app/look/Shapes.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"
#include "engine/object/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Build.h"

namespace ui = engine::ui;
using engine::Anchor;
using engine::GameObject;
using engine::Log;
using engine::Vec2;

namespace GameScene {

namespace {

// How much of the world a unit of the game's boards is: the mat panel and the small tips near an
// animal, the start tip over the whole start view.
constexpr float BUBBLE_UNIT = 0.0072f;
// In board units: 520 by 320 at 0.0072 comes to about 3.74 by 2.30 world units.
constexpr Vec2 BUBBLE_SIZE{520, 320};
constexpr float START_TIP_UNIT = 0.008f;
// At 0.008 this is 18.4 by 10.4 world units.
constexpr Vec2 START_TIP_SIZE{2300, 1300};
// Board units as well. A row of five tiles takes 5 * 170 + 4 * 40 = 1010, which has to fit the
// width of PANEL_SIZE.
constexpr float MAT_TILE = 170, MAT_GAP = 40;
// The size of a picked mat by its animal's feet.
constexpr float MAT_ON_FLOOR = 1.0f;
// The star over a done animal, beside the top of its head.
constexpr float DONE_STAR = 0.75f;

// Pictures and sounds decoded ahead of the scene's build, by file.
struct Decoded {
    // Guards both maps: the preload jobs fill them and the build takes from them.
    std::mutex Lock;
    // Keyed by the path below assets/art/games, such as "mats/wave.png". The jobs and the build
    // must spell a file the same way, or the decoded picture is not found and the file is read a
    // second time.
    std::map<std::string, std::shared_ptr<engine::Texture>> Pictures;
    // Keyed by the path below assets/sounds/games, such as "en/mat_wave.ogg".
    std::map<std::string, std::shared_ptr<engine::AudioClip>> Sounds;
};
// One store for all the scenes, created at the first use. The language makes that first use safe
// when several threads arrive together, so the jobs need no set-up call before them.
Decoded& Ahead() {
    static Decoded decoded;
    return decoded;
}

std::filesystem::path SoundPath(const std::string& file) { return AssetsDir() / "sounds" / "games" / file; }

// A picture of assets/art/games, as wide as `width` world units (or as tall as `height`), standing
// on `pivot`; nothing when it is missing.
std::shared_ptr<engine::Sprite> Picture(const std::string& file, float width, float height, Vec2 pivot = {0.5f, 0.5f},
                                        int maxSize = ART_MAX_SIZE) {
    // Tries the store first and the file second. A decoded texture is handed out once: its entry
    // is erased, so a later request for the same file, such as the star of the next animal, goes
    // through ArtSprite.
    std::shared_ptr<engine::Sprite> sprite;
    {
        // Held only for the lookup. The inner block ends before ArtSprite, so a slow read from
        // disk keeps nobody waiting for the store.
        std::lock_guard lock(Ahead().Lock);
        if (auto it = Ahead().Pictures.find(file); it != Ahead().Pictures.end()) {
            if (it->second) sprite = engine::Sprite::Create(it->second);
            Ahead().Pictures.erase(it);
        }
    }
    // The size limit counts only here; a texture from the store was already limited by its preload
    // job.
    if (!sprite) sprite = ArtSprite("games/" + file, maxSize);
    if (!sprite) return nullptr;
    sprite->Pivot = pivot;
    // The scale comes from the picture's own pixels: one 720 pixels wide that should cover 3.6
    // units gets 200 pixels per unit. A positive width wins over the height, so callers that want
    // the height pass 0 as the width. The other side follows the picture's proportions, and the
    // checks on the rectangle keep an empty picture from giving a scale of zero.
    if (width > 0 && sprite->Rect.w > 0) sprite->PixelsPerUnit = sprite->Rect.w / width;
    else if (height > 0 && sprite->Rect.h > 0) sprite->PixelsPerUnit = sprite->Rect.h / height;
    return sprite;
}

// For a board's picture (UI): as it is drawn by the canvas.
std::shared_ptr<engine::Sprite> BoardPicture(const std::string& file) {
    // Takes from the store like Picture, but leaves pivot and scale alone, because on a board the
    // placement decides the size.
    std::shared_ptr<engine::Sprite> sprite;
    {
        std::lock_guard lock(Ahead().Lock);
        if (auto it = Ahead().Pictures.find(file); it != Ahead().Pictures.end()) {
            if (it->second) sprite = engine::Sprite::Create(it->second);
            Ahead().Pictures.erase(it);
        }
    }
    return sprite ? sprite : ArtSprite("games/" + file);
}

// A null sprite is accepted: the object is made all the same, so callers can keep a pointer to it
// and switch it on and off even when its picture is missing.
GameObject& SpriteObject(const std::string& name, GameObject& parent, std::shared_ptr<engine::Sprite> sprite, Vec2 at,
                         float depth) {
    auto& object = GameObject::Create(name, &parent);
    object.transform.LocalPosition = at;
    object.transform.Depth = depth;
    object.AddComponent<engine::SpriteRenderer>().Sprite = std::move(sprite);
    return object;
}

GameObject& WorldBoard(const std::string& name, GameObject& parent, Vec2 worldAt, Vec2 size, float unit) {
    auto& object = GameObject::Create(name, &parent);
    // Set as a world position after the parent is known. The boards hang under animals that stand
    // away from the middle, and a local position would add the animal's place a second time.
    object.SetWorldPosition(worldAt);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.Space = engine::CanvasSpace::World;
    canvas.ReferenceResolution = size;
    canvas.WorldUnitsPerUnit = unit;
    return object;
}

// A white card with a soft shadow, sliced from the panel picture (which has its own shadow) or
// drawn rounded without it.
Look::PanelParts Card(ui::Parent parent, const std::string& name, ui::Placement at, const std::shared_ptr<engine::Sprite>& panel) {
    return Look::Panel(parent, {.Name = name, .Face = panel, .At = at});
}

std::shared_ptr<engine::Sprite> PanelSprite() {
    // Loaded once per build and shared by the cards, so the border is set in one place. The border
    // keeps the 64 pixels at each edge unstretched, whatever size a card has. Null when the
    // picture is missing, and the cards are then drawn without it.
    auto sprite = BoardPicture("ui/panel.png");
    if (sprite) sprite->Border = {64, 64, 64, 64};
    return sprite;
}

// Turns a table's motion into a clip. The two clips written out by hand begin and end in the plain
// pose, so a repeat has no visible jump at the seam. A new motion needs a case here, or it falls
// through to the plain jump at the end.
engine::AnimationClip ExerciseClip(Motion motion) {
    using engine::AnimationClip;
    using engine::Ease;
    using engine::Keyframe;
    using engine::Pose;
    switch (motion) {
        case Motion::Jump: return AnimationClip::Jump(0.8f, 0.7f);
        case Motion::Hop: return AnimationClip::Jump(0.35f, 0.4f);
        case Motion::Squat: return AnimationClip::Squat(0.35f, 1.0f);
        case Motion::Stretch: return AnimationClip::Stretch(0.18f, 1.4f);
        case Motion::Reach: return AnimationClip::Stretch(0.28f, 1.0f);
        case Motion::FrogJump:
            // Down low first, then up.
            return AnimationClip("frog_jump", {
                                                  Keyframe{0.0f, Pose{}},
                                                  Keyframe{0.3f, Pose{{0, 0}, 0, {1.15f, 0.75f}}, Ease::OutQuad},
                                                  Keyframe{0.65f, Pose{{0, 0.9f}, 0, {0.92f, 1.1f}}, Ease::OutQuad},
                                                  Keyframe{0.95f, Pose{{0, 0}, 0, {1.1f, 0.9f}}, Ease::InQuad},
                                                  Keyframe{1.15f, Pose{}},
                                              });
        case Motion::Waddle:
            // Leans to one side by 0.25 with a turn of 9 degrees, comes back to the middle at 0.6
            // s, then does the same mirrored, ending at 1.2 s. The small lift of 0.08 goes with
            // each lean.
            return AnimationClip("duck_waddle", {
                                                    Keyframe{0.0f, Pose{}},
                                                    Keyframe{0.3f, Pose{{-0.25f, 0.08f}, 9, {1, 1}}, Ease::OutQuad},
                                                    Keyframe{0.6f, Pose{}, Ease::InQuad},
                                                    Keyframe{0.9f, Pose{{0.25f, 0.08f}, -9, {1, 1}}, Ease::OutQuad},
                                                    Keyframe{1.2f, Pose{}, Ease::InQuad},
                                                });
    }
    return AnimationClip::Jump();
}

// The start view as an animal of its own: the start tip's close takes the camera "to its centre",
// which is where the camera already is.
AnimalController& StartView(GameObject& world) {
    // It stays at the middle of the world and is not added to the controller's animals. Both
    // camera positions point to the object itself, so CloseBigTip can be given this view like a
    // real animal.
    auto& object = GameObject::Create("StartView", &world);
    auto& view = object.AddComponent<AnimalController>();
    view.Name = "StartView";
    view.CameraCenterPosition = &object;
    view.CameraMidPosition = &object;
    return view;
}

// Fills an animal's panel with a row of tiles, each with its tap area, name, right-or-wrong mark,
// spoken names and a template for the copy that lies on the floor. The panel is reached through
// animal.MatCanvas and stays hidden after the build. Positions inside it are in board units, while
// panelAt is a world position.
void BuildMatPanel(GameObject& animalRoot, AnimalController& animal, const AnimalRow& table, Vec2 panelAt,
                   const std::shared_ptr<engine::Sprite>& panel) {
    auto& board = WorldBoard("MatCanvas", animalRoot, panelAt, PANEL_SIZE, PANEL_UNIT);
    animal.MatCanvas = &board;
    Card(board, "Card", ui::Stretch(), panel);
    ui::Text(board, {.Name = "Title", .Text = ui::Key("game.choose." + table.Id), .At = ui::StretchTop(96, 22, 40, 40),
                     .Style = Styles::HEADING.WithAlign(engine::TextAnchor::MiddleCenter).WithBestFit().WithMinSize(30)});
    const auto mats = PanelMats(table);
    // Centres the row whatever the number of mats. With five tiles the total is 1010, so the first
    // centre is at -505 + 85 = -420 and the others follow at -210, 0, 210 and 420.
    const float total = float(mats.size()) * MAT_TILE + float(mats.size() - 1) * MAT_GAP;
    float x = -total / 2 + MAT_TILE / 2;
    for (const auto& id : mats) {
        const auto kind = std::find_if(MatKinds().begin(), MatKinds().end(), [&](const MatKind& k) { return k.Id == id; });
        // The kind's colour stands in wherever the picture is missing, on the tile and on the
        // floor. A picture that was found is tinted white instead, which leaves its own colours as
        // they are.
        const engine::Color color = kind != MatKinds().end() ? kind->Color : Palette::MIST;
        auto sprite = BoardPicture("mats/" + id + ".png");
        auto tile = ui::Image(board, {.Name = id, .Sprite = sprite, .Color = sprite ? Palette::WHITE : color,
                                      .Radius = sprite ? 0 : Corners::CARD, .PreserveAspect = sprite != nullptr,
                                      .At = ui::Place(Anchor::Top, {x, -128}, {MAT_TILE, MAT_TILE})});
        if (sprite) tile.Image.Type = engine::ImageType::Simple;
        // It answers as the finger lands, also on a panel that is still sliding in.
        auto& tap = tile.Object.AddComponent<TapButton>();
        ui::Text(board, {.Name = id + "Name", .Text = ui::Key("game.mat." + id),
                         .At = ui::Place(Anchor::Top, {x, -306}, {MAT_TILE + MAT_GAP, 96}),
                         .Style = Styles::BAR_LABEL.WithSize(32).WithBestFit().WithMinSize(22)});
        auto& mat = tile.Object.AddComponent<MatController>();
        mat.Button = &tap;
        mat.Name = id;
        // Only the table decides this. The tile's place in the row tells nothing, since right and
        // wrong mats are mixed in the order of MatKinds.
        mat.IsRight = std::find(table.RightMats.begin(), table.RightMats.end(), id) != table.RightMats.end();
        mat.Disabled = {0.6f, 0.62f, 0.68f, 0.45f};
        auto& local = tile.Object.AddComponent<MatLocalController>();
        // A recording that cannot be loaded leaves a null clip under its language; Sound has
        // logged it by then.
        local._sounds = {{engine::SystemLanguage::English, Sound("en/mat_" + id + ".ogg")},
                         {engine::SystemLanguage::Russian, Sound("ru/mat_" + id + ".ogg")}};
        // Made once per tile and shared by the copies the template creates. It is a separate
        // sprite from the tile's, because this one needs a scale in world units.
        auto floorPicture = Picture("mats/" + id + ".png", MAT_ON_FLOOR, 0);
        // Runs later, when this function and its loop are long over. The picture and the colour
        // are therefore captured by value; a reference to the loop's colour would dangle.
        mat.ItemTemplate = engine::Template("Mat", [floorPicture, color](GameObject& parent) -> GameObject& {
            auto& copy = GameObject::Create("Mat", &parent);
            // Between the shadows of the animals before the bear, which start at 1.8, and their
            // bodies, which start at 2.0: a mat covers the shadow but not the feet.
            copy.transform.Depth = 1.9f;
            auto& sr = copy.AddComponent<engine::SpriteRenderer>();
            if (floorPicture) {
                sr.Sprite = floorPicture;
            } else {
                // A round tile of the mat's colour while its picture is missing.
                sr.Sprite = engine::Sprite::Circle(50);
                sr.Color = color;
            }
            return copy;
        });
        x += MAT_TILE + MAT_GAP;
    }
    board.SetActive(false);
}

// Builds one animal with all that belongs to it and hands back its controller. The root stands on
// the floor at the animal's X, and its parts are placed from there, mostly as shares of the
// height, so a new height in the table moves the touch area, star and bubble along with it.
AnimalController& BuildAnimal(GameObject& world, const AnimalRow& table, float depth,
                              const std::shared_ptr<engine::Sprite>& panel, const std::shared_ptr<engine::Sprite>& bubble) {
    auto& root = GameObject::Create(table.Name, &world);
    root.transform.LocalPosition = {table.X, FLOOR_Y};
    auto& area = root.AddComponent<engine::TouchArea>();
    // For a height of 2.4 the area is 1.73 wide and 2.28 tall. With its centre lifted by 1.15 it
    // begins just above the floor.
    area.Size = {table.Height * 0.72f, table.Height * 0.95f};
    area.Offset = {0, table.Height * 0.48f};

    // A soft shadow on the floor, which no touch stops at.
    auto& shadow = SpriteObject("Shadow", root, engine::Sprite::Circle(64), {0, 0.04f}, depth - 0.2f);
    // The width grows with the animal's height, while the thickness is the same for every animal.
    shadow.transform.LocalScale = {table.Height * 0.62f / 1.28f, 0.34f / 1.28f};
    auto& shadowSprite = *shadow.GetComponent<engine::SpriteRenderer>();
    shadowSprite.Color = Palette::SHADOW;
    shadowSprite.RaycastTarget = false;

    // The pivot at the bottom middle puts the feet on the root's position, so the squash and
    // stretch of the motions keep them on the floor.
    auto& body = SpriteObject("Body", root, Picture("animals/" + table.Id + ".png", 0, table.Height, {0.5f, 0}), {0, 0}, depth);
    AddMotions(body, table.Trigger, table.Exercise);

    auto& animal = root.AddComponent<AnimalController>();
    animal.Name = table.Name;
    // Has to be the trigger that AddMotions registered on the body; with another name the exercise
    // would not start.
    animal.AnimationName = table.Trigger;
    animal.ExerciseTime = table.ExerciseTime;
    animal.SayChoose_en = Sound("en/" + table.Id + "_choose.ogg");
    animal.SayChoose_ru = Sound("ru/" + table.Id + "_choose.ogg");
    animal.SayBefore_en = Sound("en/" + table.Id + "_before.ogg");
    animal.SayBefore_ru = Sound("ru/" + table.Id + "_before.ogg");
    animal.SayAfter_en = Sound("en/" + table.Id + "_after.ogg");
    animal.SayAfter_ru = Sound("ru/" + table.Id + "_after.ogg");

    // Where the camera looks at it and where its panel comes to: placed for the screen's shape
    // by the scene's StageFit.
    auto& mid = GameObject::Create("CameraMid", &root);
    animal.CameraMidPosition = &mid;
    auto& centre = GameObject::Create("CameraCenter", &root);
    animal.CameraCenterPosition = &centre;

    // The picked mats lie by its feet, a little turned, like a path of tiles.
    const struct {
        // Offsets from the animal's feet, left to right. The turns of 352 and 8 degrees mirror
        // each other, 352 being the same as -8.
        float dx, dy, degrees;
    } spots[] = {{-1.08f, -0.12f, 352}, {0.0f, -0.3f, 0}, {1.08f, -0.12f, 8}};
    for (int i = 0; i < 3; ++i) {
        auto& spot = GameObject::Create("MatsPosition" + std::to_string(i + 1), &root);
        spot.transform.LocalPosition = {spots[i].dx, spots[i].dy};
        spot.transform.LocalRotation = spots[i].degrees;
        // The order counts: index 0 is the left spot. There are three, one for each right mat that
        // a row of the forest table lists.
        animal.MatsPositions.emplace_back(&spot);
    }

    BuildMatPanel(root, animal, table, {table.X, 0}, panel);

    // Its star, once it is done: at the top of its head, a little to the side.
    auto& done = SpriteObject("Done", root, Picture("ui/star.png", DONE_STAR, 0), {table.Height * 0.26f, table.Height * 0.93f},
                              depth + 0.3f);
    done.SetActive(false);
    animal.DoneMark = &done;

    // The small tip: a speech bubble over its head, kept inside the start view.
    const float bubbleHalf = BUBBLE_SIZE.x * BUBBLE_UNIT / 2;
    // Only the right edge needs the limit, because the bubble is shifted to the right. Half its
    // width is 1.872, so its centre may reach 6.928. The forest's bear would ask for 6.9 + 1.53 =
    // 8.43 and is held at 6.928, while its duck keeps 2.3 + 1.17 = 3.47.
    const Vec2 bubbleAt{std::min(table.X + table.Height * 0.45f, 8.8f - bubbleHalf), FLOOR_Y + table.Height + 0.75f};
    auto& tip = WorldBoard("SmallTip", root, bubbleAt, BUBBLE_SIZE, BUBBLE_UNIT);
    auto bubbleFace = ui::Image(tip, {.Name = "Bubble", .Sprite = bubble, .Color = Palette::WHITE,
                                      .Radius = bubble ? 0 : Corners::PANEL, .RaycastTarget = false, .At = ui::Stretch()});
    (void)bubbleFace;
    ui::Text(tip, {.Name = "Text", .Text = ui::Key("game.tip." + table.Id), .At = ui::Stretch(44, 34, 44, 96),
                   .Style = Styles::HEADING.WithSize(46).WithAlign(engine::TextAnchor::MiddleCenter).WithBestFit().WithMinSize(28)});
    tip.SetActive(false);
    animal.SmallTip = &tip;
    return animal;
}

// Builds the welcome card, hidden at first, and leaves it in controller.StartTip. Its two buttons
// run the same closing steps, and view is what the controller receives when the tip is closed.
void BuildStartTip(GameObject& world, InGameController& controller, AnimalController& view, const GameTable& table,
                   const std::shared_ptr<engine::Sprite>& panel) {
    // The veil below is sized in board units: 2 / 0.008 = 250 per world unit of the background,
    // which makes it twice the background in both directions.
    auto& board = WorldBoard("StartTip", world, {0, 0}, START_TIP_SIZE, START_TIP_UNIT);
    // A veil over the whole start view, whatever the screen's shape (it reaches past the room):
    // the tip is read and closed before the animals are picked.
    auto veil = ui::Image(board, {.Name = "Veil", .Color = Palette::VEIL,
                                  .At = ui::Place(Anchor::Center, {0, 0}, BACKGROUND_SIZE * (2 / START_TIP_UNIT))});
    auto card = Card(board, "Card", ui::Place(Anchor::Center, {0, 0}, {1340, 760}), panel);
    ui::Text(card.Object, {.Name = "Title", .Text = ui::Key("game.title." + table.Scene), .At = ui::StretchTop(110, 40, 190, 190),
                           .Style = Styles::BIG_WORDS.WithColor(Palette::ORANGE)});
    // The animals that wait, in a row.
    float x = -330;
    // The row starts at -330 and moves by 330, so three animals before the bear land at -330, 0
    // and 330. Another number of animals would need another start to stay centred. The step is
    // taken even when a picture is missing, so the others keep their places.
    for (const auto& animal : table.Animals) {
        if (&animal == &table.Animals.back()) break;  // the bear stays a surprise
        if (auto picture = BoardPicture("animals/" + animal.Id + ".png"))
            ui::Image(card.Object, {.Name = animal.Id, .Sprite = picture, .PreserveAspect = true, .RaycastTarget = false,
                                    .At = ui::Place(Anchor::Center, {x, 110}, {220, 220})});
        x += 330;
    }
    ui::Text(card.Object, {.Name = "Text", .Text = ui::Key("game.startTip"), .At = ui::Place(Anchor::Center, {0, -90}, {1180, 140}),
                           .Style = Styles::READING.WithAlign(engine::TextAnchor::MiddleCenter).WithSize(48)});
    auto go = Look::PillButton(card.Object, {.Name = "Go", .Icon = "play", .Color = Palette::GREEN, .Label = ui::Key("game.letsGo"),
                                             .Style = Styles::BIG_BUTTON, .Anchor = Anchor::Bottom, .Position = {0, 50},
                                             .Size = {560, 150}});
    auto close = Look::RoundButton(card.Object, {.Name = "Close", .Icon = "close", .Color = Palette::BERRY,
                                                 .Anchor = Anchor::TopRight, .Position = {-30, -30}});
    // Once closed it lets touches through at once, and its veil lifts, while the card still
    // slides away.
    auto& group = board.AddComponent<engine::CanvasGroup>();
    // Holds weak references and tests each before use, because a click can arrive when one of the
    // objects is already gone. The function is copied into both buttons, so it must not refer to
    // this function's locals.
    const auto closeTip = [c = engine::Ref<InGameController>(&controller), v = engine::Ref<AnimalController>(&view),
                           g = engine::Ref<engine::CanvasGroup>(&group), veilImage = engine::Ref<engine::Image>(&veil.Image)] {
        if (g) g->BlocksRaycasts = false;
        if (veilImage) {
            engine::Image* image = veilImage.Get();
            const float alpha = image->Color.a;
            engine::Tweens::Value(image->gameObject(), alpha, 0, 0.4f, [image](float a) { image->Color.a = a; });
        }
        if (c && v) c->CloseBigTip(*v);
    };
    go.Button.OnClick.Add(controller, closeTip);
    close.Button.OnClick.Add(controller, closeTip);
    board.SetActive(false);
    controller.StartTip = &board;
}

// Carries what BuildScreen made over to Build, which gives it to the controller and the finale.
// The raw pointers own nothing and are meant for use during the build.
struct ScreenParts {
    GameObject* PauseCanvas;
    GameObject* PauseButton;
    std::shared_ptr<engine::Sprite> PauseSprite, PlaySprite;
    engine::Button* Home;
    engine::Button* Continue;
    engine::Button* PauseHome;
    engine::Button* FinishHome;
    GameObject* FinishTip;
    GameObject* FinishCard;
    GameObject* LoadingScreen;
    engine::Image* Progress;
};

// Makes the cards and buttons fixed to the screen, apart from the boards that live in the world.
// It attaches no actions: the click handlers need the controller, and Build adds them.
ScreenParts BuildScreen(const std::shared_ptr<engine::Sprite>& panel) {
    ScreenParts parts{};
    auto& canvas = Look::AppCanvas("GameUI");

    auto finish = ui::Rect(canvas, {.Name = "FinishTip", .At = ui::Stretch()});
    {
        // At the top, between the corner buttons, so that the room below it (the chest opening)
        // stays in sight on every screen.
        auto card = Card(finish, "Card", ui::Place(Anchor::Top, {0, -24}, {1180, 520}), panel);
        // Fetched once for the three images. When it is missing, they become round tangerine spots
        // of the same sizes.
        auto star = BoardPicture("ui/star.png");
        // The middle star is larger and a little higher than its neighbours.
        const struct {
            float x, y, size;
        } stars[] = {{-160, 165, 110}, {0, 178, 140}, {160, 165, 110}};
        for (int i = 0; i < 3; ++i)
            ui::Image(card.Object, {.Name = "Star" + std::to_string(i + 1), .Sprite = star, .Color = star ? Palette::WHITE : Palette::TANGERINE,
                                    .Radius = star ? 0 : 1000, .PreserveAspect = true, .RaycastTarget = false,
                                    .At = ui::Place(Anchor::Center, {stars[i].x, stars[i].y}, {stars[i].size, stars[i].size})});
        ui::Text(card.Object, {.Name = "Text", .Text = ui::Key("game.finish"), .At = ui::Place(Anchor::Center, {0, 10}, {1080, 160}),
                               .Style = Styles::BIG_WORDS.WithSize(64)});
        // The address stays valid after this statement although the button's parts are returned by
        // value, because Button is a reference to the component and not a piece of the temporary.
        parts.FinishHome = &Look::PillButton(card.Object, {.Name = "FinishHome", .Icon = "home", .Color = Palette::TANGERINE,
                                                           .Label = ui::Key("game.home"), .Style = Styles::BIG_BUTTON,
                                                           .Anchor = Anchor::Bottom, .Position = {0, 36}, .Size = {560, 140}})
                               .Button;
        // Kept apart from FinishTip: the controller gets the whole layer, the finale only this
        // card.
        parts.FinishCard = &card.Object;
    }
    finish.Object.SetActive(false);
    parts.FinishTip = &finish.Object;

    auto pause = ui::Image(canvas, {.Name = "PauseCanvas", .Color = Palette::VEIL, .At = ui::Stretch()});
    {
        auto card = Card(pause, "Card", ui::Place(Anchor::Center, {0, 0}, {980, 660}), panel);
        ui::Text(card.Object, {.Name = "Title", .Text = ui::Key("game.paused"), .At = ui::StretchTop(140, 40, 60, 60),
                               .Style = Styles::BIG_WORDS});
        parts.Continue = &Look::PillButton(card.Object, {.Name = "Continue", .Icon = "play", .Color = Palette::GREEN,
                                                         .Label = ui::Key("game.continue"), .Style = Styles::BIG_BUTTON,
                                                         .Position = {0, 10}, .Size = {620, 150}})
                             .Button;
        parts.PauseHome = &Look::PillButton(card.Object, {.Name = "PauseHome", .Icon = "home", .Color = Palette::TANGERINE,
                                                          .Label = ui::Key("game.home"), .Style = Styles::BIG_BUTTON,
                                                          .Anchor = Anchor::Bottom, .Position = {0, 50}, .Size = {620, 150}})
                              .Button;
    }
    pause.Object.SetActive(false);
    parts.PauseCanvas = &pause.Object;

    // Home and pause sit where the menu's screens have Home, the same size.
    parts.Home = &Look::RoundButton(canvas, {.Name = "Home", .Icon = "home", .Color = Palette::TANGERINE, .Anchor = Anchor::TopLeft,
                                             .Position = {Look::MARGIN, -Look::BAR_TOP}})
                      .Button;
    auto pauseButton = Look::RoundButton(canvas, {.Name = "PauseButton", .Icon = "pause", .Color = Palette::BLUE,
                                                  .Anchor = Anchor::TopRight, .Position = {-Look::MARGIN, -Look::BAR_TOP}});
    parts.PauseButton = &pauseButton.Object;
    // The button's own picture is saved next to the play picture, so the controller has both to
    // choose from.
    parts.PauseSprite = pauseButton.Icon.Sprite;
    parts.PlaySprite = IconSprite("play");

    // Going home: the sky of the start screens, the hedgehog and a bar that fills as the menu loads.
    auto loading = Look::LoadingScreen(canvas, ui::Key("game.loading"));
    parts.LoadingScreen = &loading.Object;
    // The controller knows this image as progressLoading.
    parts.Progress = &loading.Fill;
    return parts;
}

}  // namespace

const std::vector<MatKind>& MatKinds() {
    // The order has two effects: it is the order of the tiles on a panel, and the first kinds that
    // are wrong for an animal are the ones offered to it. Each id is also part of file names and
    // text keys, so "wave" needs mats/wave.png, mat_wave.ogg in both languages and the text
    // game.mat.wave.
    static const std::vector<MatKind> kinds = {
        {"spiky", Palette::TEAL},       {"pebbles", Palette::MIST}, {"grass", Palette::GREEN},
        {"wave", Palette::BLUE},        {"mushroom", Palette::BERRY}, {"sunflower", Palette::YELLOW},
        {"ladybug", Palette::PINK},     {"cone", Palette::ORANGE},
    };
    return kinds;
}

// Picks all the right mats and the first two wrong ones, in the order of MatKinds. For the frog
// (wave, pebbles, grass) that gives spiky, pebbles, grass, wave, mushroom. An id in RightMats that
// MatKinds does not know is left out, so the ids have to match exactly. The result is the same at
// every call.
std::vector<std::string> PanelMats(const AnimalRow& animal) {
    std::vector<std::string> out;
    int wrong = 0;
    for (const auto& kind : MatKinds()) {
        const bool right = std::find(animal.RightMats.begin(), animal.RightMats.end(), kind.Id) != animal.RightMats.end();
        if (right) {
            out.push_back(kind.Id);
        } else if (wrong < 2) {
            out.push_back(kind.Id);
            ++wrong;
        }
    }
    return out;
}

// Gives out a clip decoded ahead or loads it now; null when neither works, so a missing recording
// does not stop the build. As with pictures, a decoded clip is handed out once, and the next
// animal that shows the same mat loads its name again.
std::shared_ptr<engine::AudioClip> Sound(const std::string& file) {
    {
        std::lock_guard lock(Ahead().Lock);
        if (auto it = Ahead().Sounds.find(file); it != Ahead().Sounds.end()) {
            auto clip = it->second;
            Ahead().Sounds.erase(it);
            if (clip) return clip;
        }
    }
    std::string error;
    auto clip = engine::AudioClip::LoadFile(SoundPath(file), error);
    if (!clip) {
        Log::Error("sound games/{0} is missing: {1}", file, error);
        return nullptr;
    }
    // The preload jobs name their clips in the same way, so a clip's name does not depend on which
    // way it came.
    clip->Name = file;
    return clip;
}

// Gives a body its states and the triggers that start them. The exercise's name comes from the
// table and serves as both state and trigger, so it must differ from the fixed names used here.
void AddMotions(GameObject& body, const std::string& trigger, Motion exercise) {
    auto& animator = body.AddComponent<engine::Animator>();
    animator.AddState("idle", engine::AnimationClip::Breathe(0.035f, 2.2f), true);
    animator.AddState(trigger, ExerciseClip(exercise), true);
    animator.AddState("nope", engine::AnimationClip::ShakeHead(10, 0.6f, 3));
    // Played by the animal itself, only while it stands idle: a hop of joy, and a small "pick me".
    animator.AddState(AnimalController::HAPPY, engine::AnimationClip::Jump(0.45f, 0.45f));
    animator.AddState(AnimalController::HINT, engine::AnimationClip::Jump(0.22f, 0.4f));
    // A trigger bears the name of the state it leads to, apart from "animal_stop", which leads
    // back to idle. The two hops have no trigger.
    animator.AddTransition(trigger, trigger);
    animator.AddTransition("nope", "nope");
    animator.AddTransition("animal_stop", "idle");
}

namespace {

// Names the pictures the build will ask for. A file forgotten here is still found, but is read
// during the build; one that nobody asks for is dropped at the end of the build. The forest table
// gives 5 + 4 animals + 8 mats = 17.
std::vector<std::string> ArtFiles(const GameTable& table) {
    std::vector<std::string> files = {table.Scene + "/background.png", table.Hideout.File, "ui/panel.png", "ui/bubble.png",
                                      "ui/star.png"};
    for (const auto& prop : table.Props) {
        files.push_back(prop.File);
        // Only a prop that can open has a second picture; an empty name would turn into a job that
        // reads the folder itself.
        if (!prop.OpenFile.empty()) files.push_back(prop.OpenFile);
    }
    for (const auto& animal : table.Animals) files.push_back("animals/" + animal.Id + ".png");
    for (const auto& kind : MatKinds()) files.push_back("mats/" + kind.Id + ".png");
    return files;
}

// Both languages are listed, since the build fills in the clips of both. With four animals each
// language has 5 + 12 + 8 = 25 files, and with the 4 shared ones that makes 54. The names have to
// agree with the ones passed to Sound.
std::vector<std::string> SoundFiles(const GameTable& table) {
    std::vector<std::string> files = {"music_" + table.Scene + ".ogg", "fanfare.ogg", "right_mat.ogg", "wrong_mat.ogg"};
    for (const char* lang : {"en/", "ru/"}) {
        for (const std::string& line : {"hello_" + table.Scene, std::string("repeat"), std::string("finish"),
                                       std::string("small_tip"), std::string("bear")})
            files.push_back(lang + line + ".ogg");
        for (const auto& animal : table.Animals)
            for (const char* what : {"_choose", "_before", "_after"}) files.push_back(lang + animal.Id + what + ".ogg");
        for (const auto& kind : MatKinds()) files.push_back(lang + std::string("mat_") + kind.Id + ".ogg");
    }
    return files;
}

}  // namespace

// Only makes the jobs; whoever receives them runs them. Each job handles one file, keeps its own
// copy of the name and touches nothing shared but the store, so they can run in any order or side
// by side.
std::vector<std::function<void()>> Preload(const GameTable& table) {
    std::vector<std::function<void()>> jobs;
    const std::string background = table.Scene + "/background.png";
    // The background covers the whole room and gets a larger limit than the other pictures. Build
    // passes the same limit for it, so its size is the same when the picture has to be read there.
    for (const auto& file : ArtFiles(table))
        jobs.push_back([file, largest = file == background ? BACKGROUND_PIXELS : ART_MAX_SIZE] {
            std::string error;
            auto texture = engine::Texture::LoadFromFile(AssetsDir() / "art" / "games" / file, largest, error);
            // A picture that fails here is read again by the build, which logs why.
            if (!texture) return;
            // Taken after the decoding, so the jobs wait for each other only while the map is
            // changed.
            std::lock_guard lock(Ahead().Lock);
            Ahead().Pictures[file] = std::move(texture);
        });
    for (const auto& file : SoundFiles(table))
        jobs.push_back([file] {
            std::string error;
            auto clip = engine::AudioClip::LoadFile(SoundPath(file), error);
            // Nothing is stored or logged on failure; Sound tries the file again and reports it.
            if (!clip) return;
            clip->Name = file;
            std::lock_guard lock(Ahead().Lock);
            Ahead().Sounds[file] = std::move(clip);
        });
    return jobs;
}

// Creates the scene's objects, then hands them to the controller and its helpers. The table is
// kept by pointer after this returns.
void Build(engine::Scene&, const GameTable& table) {
    auto& cameraObject = GameObject::Create("Main Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.OrthographicSize = START_SIZE;
    camera.BackgroundColor = table.Sky;

    auto& world = GameObject::Create("World");
    auto background = Picture(table.Scene + "/background.png", BACKGROUND_SIZE.x, 0, {0.5f, 0.5f}, BACKGROUND_PIXELS);
    SpriteObject("Background", world, background, {0, 0}, 0);
    // Both stay null for a table without a prop that opens, as in the forest, and the finale is
    // then given no chest.
    GameObject* opens = nullptr;
    std::shared_ptr<engine::Sprite> opened;
    for (const auto& prop : table.Props) {
        auto& object = SpriteObject(prop.Name, world, Picture(prop.File, prop.Size.x, 0, {0.5f, 0}), prop.Position, prop.Depth);
        // If several props had an open picture, the last one would be the chest.
        if (prop.OpenFile.empty()) continue;
        opens = &object;
        opened = Picture(prop.OpenFile, prop.Size.x, 0, {0.5f, 0});
    }

    // Only the width is used here; the height follows from the picture's proportions.
    auto& hideout = SpriteObject(table.Hideout.Name, world, Picture(table.Hideout.File, table.Hideout.Size.x, 0, {0.5f, 0}),
                                 table.Hideout.Position, table.Hideout.Depth);
    {
        // It rustles while the bear makes its way out.
        auto& rustle = hideout.AddComponent<engine::Animator>();
        rustle.AddState("rustle", engine::AnimationClip::ShakeHead(2.5f, 1.2f, 2), true);
    }
    hideout.SetActive(false);

    const auto panel = PanelSprite();
    const auto bubble = BoardPicture("ui/bubble.png");

    auto& controllerObject = GameObject::Create("GameController");
    auto& controller = controllerObject.AddComponent<InGameController>();

    for (std::size_t i = 0; i < table.Animals.size(); ++i) {
        // Being last in the table is what makes an animal the bear. The others get depths of 2.00,
        // 2.01, 2.02, so neighbours that overlap have a fixed order. In the forest the bear gets
        // 1.5 + 1.0 = 2.5.
        const bool isBear = i + 1 == table.Animals.size();
        // The bear stands in front of its hideout.
        auto& animal = BuildAnimal(world, table.Animals[i], isBear ? table.Hideout.Depth + 1.0f : 2.0f + 0.01f * float(i),
                                   panel, bubble);
        controller.Animals.emplace_back(&animal);
        // The bear is in the list of animals as well, so a loop over Animals meets it too.
        if (isBear) controller.Bear = &animal.gameObject();
    }
    controller.TreeAnimated = &hideout;

    auto& view = StartView(world);
    BuildStartTip(world, controller, view, table, panel);

    auto& music = GameObject::Create("Music");
    auto& musicSource = music.AddComponent<engine::AudioSource>();
    musicSource.Group = engine::SoundGroup::Music;
    musicSource.Loop = true;
    musicSource.PlayOnAwake = true;
    musicSource.Clip = Sound("music_" + table.Scene + ".ogg");
    controller.BackgroundMusic = &musicSource;
    // Sits on the controller's object and is separate from the music's source, so a spoken line
    // does not replace the music's clip.
    auto& voiceSource = controllerObject.AddComponent<engine::AudioSource>();
    voiceSource.Group = engine::SoundGroup::Voice;
    controller.Voice = &voiceSource;

    // Any of these clips may be null when its file is missing.
    controller.FaFa = Sound("fanfare.ogg");
    controller.RightMat = Sound("right_mat.ogg");
    controller.IncorrectMat = Sound("wrong_mat.ogg");
    controller.SmallAudioTip_en = Sound("en/small_tip.ogg");
    controller.SmallAudioTip_ru = Sound("ru/small_tip.ogg");
    controller.SayHello_en = Sound("en/hello_" + table.Scene + ".ogg");
    controller.SayHello_ru = Sound("ru/hello_" + table.Scene + ".ogg");
    controller.SayRepeat_en = Sound("en/repeat.ogg");
    controller.SayRepeat_ru = Sound("ru/repeat.ogg");
    controller.Finish_en = Sound("en/finish.ogg");
    controller.Finish_ru = Sound("ru/finish.ogg");
    controller.WeSawBear_en = Sound("en/bear.ogg");
    controller.WeSawBear_ru = Sound("ru/bear.ogg");

    const auto screen = BuildScreen(panel);
    controller.FinishTip = screen.FinishTip;
    controller.PauseCanvas = screen.PauseCanvas;
    controller.PauseButton = screen.PauseButton;
    controller.PauseSprite = screen.PauseSprite;
    controller.PlaySprite = screen.PlaySprite;
    controller.Home = screen.Home;
    controller.LoadingScreen = screen.LoadingScreen;
    controller.progressLoading = screen.Progress;
    // The pause card's buttons do what the corner buttons do.
    auto self = engine::Ref<InGameController>(&controller);
    screen.Continue->OnClick.Add(controller, [self] {
        if (self) self->PauseGame();
    });
    // Both buttons press the corner's Home, so leaving the game takes one path from wherever it is
    // asked for. Home is looked up at the click, not now.
    for (engine::Button* home : {screen.PauseHome, screen.FinishHome})
        home->OnClick.Add(controller, [self] {
            if (self && self->Home) self->Home->Press();
        });

    // Fitted to the screen now, before the game starts and takes the camera's view as its start.
    auto& fit = controllerObject.AddComponent<StageFit>();
    // Stored as a pointer, which is why the tables are static: a temporary table would be gone by
    // the time the component uses it.
    fit.Table = &table;
    fit.Game = &controller;
    fit.Camera = &camera;
    fit.DesignCloseSize = controller.CameraToAnimalSize;
    // Called once the fields above are set and the animals are in the controller's list.
    fit.Apply();
    controllerObject.AddComponent<IdleHints>().Game = &controller;
    auto& finale = controllerObject.AddComponent<Finale>();
    finale.Game = &controller;
    finale.Chest = opens;
    finale.OpenChest = opened;
    // A sprite of its own, 0.6 units wide, since the stars over the animals are scaled to 0.75.
    finale.Star = Picture("ui/star.png", 0.6f, 0);
    finale.Card = screen.FinishCard;

    // Whatever was left over from a scene that did not take its decoded files.
    std::lock_guard lock(Ahead().Lock);
    Ahead().Pictures.clear();
    Ahead().Sounds.clear();
}

// Has to run before a game scene is loaded by name. Preload and Build of a scene are given the
// same table, so the files decoded ahead are the ones the build looks for.
void Register() {
    for (const GameTable* table : {&TestGameTable(), &Game2Table()}) {
        engine::SceneDefinition definition;
        // Captures the pointer by value. The loop's variable is gone when the scene is built, but
        // the static table it points to is still there.
        definition.Build = [table](engine::Scene& scene) { Build(scene, *table); };
        definition.Preload = [table] { return Preload(*table); };
        engine::SceneManager::Register(table->Scene, std::move(definition));
    }
}

}  // namespace GameScene
