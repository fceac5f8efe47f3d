#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/Theme.h"
#include "engine/gfx/Sprite.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/ui/Build.h"

void BuildStartScene(engine::Scene& scene);
void BuildDownloadingScene(engine::Scene& scene);
void BuildMenuScene(engine::Scene& scene);

// A canvas root for an app screen: the 1920 × 1080 layout kept whole on any screen shape, the
// longer side growing.
engine::GameObject& AppCanvas(const std::string& name);

inline constexpr int ART_MAX_SIZE = 2048;
// A picture shipped in assets/art, as a sprite; nothing (with the reason logged) when it cannot
// be read. Sprites of the same picture share its pixels while any is on show.
std::shared_ptr<engine::Sprite> ArtSprite(const std::string& file, int maxSize = ART_MAX_SIZE);
// Starts decoding these pictures of assets/art on threads of their own, so that the scenes
// that show them find them ready.
void PrefetchArt(const std::vector<std::string>& files);

// The banner that says there is no connection, as the start-up screens and the menu show it:
// white words (a child "Text") on berry. It starts hidden; its screen shows it.
engine::ui::ImageParts NoConnectionNotice(engine::GameObject& parent, const std::string& name, engine::ui::Placement at);
