#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// Base of everything that lives in a scene (game objects and components). Holding a raw
// pointer to another object is unsafe once that object may be destroyed; Weak<T> answers
// null after the destruction, as the engine's destroyed objects compare equal to null.
class Object {
public:
    Object() = default;
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    // Copies into the name's own storage, so renaming a pooled object at each spawn allocates
    // only when a name grows past every one it had before.
    void SetName(std::string_view name) { name_.assign(name); }
    // Room for names up to that length, so renaming never allocates.
    void ReserveName(std::size_t length) { name_.reserve(length); }

    // Marked for destruction: the object goes away at the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

protected:
    explicit Object(std::string name) : name_(std::move(name)) {}

private:
    template <class T>
    friend class Weak;
    friend class ObjectWorld;

    std::string name_;
    bool destroyRequested_ = false;
    // Expires with the object; Weak<T> watches it.
    std::shared_ptr<const int> lifeToken_ = std::make_shared<const int>(0);
};

// A non-owning reference that becomes null when its object is destroyed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* object) : object_(object), token_(object != nullptr ? object->lifeToken_ : nullptr) {}
    Weak(T& object) : Weak(&object) {}

    T* get() const { return token_.expired() ? nullptr : object_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Weak& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* object_ = nullptr;
    std::weak_ptr<const int> token_;
};

}  // namespace Engine
