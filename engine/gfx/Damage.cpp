#include "engine/gfx/Damage.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Renderer.h"

namespace engine {
namespace {

// Past this share of the screen, one rectangle over all of it is cheaper than several.
constexpr float FULL_SHARE = 0.6f;
// More rectangles than this are merged into their neighbours.
constexpr std::size_t MAX_REGIONS = 12;

std::uint64_t MixHash(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xBF58476D1CE4E5B9ull;
}

// Whole pixels covering `r`.
RectF Outward(const RectF& r) {
    const float x0 = std::floor(r.x), y0 = std::floor(r.y);
    return {x0, y0, std::ceil(r.Right()) - x0, std::ceil(r.Bottom()) - y0};
}

RectF Union(const RectF& a, const RectF& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.Right(), b.Right()) - x0, std::max(a.Bottom(), b.Bottom()) - y0};
}

float Area(const RectF& r) { return r.w * r.h; }

// Overlapping or touching rectangles become one; then the pair whose union wastes least is
// merged until few enough are left.
std::vector<RectF> Merge(std::vector<RectF> rects) {
    std::erase_if(rects, [](const RectF& r) { return r.Empty(); });
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const RectF& a = rects[i];
                const RectF& b = rects[j];
                const bool touch = a.x <= b.Right() && b.x <= a.Right() && a.y <= b.Bottom() && b.y <= a.Bottom();
                if (!touch) continue;
                rects[i] = Union(a, b);
                rects.erase(rects.begin() + static_cast<long>(j));
                merged = true;
                break;
            }
    }
    while (rects.size() > MAX_REGIONS) {
        std::size_t bi = 0, bj = 1;
        float best = 1e30f;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const float waste = Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
                if (waste < best) best = waste, bi = i, bj = j;
            }
        rects[bi] = Union(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<long>(bj));
    }
    return rects;
}

// The matched draws that keep their order: a longest increasing run of their old places.
std::vector<bool> KeptInOrder(const std::vector<std::size_t>& oldPlaces) {
    const std::size_t n = oldPlaces.size();
    std::vector<std::size_t> tails, tailIndex, previous(n, SIZE_MAX);
    for (std::size_t i = 0; i < n; ++i) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), oldPlaces[i]) - tails.begin();
        if (static_cast<std::size_t>(at) == tails.size()) {
            tails.push_back(oldPlaces[i]);
            tailIndex.push_back(i);
        } else {
            tails[at] = oldPlaces[i];
            tailIndex[at] = i;
        }
        previous[i] = at > 0 ? tailIndex[at - 1] : SIZE_MAX;
    }
    std::vector<bool> kept(n, false);
    for (std::size_t i = tailIndex.empty() ? SIZE_MAX : tailIndex.back(); i != SIZE_MAX; i = previous[i]) kept[i] = true;
    return kept;
}

}  // namespace

DamagePlan DamageTracker::Plan(const DrawList& list, const Renderer& renderer, int width, int height) {
    DamagePlan plan;
    const RectF screen{0, 0, float(width), float(height)};

    // Render textures: drawn again whole when their draws changed.
    std::map<RenderTexture*, std::uint64_t> targets;
    for (const auto& c : list)
        if (c.Target) {
            auto [it, added] = targets.emplace(c.Target, 0);
            it->second = MixHash(it->second, c.Hash);
        }
    std::set<const Texture*> changedTargets;
    std::unordered_map<std::uint64_t, std::uint64_t> targetDraws;
    for (auto& [target, hash] : targets) {
        targetDraws[target->Id()] = hash;
        auto it = _targetDraws.find(target->Id());
        if (_full || it == _targetDraws.end() || it->second != hash) {
            plan.Targets.push_back(target);
            changedTargets.insert(target);
        }
    }
    _targetDraws = std::move(targetDraws);

    std::vector<DrawnCommand> drawn;
    std::vector<const DrawCommand*> onScreen;
    for (const auto& c : list)
        if (!c.Target) {
            drawn.push_back({c.Hash, c.Bounds, 0});
            onScreen.push_back(&c);
        }

    std::vector<RectF> damage = std::move(_extra);
    _extra.clear();
    if (_full) {
        damage = {screen};
    } else {
        const bool same = drawn.size() == _last.size() &&
                          std::equal(drawn.begin(), drawn.end(), _last.begin(), [](const auto& a, const auto& b) { return a.Hash == b.Hash; });
        if (!same) {
            // Match each draw with an identical one of the last frame, first come first served.
            std::unordered_map<std::uint64_t, std::vector<std::size_t>> byHash;
            for (std::size_t i = _last.size(); i-- > 0;) byHash[_last[i].Hash].push_back(i);
            std::vector<bool> oldMatched(_last.size(), false);
            std::vector<std::size_t> matchedNew, oldPlaces;
            for (std::size_t j = 0; j < drawn.size(); ++j) {
                auto it = byHash.find(drawn[j].Hash);
                if (it == byHash.end() || it->second.empty()) {
                    damage.push_back(drawn[j].Bounds);
                    continue;
                }
                const std::size_t i = it->second.back();
                it->second.pop_back();
                oldMatched[i] = true;
                matchedNew.push_back(j);
                oldPlaces.push_back(i);
            }
            for (std::size_t i = 0; i < _last.size(); ++i)
                if (!oldMatched[i]) damage.push_back(_last[i].Bounds);
            // A draw that moved past others in the order may now cover them or be covered.
            const auto kept = KeptInOrder(oldPlaces);
            for (std::size_t k = 0; k < matchedNew.size(); ++k)
                if (!kept[k]) damage.push_back(drawn[matchedNew[k]].Bounds);
        }
        // Draws of a render texture that was drawn again show new pixels.
        if (!changedTargets.empty())
            for (const auto* c : onScreen)
                if (c->Op == DrawOp::Texture && changedTargets.count(c->Picture)) damage.push_back(c->Bounds);
    }
    _last = std::move(drawn);
    _full = false;

    for (auto& r : damage) r = Outward(r.Intersect(screen));
    std::vector<RectF> regions = Merge(std::move(damage));
    // A draw whose pixels depend on its clip is never cut by a region: the region grows to it.
    for (int pass = 0; pass < 4 && !regions.empty(); ++pass) {
        bool grown = false;
        for (const auto* c : onScreen) {
            if (renderer.ClipExact(*c)) continue;
            for (auto& r : regions)
                if (r.Overlaps(c->Bounds) && !r.Contains(c->Bounds)) {
                    r = Outward(Union(r, c->Bounds).Intersect(screen));
                    grown = true;
                }
        }
        if (!grown) break;
        regions = Merge(std::move(regions));
    }
    float area = 0;
    for (auto& r : regions) area += Area(r);
    if (area > FULL_SHARE * Area(screen)) {
        regions = {screen};
        plan.Full = true;
    }
    plan.Regions = std::move(regions);
    return plan;
}

}  // namespace engine
