#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Exceptions.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeName.hpp"

// A single-instance component of type T, reachable through Instance(). The first component
// created (or enabled while none is registered) wins; a second one logs an error and has its
// component destroyed. Any destruction of a T clears the registration.
// Derived classes that override Awake / OnEnable / OnDestroy call these first.
template <class T>
class SingletonBehaviour : public Engine::Component {
public:
    static T& Instance() {
        if (!HasInstance()) {
            throw Engine::InvalidOperationException("No instance of " + Engine::ShortTypeName<T>() +
                                                    " present in scene");
        }
        return *instance_.get();
    }

    static bool HasInstance() { return static_cast<bool>(instance_); }

protected:
    void Awake() override { Register(); }

    void OnEnable() override {
        if (!HasInstance()) {
            Register();
        }
    }

    void OnDestroy() override { instance_ = nullptr; }

private:
    void Register() {
        if (HasInstance()) {
            Engine::Log::Error("More than one singleton object of type " + Engine::ShortTypeName<T>() +
                               " exists.");
            Engine::Destroy(*this);
            return;
        }
        instance_ = static_cast<T*>(this);
    }

    // Weak: a destroyed instance reads as absent even before OnDestroy clears it.
    static inline Engine::Weak<T> instance_;
};
