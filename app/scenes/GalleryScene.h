#pragma once
#include "engine/object/Scene.h"

// A scene that shows every UI control and a little world, in the current language, with a
// button that switches between English and Russian. For looking at the look of the app's parts
// and for the screenshot tests; opened with --scene ui-gallery.
inline constexpr const char* GALLERY_SCENE = "ui-gallery";
void BuildGalleryScene(engine::Scene& scene);
