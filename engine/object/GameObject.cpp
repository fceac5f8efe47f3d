/*
 * Keeps the object tree: unique_ptr lists in parents and scenes own the nodes, while _parent and
 * _scene are plain back pointers that must change together with those lists. Changing the active
 * flag or the parent, or attaching a component, leads to Component::Refresh, run at once or queued
 * while a scene is being built. Destroy only marks or schedules; ObjectSystem later tears the
 * object down, detaches it and frees it. World transforms are computed on each call by walking up
 * the parents.
 */
#include "engine/object/GameObject.h"

#include <algorithm>

#include "engine/object/ObjectSystem.h"
#include "engine/object/Scene.h"

namespace engine {

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject& object = *owned;
    if (parent) {
        object._parent = parent;
        object._scene = parent->_scene;
        parent->_children.push_back(std::move(owned));
    } else {
        Scene& scene = ObjectSystem::ActiveScene();
        object._scene = &scene;
        scene._roots.push_back(std::move(owned));
    }
    return object;
}

// Also covers objects that go down with their scene without having been marked. After
// DestroyMarked this is a second pass, so Component::TearDown has to accept being called again.
GameObject::~GameObject() {
    TearDownTree();
    // Children and components go with their owner; tear-down has already run their hooks.
}

void GameObject::Destroy(GameObject& object) {
    // Keeps an object from being queued twice. The same flag hides it from Child() and Find() at
    // once, though it stays in the tree until it is freed.
    if (object._destroyMarked) return;
    ObjectSystem::MarkForDestroy(&object);
}

void GameObject::Destroy(GameObject& object, float delaySeconds) {
    if (object._destroyMarked) return;
    ObjectSystem::DestroyLater(&object, delaySeconds);
}

std::string GameObject::Path() const {
    std::string path = _name;
    for (const GameObject* o = _parent; o; o = o->_parent) path = o->_name + "/" + path;
    return path;
}

void GameObject::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->_parent) root = root->_parent;
    Scene& persistent = ObjectSystem::PersistentScene();
    if (root->_scene == &persistent) return;
    // Detach while _scene still names the old scene: DetachSelf looks for a root in
    // _scene->_roots. The walk below then moves the whole subtree to the new scene.
    auto owned = root->DetachSelf();
    persistent._roots.push_back(std::move(owned));
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->_scene = &persistent;
        for (auto& c : o->_children) stack.push_back(c.get());
    }
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (!o->_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshTree();
}

void GameObject::RefreshTree() {
    if (ObjectSystem::Building()) {
        for (auto& c : _components) ObjectSystem::QueueRefresh(c.get());
    } else {
        // Copies: a hook may add components or children while we walk.
        std::vector<Component*> components;
        for (auto& c : _components) components.push_back(c.get());
        // A hook may free this object. The token shows that, and returning then keeps _children
        // from being read afterwards. A component added by a hook is not in the copy, but Attach
        // refreshes it itself.
        auto token = Token();
        for (auto* c : components) {
            if (token.expired()) return;
            c->Refresh();
        }
    }
    std::vector<GameObject*> children;
    for (auto& c : _children) children.push_back(c.get());
    for (auto* c : children) c->RefreshTree();
}

// Relies on the object being in the list that _parent, or _scene for a root, points to. Clears
// _parent but leaves _scene, which the caller updates.
std::unique_ptr<GameObject> GameObject::DetachSelf() {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
    return owned;
}

// Keeps the local transform, so the world position can change with the new parent. The whole
// subtree gets its new _scene before RefreshTree runs hooks that might look at it.
void GameObject::SetParent(GameObject* parent) {
    if (parent == _parent) return;
    for (GameObject* p = parent; p; p = p->_parent)
        if (p == this) return;  // would make a cycle
    auto owned = DetachSelf();
    if (parent) {
        _parent = parent;
        parent->_children.push_back(std::move(owned));
    } else {
        _scene->_roots.push_back(std::move(owned));
    }
    Scene* scene = parent ? parent->_scene : _scene;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->_scene = scene;
        for (auto& c : o->_children) stack.push_back(c.get());
    }
    RefreshTree();
}

GameObject* GameObject::Child(std::string_view name) const {
    for (auto& c : _children)
        if (c->_name == name && !c->_destroyMarked) return c.get();
    return nullptr;
}

// An empty path gives this object itself, and inactive objects are found too. "A/B" first looks up
// child "A" and leaves "B", which has no slash and so becomes the last step.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        const auto slash = path.find('/');
        const auto part = path.substr(0, slash);
        current = current->Child(part);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

int GameObject::SiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : _scene->_roots;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    const int current = SiblingIndex();
    if (current < 0) return;
    // The index is the final position, after removal. With A, B, C, D, moving A to 2 leaves B, C,
    // D and inserts before D: B, C, A, D. The last allowed index equals the size after the erase,
    // which inserts at the end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    auto owned = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + index, std::move(owned));
}

Vec2 GameObject::WorldPosition() const {
    // Each step takes p from an object's space into its parent's: scale, rotate, then shift. A
    // local (1, 0) under a parent at (10, 0), turned 90 degrees and scaled by 2, becomes (2, 0),
    // (0, 2), then (10, 2).
    Vec2 p = transform.LocalPosition;
    for (const GameObject* o = _parent; o; o = o->_parent)
        p = o->transform.LocalPosition + Rotate(p * o->transform.LocalScale, o->transform.LocalRotation);
    return p;
}

float GameObject::WorldRotation() const {
    float r = 0;
    for (const GameObject* o = this; o; o = o->_parent) r += o->transform.LocalRotation;
    return r;
}

Vec2 GameObject::WorldScale() const {
    Vec2 s{1, 1};
    for (const GameObject* o = this; o; o = o->_parent) s = s * o->transform.LocalScale;
    return s;
}

void GameObject::SetWorldPosition(Vec2 position) {
    if (!_parent) {
        transform.LocalPosition = position;
        return;
    }
    const Vec2 origin = _parent->WorldPosition();
    const Vec2 scale = _parent->WorldScale();
    // Takes the steps back in reverse order: for that parent, (10, 2) becomes (0, 2), then (2, 0),
    // then (1, 0). An axis with scale 0 cannot be inverted and gets 0.
    Vec2 local = Rotate(position - origin, -_parent->WorldRotation());
    transform.LocalPosition = {scale.x != 0 ? local.x / scale.x : 0, scale.y != 0 ? local.y / scale.y : 0};
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Owner, list entry and update slot are all in place before Refresh, since its hooks may
    // already use the object.
    c->_owner = this;
    _components.push_back(std::move(component));
    ++_componentsVersion;
    ObjectSystem::Register(c);
    if (ObjectSystem::Building())
        ObjectSystem::QueueRefresh(c);
    else
        c->Refresh();
}

void GameObject::TearDownTree() {
    for (auto& c : _components) c->TearDown();
    for (auto& child : _children) child->TearDownTree();
    // Comes last, so that a Ref to this object still resolves in the hooks of its components and
    // descendants.
    EndLife();
}

}  // namespace engine
