/*
 * Walks each canvas's object tree from the root down, turning anchors, pivots and sizes into
 * screen pixels, drawing when given a renderer and recording what a touch can hit. UiPass::Run
 * picks a canvas's scale and origin, then UiWalk::Visit hands size, map, tint and clips on from
 * parent to child. Enabled canvases sit in one list that LayoutAll and DrawAll go through in
 * InOrder's order. Screen size, pixels per unit and the hit switch are shared by the whole file,
 * so two passes must not run on different threads at once.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

std::vector<Canvas*>& Canvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

Vec2 g_screen{1920, 1080};
// Keeps its value after a walk, so it holds the scale of the last canvas laid out.
float g_ppu = 1;
bool g_recordHits = false;

// Where a rectangle's local point lands on the screen: local (0, 0) is its bottom-left corner.
struct Map {
    Vec2 origin;
    Vec2 scale{1, 1};
};

// Canvas y grows upwards and screen y downwards, hence the minus: with origin (100, 500) and scale
// 2, local (10, 20) lands on (120, 460).
Vec2 ToScreen(const Map& m, Vec2 p) { return {m.origin.x + p.x * m.scale.x, m.origin.y - p.y * m.scale.y}; }

struct Walk {
    Renderer* renderer = nullptr;
    std::vector<RectF> clips;
};

bool Live(Component* c) { return c && c->Enabled(); }

}  // namespace

// The walk itself; a friend of RectTransform, which it fills in.
struct UiWalk {
    static void Visit(GameObject& object, Vec2 parentSize, const Map& parentMap, Color tint, bool raycasts, Walk& walk);
    static void VisitChildren(GameObject& object, Vec2 size, const Map& map, Color tint, bool raycasts, Walk& walk);
};

void UiWalk::VisitChildren(GameObject& object, Vec2 size, const Map& map, Color tint, bool raycasts, Walk& walk) {
    const auto& children = object.Children();
    for (std::size_t i = 0; i < children.size(); ++i) Visit(*children[i], size, map, tint, raycasts, walk);
}

void UiWalk::Visit(GameObject& object, Vec2 parentSize, const Map& parentMap, Color tint, bool raycasts, Walk& walk) {
    // A skipped object keeps the rectangle of its last layout, and so does everything under it.
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    auto* rt = object.GetComponent<RectTransform>();
    if (!rt) {
        // A plain object in a UI tree passes its parent's rectangle on; one that draws or takes
        // touches without a rectangle of its own gets one that fills its parent.
        if (!object.GetComponent<Graphic>() && !object.GetComponent<Selectable>()) {
            VisitChildren(object, parentSize, parentMap, tint, raycasts, walk);
            return;
        }
        rt = &object.AddComponent<RectTransform>();
        rt->Stretch();
    }
    const auto& parts = rt->Cached();
    const Vec2 span{(rt->AnchorMax.x - rt->AnchorMin.x) * parentSize.x, (rt->AnchorMax.y - rt->AnchorMin.y) * parentSize.y};
    if (Live(parts.fitter)) {
        // Solves size = span + SizeDelta for the preferred size: with a span of 400 and a
        // preferred width of 250, SizeDelta.x becomes -150.
        const Vec2 preferred = LayoutUtility::PreferredSize(object, span.x + rt->SizeDelta.x);
        if (parts.fitter->HorizontalFit == FitMode::PreferredSize) rt->SizeDelta.x = preferred.x - span.x;
        if (parts.fitter->VerticalFit == FitMode::PreferredSize) rt->SizeDelta.y = preferred.y - span.y;
    }
    const Vec2 aMin = rt->AnchorMin * parentSize;
    const Vec2 size = span + rt->SizeDelta;
    const Vec2 placed = rt->AnchoredPosition + object.transform.LocalPosition;
    // The pivot is placed first and the corner derived from it, so scaling shrinks towards the
    // pivot. In a parent 1000 wide, with anchors and pivot at 0.5, width 200 and offset 30, the
    // pivot lies at 530 and the corner at 430, or at 434 when the scale is 0.96.
    const Vec2 pivotPos = aMin + span * rt->Pivot + placed;
    const Vec2 scale = object.transform.LocalScale * rt->_pressScale;
    const Vec2 corner = pivotPos - size * rt->Pivot * scale;
    Map map;
    map.origin = ToScreen(parentMap, corner);
    map.scale = parentMap.scale * scale;
    // The origin is the bottom-left corner but a screen rectangle starts at its top, so the height
    // is taken off y.
    const RectF screen{map.origin.x, map.origin.y - size.y * map.scale.y, size.x * map.scale.x, size.y * map.scale.y};
    rt->_rect = {pivotPos.x - size.x * rt->Pivot.x, pivotPos.y - size.y * rt->Pivot.y, size.x, size.y};
    rt->_placedAnchored = placed;
    rt->_parentSize = parentSize;
    rt->_screen = screen;
    rt->_origin = map.origin;
    rt->_scale = map.scale;
    rt->_laidOut = true;

    if (parts.group) {
        // Tint and raycasts are passed by value, so a change reaches this object and its subtree
        // but not its siblings. Nested alphas multiply: 0.5 inside 0.5 gives 0.25.
        tint.a *= parts.group->Alpha;
        if (!parts.group->BlocksRaycasts) raycasts = false;
    }
    if (parts.selectable && parts.selectable->Enabled()) tint = Multiply(tint, parts.selectable->StateTint());

    const RectF clip = walk.clips.empty() ? RectF(0, 0, g_screen.x, g_screen.y) : walk.clips.back();
    Graphic* graphic = Live(parts.graphic) ? parts.graphic : nullptr;
    if (graphic) {
        graphic->OnLayout(size, map.scale);
        if (walk.renderer && screen.Overlaps(clip)) graphic->Draw(*walk.renderer, screen, map.scale, tint);
    }
    const bool catches = (graphic && graphic->RaycastTarget) || Live(parts.selectable) || Live(parts.scroll) || parts.touchable;
    if (g_recordHits && raycasts && catches) EventSystem::AddHit(object, screen, clip, true);

    // Drivers run after this rectangle is stored and before the children are visited, so the
    // anchors they set count in this same pass. A driver that is not a Component casts to null and
    // is skipped.
    for (auto* driver : parts.drivers)
        if (Live(dynamic_cast<Component*>(driver))) driver->Arrange(*rt);

    // Pushed after the object's own drawing and hit, so a mask clips its children and not itself.
    // The list is kept without a renderer too, because hits need the clip.
    if (parts.mask) walk.clips.push_back(clip.Intersect(screen));
    if (parts.mask && walk.renderer) walk.renderer->PushClip(walk.clips.back());
    VisitChildren(object, size, map, tint, raycasts, walk);
    if (parts.mask && walk.renderer) walk.renderer->PopClip();
    if (parts.mask) walk.clips.pop_back();
}

float UiPass::PixelsPerUnit() { return g_ppu; }

void UiPass::Run(Canvas& canvas, Renderer* renderer) {
    GameObject& root = canvas.gameObject();
    if (!root.ActiveInHierarchy()) return;
    Map screenMap;
    Vec2 canvasSize;
    float s = 1;
    if (canvas.Space == CanvasSpace::World) {
        // Laid out where the main camera shows it this frame; without a camera nothing sees it.
        Camera* camera = Camera::Main();
        if (!camera || camera->TargetTexture) return;
        s = canvas.ScaleFactorFor(g_screen.x, g_screen.y);
        // Written as a negation so that NaN is turned away along with zero and negative scales.
        if (!(s > 0)) return;
        canvasSize = canvas.ReferenceResolution;
        screenMap.origin = camera->WorldToScreen(canvas.CanvasToWorld({0, 0}), g_screen.x, g_screen.y);
    } else {
        s = canvas.ScaleFactorFor(g_screen.x, g_screen.y);
        screenMap.origin = {0, g_screen.y};
        // The canvas's own rectangle is the whole screen in canvas units.
        canvasSize = {g_screen.x / s, g_screen.y / s};
    }
    g_ppu = s;
    auto& rt = RectTransform::On(root);
    rt.AnchorMin = {0, 0};
    rt.AnchorMax = {1, 1};
    rt.SizeDelta = {};
    rt.AnchoredPosition = {};
    rt.Pivot = {0.5f, 0.5f};
    Walk walk;
    walk.renderer = renderer;
    screenMap.scale = {s, s};
    // The root's own position and scale place a world canvas (above); on screen they mean nothing.
    const Vec2 savedScale = root.transform.LocalScale;
    const Vec2 savedPosition = root.transform.LocalPosition;
    root.transform.LocalScale = {1, 1};
    root.transform.LocalPosition = {};
    UiWalk::Visit(root, canvasSize, screenMap, {1, 1, 1, 1}, true, walk);
    root.transform.LocalScale = savedScale;
    root.transform.LocalPosition = savedPosition;
}

// Canvas

float Canvas::ScaleFactorFor(float screenWidth, float screenHeight) const {
    if (Space == CanvasSpace::World) {
        Camera* camera = Camera::Main();
        if (!camera) return 1;
        return camera->PixelsPerUnit(screenHeight) * WorldUnitsPerUnit * std::abs(gameObject().WorldScale().y);
    }
    if (ReferenceResolution.x <= 0 || ReferenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
    if (Mode == ScaleMode::Expand)
        return std::min(screenWidth / ReferenceResolution.x, screenHeight / ReferenceResolution.y);
    if (Mode == ScaleMode::Shrink)
        return std::max(screenWidth / ReferenceResolution.x, screenHeight / ReferenceResolution.y);
    // Blends in logarithms, so twice as wide and half as high cancel out at 0.5. A 3840 × 1080
    // screen with a 1920 × 1080 reference gives logs 1 and 0, and a match of 0.5 yields 2^0.5,
    // about 1.41; Expand would give 1 and Shrink 2.
    const float logW = std::log2(screenWidth / ReferenceResolution.x);
    const float logH = std::log2(screenHeight / ReferenceResolution.y);
    const float m = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * m);
}

float Canvas::ScaleFactor() const { return ScaleFactorFor(g_screen.x, g_screen.y); }

Vec2 Canvas::CanvasToWorld(Vec2 canvasPoint) const {
    const GameObject& root = gameObject();
    const Vec2 scale = root.WorldScale() * WorldUnitsPerUnit;
    // With a 1920 × 1080 reference, (0, 0) is (-960, -540) from the centre; at 0.01 and a world
    // scale of 1 that is 9.6 left of the object and 5.4 below it.
    const Vec2 fromCentre = canvasPoint - ReferenceResolution * 0.5f;
    return root.WorldPosition() + Vec2{fromCentre.x * scale.x, fromCentre.y * scale.y};
}

Vec2 Canvas::Size() const {
    if (Space == CanvasSpace::World) return ReferenceResolution;
    const float s = ScaleFactor();
    return {g_screen.x / s, g_screen.y / s};
}

void Canvas::LayoutNow() {
    // The switch is restored rather than cleared, since this may be called in the middle of
    // LayoutAll or DrawAll.
    const bool saved = g_recordHits;
    g_recordHits = false;
    UiPass::Run(*this, nullptr);
    g_recordHits = saved;
}

void Canvas::SetScreenSize(int width, int height) { g_screen = {float(std::max(1, width)), float(std::max(1, height))}; }
Vec2 Canvas::ScreenSize() { return g_screen; }

std::vector<Canvas*> Canvas::InOrder() {
    // Sorts a copy, so the list keeps its enabling order and a canvas switched on or off during a
    // pass does not disturb the caller's loop. The sort is stable: with equal SortOrder, the
    // canvas enabled later draws on top.
    auto canvases = Canvases();
    // The world's boards lie under every screen canvas.
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        const bool aWorld = a->Space == CanvasSpace::World, bWorld = b->Space == CanvasSpace::World;
        if (aWorld != bWorld) return aWorld;
        return a->SortOrder < b->SortOrder;
    });
    return canvases;
}

void Canvas::LayoutAll() {
    EventSystem::BeginHits();
    g_recordHits = true;
    for (auto* canvas : InOrder()) UiPass::Run(*canvas, nullptr);
    g_recordHits = false;
    EventSystem::EndHits();
}

void Canvas::DrawAll(Renderer& renderer) {
    // Must come first, as each Run reads the screen size for its scale.
    SetScreenSize(renderer.Width(), renderer.Height());
    EventSystem::BeginHits();
    g_recordHits = true;
    for (auto* canvas : InOrder()) UiPass::Run(*canvas, &renderer);
    g_recordHits = false;
    EventSystem::EndHits();
}

void Canvas::Awake() { RectTransform::On(gameObject()); }
// The list holds plain pointers, so OnDisable has to run before a canvas goes away.
void Canvas::OnEnable() { Canvases().push_back(this); }
void Canvas::OnDisable() { std::erase(Canvases(), this); }

}  // namespace engine
