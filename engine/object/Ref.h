#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace engine {

// Every engine object carries a life token; a Ref holds a weak link to it, so a reference kept
// across frames reads as null once the object is gone instead of dangling, and dereferencing it
// then (or before it was ever set) is an error that names its type. Event handlers and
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

// Thrown when an empty Ref, or one whose object is gone, is dereferenced. Reading a missing
// reference as null would let the code go on doing nothing where it meant to do something; this
// names the type, and the failure barrier adds the component and object it happened in.
class MissingReference : public std::logic_error {
public:
    // `dead`: the Ref once named an object that is gone, as opposed to never being set.
    MissingReference(const std::type_info& type, bool dead);
};

// The readable name of a type, namespaces included ("engine::Button").
std::string TypeNameOf(const std::type_info& type);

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

    // Null when empty or gone: for code that allows the reference to be absent and says so.
    T* Get() const { return _token.expired() ? nullptr : _object; }
    // Dereferencing a missing reference throws MissingReference; check first (or use Get())
    // where it may be absent, and never in a destructor or another path that must not throw.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Ref(); }

    std::weak_ptr<LifeToken> TokenOf() const { return _token; }

private:
    T* Checked() const {
        if (T* object = Get()) return object;
        throw MissingReference(typeid(T), _object != nullptr);
    }

    T* _object = nullptr;
    std::weak_ptr<LifeToken> _token;
};

}  // namespace engine
