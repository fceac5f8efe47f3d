#pragma once
#include "engine/gfx/Texture.h"

namespace engine {

// A texture that can be drawn into: a camera renders into it (Camera::TargetTexture), a video
// player writes its frames into its pixels, and a raw image shows it like any picture. The last
// writer wins: pixels set and applied replace what a camera drew, and the next camera render
// replaces the pixels. Main thread only.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture() override;

    // Clears every pixel to `color` (transparent black by default).
    void Clear(Color color = {0, 0, 0, 0});

    // Copies what the renderer drew into the readable pixels, so GetPixel and EncodeToPNG see it.
    void ReadBack();

private:
    friend class Renderer;
    bool _drawn = false;  // set by the renderer after a camera drew into it
};

}  // namespace engine
