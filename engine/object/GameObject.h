#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Math.h"
#include "engine/object/Ref.h"

namespace engine {

class Scene;

// A named node of a scene: an active flag, children and components, all owned through
// unique_ptr. Keep a Ref<GameObject> to refer to one across frames.
class GameObject : public Lifetime {
public:
    // Makes an object under `parent`, or as a root of the active scene when there is none.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    // Marks the object for destruction at the end of the frame.
    static void Destroy(GameObject& object);
    // Destroys the object at the end of the frame in which `delaySeconds` of game time have
    // passed (frozen while the time scale is 0); nothing happens if it is gone by then.
    static void Destroy(GameObject& object, float delaySeconds);
    // Moves a root object out of its scene into the set of objects that outlive scene loads.
    static void DontDestroyOnLoad(GameObject& object);

    ~GameObject();

    const std::string& Name() const { return _name; }
    // Names from the scene root down, joined by "/": what the automation script finds it by.
    std::string Path() const;
    std::string Describe() const override { return Path(); }
    void SetName(std::string name) { _name = std::move(name); }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyed() const { return _destroyMarked; }

    GameObject* Parent() const { return _parent; }
    // Moves this object under `parent` (or to the roots of its scene when null), keeping it alive.
    void SetParent(GameObject* parent);
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return _children; }
    GameObject* Child(std::string_view name) const;
    // Finds a descendant by names joined with "/".
    GameObject* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    Transform transform;
    Vec2 WorldPosition() const;
    float WorldRotation() const;
    Vec2 WorldScale() const;
    void SetWorldPosition(Vec2 position);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_tornDown) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_tornDown) out.push_back(t);
        return out;
    }
    // Components whose class is exactly T (a subclass does not count), in component order.
    template <class T>
    std::vector<T*> GetComponentsExact() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (const Component& component = *c; !c->_tornDown && typeid(component) == typeid(T))
                out.push_back(static_cast<T*>(c.get()));
        return out;
    }
    template <class T>
    T* GetComponentExact() const {
        for (auto& c : _components)
            if (const Component& component = *c; !c->_tornDown && typeid(component) == typeid(T))
                return static_cast<T*>(c.get());
        return nullptr;
    }
    // This object's component of type T, else the first one found depth-first below it.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    // Changes whenever a component is added or removed, for caches of what the object holds.
    std::uint64_t ComponentsVersion() const { return _componentsVersion; }

private:
    friend class ObjectSystem;
    friend class Scene;
    GameObject(std::string name) : _name(std::move(name)) {}
    void Attach(std::unique_ptr<Component> component);
    void RefreshTree();
    void TearDownTree();
    std::unique_ptr<GameObject> DetachSelf();

    std::string _name;
    bool _activeSelf = true;
    bool _destroyMarked = false;
    GameObject* _parent = nullptr;
    Scene* _scene = nullptr;  // the scene that holds the root of this object
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::uint64_t _componentsVersion = 0;
};

}  // namespace engine
