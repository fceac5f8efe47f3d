#pragma once
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;

// Bookkeeping shared by all objects: the update list, deferred activation while a scene is being
// built, and objects waiting for their end-of-frame destruction.
class ObjectSystem {
public:
    // While a scene is built, Awake and OnEnable wait until every object and reference is in
    // place, so that a controller's Awake sees the references the scene gives it.
    static void BeginBuild();
    static void EndBuild();
    static bool Building();

    static void RunStartsAndUpdates();
    static void DestroyMarked();

    // Root objects of the active scene, then those that outlive scene loads.
    static std::vector<Scene*> LoadedScenes();
    // "A/B/C" from a root named A; a single name finds the first active object of that name.
    static GameObject* FindByPath(std::string_view path);
    static GameObject* FindActiveByName(std::string_view name);

    // Drops every scene and object; used between runs and tests.
    static void Reset();

    static void SetActiveScene(std::unique_ptr<Scene> scene);

private:
    friend class Component;
    friend class GameObject;
    friend class SceneManager;
    static void Compact();
    static void Register(Component* component);
    static void Unregister(Component* component);
    static void QueueRefresh(Component* component);
    static void MarkForDestroy(GameObject* object);
    static void MarkForDestroy(Component* component);
    static void DestroyLater(GameObject* object, float delaySeconds);
    static Scene& ActiveScene();
    static Scene& PersistentScene();
};

}  // namespace engine
