#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Math.h"

// Where the shipped files are, and the app's own pictures read from them.

// A folder the app ships (assets, config): beside the program, under ../share/zavikom of an
// installed copy, or the source tree's for a build.
std::filesystem::path ShippedDir(const char* name);
// The shipped assets: art, sounds, localization tables, the exercise videos.
std::filesystem::path AssetsDir();

inline constexpr int ART_MAX_SIZE = 2048;
// A picture shipped in assets/art, as a sprite; nothing (with the reason logged) when it cannot
// be read. Sprites of the same picture share its pixels while any is on show.
std::shared_ptr<engine::Sprite> ArtSprite(const std::string& file, int maxSize = ART_MAX_SIZE);
// Starts decoding these pictures of assets/art on threads of their own, so that the scenes
// that show them find them ready.
void PrefetchArt(const std::vector<std::string>& files);

// Every icon is named by what it shows ("home", "back", "close", "play"): its picture is
// assets/art/menu/icon_NAME.png, a white glyph on clear that goes on a coloured button.
std::string IconFile(std::string_view name);
// The icon's sprite; nothing (logged) while its picture is missing, and nothing for no name.
std::shared_ptr<engine::Sprite> IconSprite(std::string_view name);

// A 1 × 1 picture of one colour, for a raw image that must show something.
std::shared_ptr<engine::Texture> PlainTexture(engine::Color color);
