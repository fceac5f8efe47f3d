#include "engine/object/Scene.h"

#include "engine/object/GameObject.h"

namespace engine {

Scene::~Scene() { TearDown(); }

void Scene::TearDown() {
    // Roots go last-made first, so that later objects, which may refer to earlier ones, see
    // them alive in their OnDestroy.
    while (!_roots.empty()) {
        auto root = std::move(_roots.back());
        _roots.pop_back();
        root.reset();
    }
}

}  // namespace engine
