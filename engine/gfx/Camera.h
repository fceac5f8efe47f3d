#pragma once
#include <memory>
#include <vector>

#include "engine/gfx/Rect.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/object/GameObject.h"
#include "engine/task/Behaviour.h"

namespace engine {

// An orthographic view of the world: its object's position is the centre of the view,
// OrthographicSize half of its height in world units; y goes up. Cameras draw in the order of
// their Depth, before the UI, into the screen or into TargetTexture. Its size and place may be
// driven frame by frame (a zoom towards an animal): a camera whose view changed asks for the
// next frame, so the loop keeps drawing while it moves.
class Camera : public Behaviour {
public:
    float OrthographicSize = 5;
    Color BackgroundColor = Color::Rgb(0x9ad9f5);
    bool ClearBackground = true;
    int Depth = 0;
    std::shared_ptr<RenderTexture> TargetTexture;

    // The first enabled camera that draws to the screen, else the first enabled one.
    static Camera* Main();
    // Enabled cameras in drawing order.
    static std::vector<Camera*> All();

    Vec2 Position() const { return gameObject().WorldPosition(); }
    // Pixels per world unit on a target `targetHeight` pixels high.
    float PixelsPerUnit(float targetHeight) const;
    Vec2 WorldToScreen(Vec2 world, float targetWidth, float targetHeight) const;
    Vec2 ScreenToWorld(Vec2 screen, float targetWidth, float targetHeight) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float _lastSize = -1;
    Vec2 _lastPosition;
};

}  // namespace engine
