#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/object/GameObject.h"

namespace engine {

// A piece of a screen that code copies at run time (an item card, a step button): a function
// that builds the object tree under a parent and returns its root. A controller is handed one
// by its scene the way it is handed a reference, and copies it under a parent with a new name.
class Template {
public:
    using Build = std::function<GameObject&(GameObject& parent)>;

    Template() = default;
    Template(std::string name, Build build) : _name(std::move(name)), _build(std::move(build)) {}

    explicit operator bool() const { return static_cast<bool>(_build); }
    const std::string& Name() const { return _name; }

    // Builds a copy under `parent` named `copyName` (the template's name when empty). Awake and
    // OnEnable of its components run once the whole copy is built, so they see its references.
    GameObject& Instantiate(GameObject& parent, const std::string& copyName = "") const;

private:
    std::string _name;
    Build _build;
};

}  // namespace engine
