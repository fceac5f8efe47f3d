#include "app/games/GameStage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/gfx/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"

using engine::GameObject;
using engine::Vec2;

namespace GameScene {

namespace {

// The camera's zoom stops within a tenth of its target, from above: a close view ends that much
// bigger than planned, and must stay on the background all the same.
constexpr float ZOOM_SLACK = 0.1f;
// Room kept in a close view: of an animal's square picture, the part its drawing takes across;
// between it and its panel; and at the screen's sides.
constexpr float ANIMAL_WIDTH = 0.8f;
constexpr float PANEL_GAP = 0.3f;
constexpr float SIDE_ROOM = 0.35f;
// A close view's bottom edge, a little below the animal's feet, and the height of its panel's
// middle (beside the animal's upper body, clear of the corner buttons above).
constexpr float CLOSE_BOTTOM = FLOOR_Y - 1.1f;
constexpr float PANEL_Y = FLOOR_Y + 2.3f;

float NeededAcross(const AnimalRow& animal) { return animal.Height * ANIMAL_WIDTH + PANEL_GAP + PANEL_WORLD.x + 2 * SIDE_ROOM; }

}  // namespace

Framing FrameFor(const GameTable& table, float aspect, float closeSize) {
    aspect = std::max(aspect, 0.1f);
    Framing out;
    // As wide as on 16:9 on a narrower screen, and so taller; as high on a wider one (whose sides
    // the background covers to 21:9 and beyond; past 2.4:1 the room's colour shows at the sides).
    out.Start = {{0, 0}, std::max(START_SIZE, START_HALF_WIDTH / aspect)};

    // One size for every animal of the game, so that each close view looks alike: wide enough for
    // the widest of them and its panel.
    float across = 0;
    for (const auto& animal : table.Animals) across = std::max(across, NeededAcross(animal));
    out.CloseSize = std::max(closeSize, across / (2 * aspect));

    const float half = out.CloseSize * aspect;
    const float reach = std::max(0.0f, BACKGROUND_SIZE.x / 2 - (out.CloseSize + ZOOM_SLACK) * aspect);
    const float midY = CLOSE_BOTTOM + out.CloseSize;
    for (const auto& animal : table.Animals) {
        // The panel goes to the side with more of the room. The room left over goes mostly to the
        // view's two sides, a little to the gap: on a wide screen the animal and its panel stay
        // together in the middle.
        const float side = animal.X < 0 ? 1.0f : -1.0f;
        const float body = animal.Height * ANIMAL_WIDTH;
        const float spare = std::max(0.0f, 2 * half - (body + PANEL_GAP + PANEL_WORLD.x));
        const float outside = spare * 0.4f, between = PANEL_GAP + spare * 0.2f;
        const float nearEdge = animal.X - side * (body / 2 + outside);
        const float midX = std::clamp(nearEdge + side * half, -reach, reach);
        float panelX = animal.X + side * (body / 2 + between + PANEL_WORLD.x / 2);
        // Where the view had to stop at the background's end, the panel stays inside it.
        const float inside = std::max(0.0f, half - PANEL_WORLD.x / 2 - SIDE_ROOM / 2);
        panelX = std::clamp(panelX, midX - inside, midX + inside);
        out.Animals.push_back({{midX, midY}, {std::clamp(animal.X, -reach, reach), midY}, {panelX, PANEL_Y}});
    }
    return out;
}

// StageFit

void StageFit::Update() {
    const Vec2 screen = engine::Canvas::ScreenSize();
    if (std::abs(screen.x / screen.y - _aspect) > 1e-4f) Apply();
}

void StageFit::Apply() {
    const Vec2 screen = engine::Canvas::ScreenSize();
    const bool first = _aspect == 0;
    _aspect = screen.x / screen.y;
    const Framing framing = FrameFor(*Table, _aspect, DesignCloseSize);
    if (first && Camera) {
        // Before the game starts, which takes the camera's view as its start view.
        Camera->OrthographicSize = framing.Start.Size;
        Camera->gameObject().SetWorldPosition(framing.Start.Centre);
    }
    Game->SetStartView(framing.Start.Centre, framing.Start.Size);
    Game->CameraToAnimalSize = framing.CloseSize;
    const std::size_t count = std::min(framing.Animals.size(), Game->Animals.size());
    for (std::size_t i = 0; i < count; ++i) {
        AnimalController* animal = Game->Animals[i].Get();
        if (!animal) continue;
        const AnimalFrame& frame = framing.Animals[i];
        if (animal->CameraMidPosition) animal->CameraMidPosition->SetWorldPosition(frame.Mid);
        if (animal->CameraCenterPosition) animal->CameraCenterPosition->SetWorldPosition(frame.Centre);
        const bool choosing = Game->CurrentState() == InGameController::State::ChoosingMats && Game->CurrentAnimal() == animal;
        if (GameObject* panel = animal->MatCanvas.Get()) {
            // A hidden panel waits where it will come to; the open one goes there at once. One that
            // slides away after its last mat is left to go.
            if (choosing) engine::Tweens::Kill(*panel);
            if (choosing || !panel->ActiveSelf()) panel->SetWorldPosition(frame.Panel);
        }
        if (choosing && Camera) {
            Camera->OrthographicSize = framing.CloseSize;
            Camera->gameObject().SetWorldPosition(frame.Mid);
        }
    }
}

// IdleHints

void IdleHints::Update() {
    if (!Game || Game->IsFinished() || Game->CurrentState() != InGameController::State::Waiting) {
        _idle = 0;
        _next = FirstAfter;
        return;
    }
    _idle += engine::Time::DeltaTime();
    if (_idle < _next) return;
    _next += Every;
    StartTask(HopInTurn());
}

engine::Task<> IdleHints::HopInTurn() {
    // A copy: the list is the scene's, and the wait between hops may outlast a pick.
    const auto animals = Game->Animals;
    for (const auto& animal : animals) {
        if (!Game || Game->CurrentState() != InGameController::State::Waiting) co_return;
        if (!animal || animal->IsDone() || !animal->gameObject().ActiveInHierarchy()) continue;
        animal->Hint();
        co_await engine::Seconds(Stagger);
    }
}

// Finale

void Finale::Start() {
    Game->Finished.Add(*this, [this] {
        // Out of sight before the frame that shows the finish tip is drawn.
        if (Card) Card->transform.LocalPosition = {0, CardFrom};
        StartTask(Play());
    });
}

engine::Task<> Finale::Play() {
    _played = true;
    OpenTheChest();
    const auto animals = Game->Animals;
    for (const auto& animal : animals) {
        if (!animal) continue;
        animal->Brighten();
        animal->Cheer();
    }
    co_await engine::Seconds(CardAfter);
    if (Card) engine::Tweens::MoveLocal(*Card, {0, 0}, 0.7f).SetEase(engine::Ease::OutBack);
}

void Finale::OpenTheChest() {
    // A game whose room has no chest has nothing to open.
    if (!Chest) return;
    GameObject& chest = *Chest;
    if (auto* sprite = chest.GetComponent<engine::SpriteRenderer>(); sprite && OpenChest) sprite->Sprite = OpenChest;
    engine::Tweens::Kill(chest);
    engine::Tweens::Value(chest, 0, 1, 0.6f, [&chest](float t) {
        // Up as the lid flies open, and settling back with a little give.
        const float k = std::sin(t * std::numbers::pi_v<float>) * (1 - 0.5f * t);
        chest.transform.LocalScale = {1 - 0.06f * k, 1 + 0.14f * k};
    }).SetEase(engine::Ease::Linear);
    if (!Star || !chest.Parent()) return;
    // Stars fly up out of it and fade.
    const Vec2 mouth = chest.WorldPosition() + Vec2{0, 2.6f};
    constexpr int STARS = 7;
    for (int i = 0; i < STARS; ++i) {
        const float a = std::numbers::pi_v<float> * (0.15f + 0.7f * float(i) / float(STARS - 1));
        auto& star = GameObject::Create("Sparkle", chest.Parent());
        star.SetWorldPosition(mouth);
        star.transform.Depth = chest.transform.Depth + 0.5f;
        star.transform.LocalScale = {0.3f, 0.3f};
        auto& sprite = star.AddComponent<engine::SpriteRenderer>();
        sprite.Sprite = Star;
        sprite.RaycastTarget = false;
        const float reach = 2.2f + 0.5f * float(i % 2);
        engine::Tweens::Move(star, mouth + Vec2{std::cos(a) * reach * 1.3f, std::sin(a) * reach}, 1.1f);
        engine::Tweens::ScaleLocal(star, {1, 1}, 0.5f).SetEase(engine::Ease::OutBack);
        auto* renderer = &sprite;
        engine::Tweens::Value(star, 1, 0, 1.6f, [renderer](float alpha) {
            renderer->Color.a = std::clamp(alpha * 2.5f, 0.0f, 1.0f);
        }).SetEase(engine::Ease::InQuad).OnComplete(*this, [s = engine::Ref<GameObject>(&star)] {
            if (s) GameObject::Destroy(*s);
        });
    }
}

}  // namespace GameScene
