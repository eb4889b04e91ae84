#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Exceptions.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/TypeName.hpp"

// The one registered instance of T in the current Runtime, shared by the single-instance
// component bases (SingletonBehaviour<T>, SingletonEnhancedBehaviour<T>). The registration is
// weak: a destroyed instance reads as absent even before it is cleared.
template <class T>
class SingletonRegistration {
public:
    SingletonRegistration() = delete;

    static T& Instance() {
        T* registered = Registered();
        if (registered == nullptr) {
            throw Engine::InvalidOperationException("No instance of " + Engine::ShortTypeName<T>() +
                                                    " present in scene");
        }
        return *registered;
    }

    static bool HasInstance() { return Registered() != nullptr; }

    // Registers the candidate, or, when an instance is alive already, logs the error and destroys
    // the candidate component (its object stays), leaving the registration as it was.
    static void Register(T& candidate) {
        if (HasInstance()) {
            Engine::Log::Error("More than one singleton object of type " + Engine::ShortTypeName<T>() +
                               " exists.");
            Engine::Destroy(static_cast<Engine::Component&>(candidate));
            return;
        }
        Engine::Runtime::Current().GetSubsystem<Registration>().instance = &candidate;
    }

    static void Clear() {
        if (Registration* registration = FindRegistration()) {
            registration->instance = nullptr;
        }
    }

private:
    struct Registration : Engine::Subsystem {
        explicit Registration(Engine::Runtime& /*runtime*/) {}
        Engine::Weak<T> instance;
    };

    // Asking never registers: without a Runtime, or before the first registration, there is none.
    static Registration* FindRegistration() {
        Engine::Runtime* runtime = Engine::Runtime::TryCurrent();
        return runtime != nullptr ? runtime->FindSubsystem<Registration>() : nullptr;
    }

    static T* Registered() {
        const Registration* registration = FindRegistration();
        return registration != nullptr ? registration->instance.get() : nullptr;
    }
};
