/*
 * Keeps the lists of enabled cameras, sprites and touch areas, and uses them to draw a frame and
 * to find what a finger touches. OnEnable and OnDisable keep the lists current. Draw hands one
 * sorted list of sprites to each camera in turn; a touch goes the other way, from the screen
 * through the main camera into the world, then through the candidates from the top down.
 * InDrawOrder and TouchCandidates must sort by the same rule, or a touch would reach something
 * other than what is seen on top.
 */
#include <algorithm>

#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/object/Touchable.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// Built on first use, so it exists however early a component registers. It stays in the order of
// enabling; the sorted lists are copies.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
std::vector<SpriteRenderer*>& Sprites() {
    static std::vector<SpriteRenderer*> sprites;
    return sprites;
}
// Shared by sprites and touch areas, so their creation order can be compared when depth and order
// tie.
std::uint64_t g_sequence = 0;

// Turns the point back by the rotation instead of turning the rectangle, which leaves a plain
// comparison with half the size. Points on the edge count as inside, and a negative size works
// like a positive one.
bool InRotatedRect(Vec2 world, Vec2 center, Vec2 size, float rotation) {
    const Vec2 local = Rotate(world - center, -rotation);
    return std::abs(local.x) <= std::abs(size.x) / 2 && std::abs(local.y) <= std::abs(size.y) / 2;
}

void DrawSprite(Renderer& renderer, const Camera& camera, const SpriteRenderer& sr, float w, float h) {
    const Sprite& sprite = *sr.Sprite;
    if (!sprite.Texture) return;
    const GameObject& object = sr.gameObject();
    const float ppu = camera.PixelsPerUnit(h);
    const Vec2 size = sr.WorldSize();
    const Vec2 pos = object.WorldPosition();
    const Vec2 screen = camera.WorldToScreen(pos, w, h);
    const float pw = std::abs(size.x) * ppu, ph = std::abs(size.y) * ppu;
    // The pivot sits on the object's position; (0, 0) is the sprite's bottom-left.
    const Vec2 pivotPx{sprite.Pivot.x * pw, (1 - sprite.Pivot.y) * ph};
    const RectF dst{screen.x - pivotPx.x, screen.y - pivotPx.y, pw, ph};
    // A negative scale mirrors the picture, and together with the flag on the same axis the two
    // cancel out.
    const bool flipX = sr.FlipX != (size.x < 0), flipY = sr.FlipY != (size.y < 0);
    const float rotation = object.WorldRotation();
    // `dst` is the unturned rectangle, so it can rule a sprite off screen only at zero rotation;
    // turned sprites go to the renderer regardless.
    if (rotation == 0 && !dst.Overlaps(RectF(0, 0, w, h))) return;
    renderer.DrawTexture(*sprite.Texture, sprite.Rect, dst, sr.Color, rotation, pivotPx, flipX, flipY);
}

struct Candidate {
    GameObject* object;
    float depth;
    int order;
    std::uint64_t sequence;
};

std::vector<TouchArea*>& Areas() {
    static std::vector<TouchArea*> areas;
    return areas;
}

// Everything that can be touched, in drawing order: sprites, and touch areas on objects
// without a sprite at their own depth.
std::vector<Candidate> TouchCandidates() {
    std::vector<Candidate> out;
    for (auto* sr : Sprites())
        out.push_back({&sr->gameObject(), sr->gameObject().transform.Depth, sr->SortingOrder, sr->Sequence()});
    // An object with a sprite is already in the list at the sprite's place, and HitTest looks up
    // its touch area from there. Areas without one use order 0.
    for (auto* area : Areas())
        if (!area->gameObject().GetComponent<SpriteRenderer>())
            out.push_back({&area->gameObject(), area->gameObject().transform.Depth, 0, area->Sequence()});
    std::sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    return out;
}

}  // namespace

// Camera

Camera* Camera::Main() {
    // Takes the lowest Depth among the cameras that draw to the screen. If all draw to textures,
    // the first of those comes back, so a caller that needs the screen must check TargetTexture,
    // as HitTest does.
    auto all = All();
    for (auto* c : all)
        if (!c->TargetTexture) return c;
    return all.empty() ? nullptr : all.front();
}

std::vector<Camera*> Camera::All() {
    auto cameras = Cameras();
    // Stable, so cameras of equal Depth stay in the order they were enabled.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->Depth < b->Depth; });
    return cameras;
}

// OrthographicSize is half the height seen, in world units: a size of 5 on a target 1000 pixels
// high gives 100 pixels a unit. Without a positive size it falls back to 1.
float Camera::PixelsPerUnit(float targetHeight) const {
    return OrthographicSize > 0 ? targetHeight / (2 * OrthographicSize) : 1.0f;
}

Vec2 Camera::WorldToScreen(Vec2 world, float targetWidth, float targetHeight) const {
    const float ppu = PixelsPerUnit(targetHeight);
    const Vec2 d = world - Position();
    return {targetWidth / 2 + d.x * ppu, targetHeight / 2 - d.y * ppu};
}

// The inverse of WorldToScreen for the same target size, with y turned over again.
Vec2 Camera::ScreenToWorld(Vec2 screen, float targetWidth, float targetHeight) const {
    const float ppu = PixelsPerUnit(targetHeight);
    return Position() + Vec2{(screen.x - targetWidth / 2) / ppu, (targetHeight / 2 - screen.y) / ppu};
}

void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() { std::erase(Cameras(), this); }

// Asks for a new frame only when the position or the zoom has changed since the last Update, so a
// still camera requests none.
void Camera::Update() {
    const Vec2 position = Position();
    if (OrthographicSize == _lastSize && position.x == _lastPosition.x && position.y == _lastPosition.y) return;
    _lastSize = OrthographicSize;
    _lastPosition = position;
    Runtime::RequestFrame();
}

// SpriteRenderer

Vec2 SpriteRenderer::WorldSize() const {
    if (!Sprite) return {};
    // A sprite without a positive value counts as 100 pixels a unit, so 200 pixels at scale 1 make
    // 2 units.
    const float ppu = Sprite->PixelsPerUnit > 0 ? Sprite->PixelsPerUnit : 100;
    const Vec2 scale = gameObject().WorldScale();
    return {Sprite->Rect.w / ppu * scale.x, Sprite->Rect.h / ppu * scale.y};
}

bool SpriteRenderer::Contains(Vec2 world) const {
    if (!Sprite) return false;
    const Vec2 size = WorldSize();
    // The rectangle's centre, from the pivot.
    const Vec2 fromPivot{(0.5f - Sprite->Pivot.x) * size.x, (0.5f - Sprite->Pivot.y) * size.y};
    const float rotation = gameObject().WorldRotation();
    return InRotatedRect(world, gameObject().WorldPosition() + Rotate(fromPivot, rotation), size, rotation);
}

std::vector<SpriteRenderer*> SpriteRenderer::InDrawOrder() {
    auto sprites = Sprites();
    std::sort(sprites.begin(), sprites.end(), [](SpriteRenderer* a, SpriteRenderer* b) {
        const float da = a->gameObject().transform.Depth, db = b->gameObject().transform.Depth;
        if (da != db) return da < db;
        if (a->SortingOrder != b->SortingOrder) return a->SortingOrder < b->SortingOrder;
        return a->_sequence < b->_sequence;
    });
    return sprites;
}

void SpriteRenderer::Awake() { _sequence = ++g_sequence; }
void SpriteRenderer::OnEnable() { Sprites().push_back(this); }
void SpriteRenderer::OnDisable() { std::erase(Sprites(), this); }

// TouchArea

bool TouchArea::Contains(Vec2 world) const {
    const GameObject& object = gameObject();
    // Both sides must be zero to fall back on the sprite. Moving the point back by the offset is
    // the same as moving the sprite's rectangle forward. Without a sprite nothing is hit.
    if (Size.x == 0 && Size.y == 0) {
        auto* sr = object.GetComponent<SpriteRenderer>();
        return sr && sr->Contains(world - Rotate(Offset, object.WorldRotation()));
    }
    const Vec2 scale = object.WorldScale();
    const float rotation = object.WorldRotation();
    return InRotatedRect(world, object.WorldPosition() + Rotate(Offset * scale, rotation), Size * scale, rotation);
}

void TouchArea::Awake() { _sequence = ++g_sequence; }
void TouchArea::OnEnable() { Areas().push_back(this); }
void TouchArea::OnDisable() { std::erase(Areas(), this); }

// World

void World::Draw(Renderer& renderer) {
    auto cameras = Camera::All();
    // With no camera the frame is left as it was, not even cleared.
    if (cameras.empty()) return;
    const auto sprites = SpriteRenderer::InDrawOrder();
    for (auto* camera : cameras) {
        RenderTexture* target = camera->TargetTexture.get();
        renderer.SetRenderTarget(target);
        // Each camera is measured by its own target, so the same sprites are placed anew for every
        // one.
        const float w = target ? float(target->Width()) : float(renderer.Width());
        const float h = target ? float(target->Height()) : float(renderer.Height());
        if (camera->ClearBackground) renderer.Clear(camera->BackgroundColor);
        for (auto* sr : sprites)
            if (sr->Sprite && sr->Color.a > 0) DrawSprite(renderer, *camera, *sr, w, h);
    }
    // Puts the screen back as the target, as the last camera may have drawn to a texture.
    renderer.SetRenderTarget(nullptr);
}

namespace {

// Disabled listeners do not count, so ListenerOf goes on to the parent.
bool HasLiveTouchable(const GameObject& object) {
    for (auto& c : object.Components())
        if (dynamic_cast<Touchable*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

// The object that hears a touch on `object`: itself, or the nearest parent that listens (an
// animal whose picture is drawn by a child that the animator moves).
GameObject* ListenerOf(GameObject* object) {
    for (; object; object = object->Parent())
        if (HasLiveTouchable(*object)) return object;
    return nullptr;
}

}  // namespace

GameObject* World::HitTest(Vec2 screen, float screenWidth, float screenHeight) {
    Camera* camera = Camera::Main();
    // A camera that draws to a texture has no place on the screen to map a finger to.
    if (!camera || camera->TargetTexture) return nullptr;
    const Vec2 world = camera->ScreenToWorld(screen, screenWidth, screenHeight);
    auto candidates = TouchCandidates();
    // Topmost first: the reverse of the drawing order. Only the topmost thing under the finger
    // takes it: a chest in front of an animal hides the animal's part behind it, as it looks.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        GameObject* object = it->object;
        bool hit = false;
        // A touch area takes the sprite's place in the test, so RaycastTarget and the colour's
        // alpha then have no say.
        if (auto* area = object->GetComponent<TouchArea>())
            hit = area->Contains(world);
        else if (auto* sr = object->GetComponent<SpriteRenderer>())
            hit = sr->RaycastTarget && sr->Color.a > 0 && sr->Contains(world);
        if (hit) return ListenerOf(object);
    }
    return nullptr;
}

bool World::Touch(Vec2 screen, float screenWidth, float screenHeight) {
    GameObject* object = HitTest(screen, screenWidth, screenHeight);
    if (!object) return false;
    // OnTouch may destroy the object; the token expires with it, and the remaining listeners are
    // not called.
    auto token = object->Token();
    // Gathered before the first call, so a handler that adds components does not disturb the walk
    // over them.
    std::vector<Touchable*> touchables;
    for (auto& c : object->Components())
        if (auto* t = dynamic_cast<Touchable*>(c.get()); t && c->IsActiveAndEnabled()) touchables.push_back(t);
    for (auto* t : touchables) {
        if (token.expired()) break;
        t->OnTouch();
    }
    return true;
}

}  // namespace engine
