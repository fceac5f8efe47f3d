#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/object/GameObject.h"
#include "engine/task/Behaviour.h"

namespace engine {

class Renderer;

// Draws a sprite in the world at its object's position, rotation and scale. Sprites draw in
// the order of their object's Depth (larger later), then SortingOrder, then creation.
class SpriteRenderer : public Behaviour {
public:
    std::shared_ptr<engine::Sprite> Sprite;
    engine::Color Color;
    bool FlipX = false;
    bool FlipY = false;
    int SortingOrder = 0;
    // Whether it hides what lies under it from touches; off for a decoration that a finger
    // should reach through (a shadow, a sparkle).
    bool RaycastTarget = true;

    // Size in world units: the sprite's pixels over its pixels per unit, times the world scale.
    Vec2 WorldSize() const;
    // Whether the world point lies on the sprite's rectangle (turned with the object).
    bool Contains(Vec2 world) const;

    static std::vector<SpriteRenderer*> InDrawOrder();
    std::uint64_t Sequence() const { return _sequence; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t _sequence = 0;
};

// Where a world object can be touched: a rectangle of Size world units around its position
// (shifted by Offset, turned with the object). With a zero size the object's sprite gives the
// area. A touch on it calls OnTouch of the object's Touchable components, or of its nearest
// parent's that has some.
class TouchArea : public Behaviour {
public:
    Vec2 Size;
    Vec2 Offset;
    bool Contains(Vec2 world) const;
    std::uint64_t Sequence() const { return _sequence; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t _sequence = 0;
};

// The world's part of a frame: cameras and sprites, and touches on world objects.
class World {
public:
    static void Draw(Renderer& renderer);
    // Sends a touch at a screen point to the topmost world object under it (or the nearest parent
    // of it that listens); true when one took it. Whatever is drawn on top hides what is under it.
    static bool Touch(Vec2 screen, float screenWidth, float screenHeight);
    // The object that would hear a touch at a screen point, or null.
    static GameObject* HitTest(Vec2 screen, float screenWidth, float screenHeight);
};

}  // namespace engine
