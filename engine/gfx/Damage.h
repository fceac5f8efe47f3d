#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/gfx/DrawList.h"
#include "engine/gfx/Rect.h"

namespace engine {

class Renderer;

// What a frame must draw again: the regions of the screen whose pixels change, and the render
// textures whose draws changed (drawn again whole, they are small). Nothing when the frame
// looks as the last one did.
struct DamagePlan {
    std::vector<RectF> Regions;
    std::vector<RenderTexture*> Targets;
    bool Full = false;

    bool Nothing() const { return Regions.empty() && Targets.empty(); }
};

// Compares each frame's draws with the last frame's. A draw that appears, goes, changes or
// moves in the drawing order damages where it lands (before and after); the screen regions
// are merged into a few rectangles, widened so that no draw whose pixels depend on its clip is
// cut, and the whole screen once most of it is damaged.
class DamageTracker {
public:
    DamagePlan Plan(const DrawList& list, const Renderer& renderer, int width, int height);
    // The next plan covers the whole screen (a new surface, a lost window).
    void Invalidate() { _full = true; }
    // Adds a region to the next plan (a draw that took a stand-in path this frame).
    void Damage(const RectF& region) { _extra.push_back(region); }

private:
    std::vector<DrawnCommand> _last;
    std::unordered_map<std::uint64_t, std::uint64_t> _targetDraws;  // render texture id → hash of its draws
    std::vector<RectF> _extra;
    bool _full = true;
};

}  // namespace engine
