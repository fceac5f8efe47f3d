#pragma once
#include <memory>
#include <string>

namespace engine {

// Every engine object carries a life token; a Ref holds a weak link to it, so a reference kept
// across frames reads as null once the object is gone instead of dangling. Event handlers and
// completion callbacks are tied to a Lifetime the same way: they die with it. Code that is not
// an engine object (a test, a static service) keeps a plain Lifetime as the scope of what it
// subscribes.
struct LifeToken {};

class Lifetime {
public:
    Lifetime() : _token(std::make_shared<LifeToken>()) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() = default;

    std::weak_ptr<LifeToken> Token() const { return _token; }
    bool Alive() const { return _token != nullptr; }
    // Who this is, for the log line of a failure inside one of its hooks or handlers.
    virtual std::string Describe() const { return "a handler scope"; }

protected:
    // Called when the object is really destroyed: every Ref to it turns null from here on.
    void EndLife() { _token.reset(); }

private:
    std::shared_ptr<LifeToken> _token;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _object(object) {
        if (object) _token = object->Token();
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
    Ref(const Ref<U>& other) : _object(other.Get()), _token(other.TokenOf()) {}

    T* Get() const { return _token.expired() ? nullptr : _object; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Ref(); }

    std::weak_ptr<LifeToken> TokenOf() const { return _token; }

private:
    T* _object = nullptr;
    std::weak_ptr<LifeToken> _token;
};

}  // namespace engine
