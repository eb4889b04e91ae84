#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

// Who calls the event manager, or who a listener belongs to: an engine object (a component or
// a game object), any other object, a caller named by a text, or nobody. It decides whether a
// subscription is scene-bound and gives the text that messages show. It does not own what it
// names: a text must outlive the call (literals and long-lived strings do), and an engine object
// is watched, so a destroyed one reads as absent.
class EVMClassInstance {
public:
    EVMClassInstance() = default;
    EVMClassInstance(std::nullptr_t) {}
    EVMClassInstance(const char* text) : text_(text != nullptr ? text : "") {}
    EVMClassInstance(std::string_view text) : text_(text) {}
    EVMClassInstance(const std::string& text) : text_(text) {}

    template <class T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char>) EVMClassInstance(T* object)
        : address_(object), type_(object != nullptr ? &typeid(*object) : nullptr) {
        if constexpr (std::is_base_of_v<Engine::Object, T>) {
            engineObject_ = Engine::Weak<const Engine::Object>(object);
            isEngineObject_ = object != nullptr;
        }
    }

    // The object's address; null for a text or nobody.
    const void* address() const { return address_; }
    // The component named, while it lives; null for anything else.
    const Engine::Component* component() const;
    // A live component whose root object carries no DoNotDestroy: its subscriptions end with the scene.
    bool IsSceneBound() const;
    // "Name (Type)" for an engine object ("null" once destroyed), the type's full name for another
    // object, the text itself, or empty for nobody.
    std::string ToString() const;

private:
    const void* address_ = nullptr;
    const std::type_info* type_ = nullptr;
    Engine::Weak<const Engine::Object> engineObject_;
    bool isEngineObject_ = false;
    std::string_view text_;
};
