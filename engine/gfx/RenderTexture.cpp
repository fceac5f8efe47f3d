/*
 * Keeps a table from id to RenderTexture, filled by the constructor and emptied by the destructor,
 * so the renderer can tell whether a texture it holds a copy for still exists.
 */
#include "engine/gfx/RenderTexture.h"

#include <unordered_map>

#include "engine/gfx/Renderer.h"

namespace engine {
namespace {

std::unordered_map<std::uint64_t, RenderTexture*>& Live() {
    static std::unordered_map<std::uint64_t, RenderTexture*> live;
    return live;
}

}  // namespace

RenderTexture* FindLiveRenderTexture(std::uint64_t id) {
    auto it = Live().find(id);
    return it == Live().end() ? nullptr : it->second;
}

RenderTexture::RenderTexture(int width, int height) : Texture(width, height) { Live()[Id()] = this; }

RenderTexture::~RenderTexture() {
    Live().erase(Id());
}

void RenderTexture::Clear(Color color) {
    Fill(color);
    Apply();
}

void RenderTexture::ReadBack() {
    // Without a renderer the pixels stay as they are.
    if (Renderer* renderer = Renderer::Current()) renderer->ReadBack(*this);
}

}  // namespace engine
