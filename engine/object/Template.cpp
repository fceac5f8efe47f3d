/*
 * Builds a copy of a template under a parent and names its root, with the whole build bracketed by
 * BeginBuild and EndBuild.
 */
#include "engine/object/Template.h"

#include <stdexcept>

#include "engine/object/ObjectSystem.h"

namespace engine {

GameObject& Template::Instantiate(GameObject& parent, const std::string& copyName) const {
    if (!_build) throw std::logic_error("the template " + _name + " is empty");
    ObjectSystem::BeginBuild();
    GameObject* copy = nullptr;
    try {
        copy = &_build(parent);
    } catch (...) {
        // BeginBuild needs its EndBuild on the failing path too, before the exception goes on.
        ObjectSystem::EndBuild();
        throw;
    }
    copy->SetName(copyName.empty() ? _name : copyName);
    ObjectSystem::EndBuild();
    return *copy;
}

}  // namespace engine
