#pragma once
#include <vector>

#include "engine/gfx/Rect.h"
#include "engine/task/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Renderer;

// Fades everything under its object and can turn its input off.
class CanvasGroup : public Component {
public:
    float Alpha = 1;
    bool Interactable = true;
    bool BlocksRaycasts = true;
};

// How the reference layout meets a screen of another shape: scaled by the screen's width, its
// height or between the two (MatchWidthOrHeight, 0 width to 1 height); so the whole reference
// fits and the canvas grows along the longer side (Expand); or so the reference covers the
// screen and the canvas is cut along the shorter side (Shrink).
enum class ScaleMode { MatchWidthOrHeight, Expand, Shrink };

// Where a canvas lies: over the whole screen, or in the world as a flat board that the main
// camera sees like any sprite (a panel that slides in by world units, a speech bubble over an
// animal). A world canvas is ReferenceResolution units big, centred on its object, and each of
// its units is WorldUnitsPerUnit world units (times the object's world scale); it moves, and
// grows or shrinks with the camera's zoom, with its object. World canvases draw after the world
// and before every screen canvas, and take touches before the world's objects do.
enum class CanvasSpace { Screen, World };

// The root of a UI: lays its reference layout (1920 × 1080 by default) out on the screen,
// scaled as Mode says. Put it on a root object; canvases draw over the world in the order of
// SortOrder.
class Canvas : public Behaviour {
public:
    Vec2 ReferenceResolution{1920, 1080};
    ScaleMode Mode = ScaleMode::MatchWidthOrHeight;
    float MatchWidthOrHeight = 0.5f;
    int SortOrder = 0;
    CanvasSpace Space = CanvasSpace::Screen;
    float WorldUnitsPerUnit = 0.01f;

    // Screen pixels per canvas unit for a screen of this size (for a world canvas, as the main
    // camera shows it now).
    float ScaleFactorFor(float screenWidth, float screenHeight) const;
    // A world canvas's point, in canvas units from its bottom-left corner, in the world.
    Vec2 CanvasToWorld(Vec2 canvasPoint) const;
    // The canvas's size in its own units on the current screen.
    Vec2 Size() const;
    float ScaleFactor() const;

    // Lays this canvas out now on the current screen.
    void LayoutNow();

    // The screen the UI is laid out on; set by the display, 1920 × 1080 until one exists.
    static void SetScreenSize(int width, int height);
    static Vec2 ScreenSize();
    // Lays out every canvas, without drawing.
    static void LayoutAll();
    // Lays out and draws every canvas, and records what can be touched for the next input.
    static void DrawAll(Renderer& renderer);
    static std::vector<Canvas*> InOrder();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

// The layout and drawing walk over one canvas's objects.
class UiPass {
public:
    // Pixels per canvas unit of the canvas being laid out (text measures with it).
    static float PixelsPerUnit();
    static void Run(Canvas& canvas, Renderer* renderer);
};

}  // namespace engine
