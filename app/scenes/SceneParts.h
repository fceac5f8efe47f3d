#pragma once
#include <memory>
#include <string>

#include "engine/gfx/Sprite.h"
#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
#include "engine/object/Scene.h"

void BuildStartScene(engine::Scene& scene);
void BuildDownloadingScene(engine::Scene& scene);
void BuildMenuScene(engine::Scene& scene);

// The app's palette.
namespace Palette {
inline constexpr engine::Color SKY = engine::Color::Rgb(0xBFE9FF);
inline constexpr engine::Color CREAM = engine::Color::Rgb(0xFFF8E7);
inline constexpr engine::Color SUN = engine::Color::Rgb(0xFFB238);
inline constexpr engine::Color ORANGE = engine::Color::Rgb(0xE8702A);
inline constexpr engine::Color BERRY = engine::Color::Rgb(0xE94F64);
inline constexpr engine::Color SEA = engine::Color::Rgb(0x2F80ED);
inline constexpr engine::Color GRASS = engine::Color::Rgb(0x6FCF97);
inline constexpr engine::Color INK = engine::Color::Rgb(0x2D2A32);
inline constexpr engine::Color WHITE = engine::Color::Rgb(0xFFFFFF);
}  // namespace Palette

// A canvas root for an app screen: the 1920 × 1080 layout kept whole on any screen shape, the
// longer side growing.
engine::GameObject& AppCanvas(const std::string& name);

// A picture shipped in assets/art, as a sprite; nothing (with the reason logged) when it cannot
// be read.
std::shared_ptr<engine::Sprite> ArtSprite(const std::string& file, int maxSize = 2048);
