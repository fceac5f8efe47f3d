#pragma once

namespace engine {

// A world object that reacts when it is touched or clicked (an animal, a mat). The component
// that implements it gets OnTouch when a touch lands on the object, or on a picture of a child
// of it, and nothing is drawn over that spot: only the topmost thing under a finger takes it.
class Touchable {
public:
    virtual ~Touchable() = default;
    virtual void OnTouch() = 0;
};

}  // namespace engine
