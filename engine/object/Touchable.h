#pragma once

namespace engine {

// A world object that reacts when it is touched or clicked (an animal, a mat). The component
// that implements it gets OnTouch when a touch lands on the object.
class Touchable {
public:
    virtual ~Touchable() = default;
    virtual void OnTouch() = 0;
};

}  // namespace engine
