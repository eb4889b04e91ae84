#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Exceptions.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/TypeName.hpp"

// A single-instance component of type T, reachable through Instance(). The first component
// created (or enabled while none is registered) wins; a second one logs an error and has its
// component destroyed. Any destruction of a T clears the registration. The registration belongs
// to the current Runtime and ends with it.
// Derived classes that override Awake / OnEnable / OnDestroy call these first.
template <class T>
class SingletonBehaviour : public Engine::Component {
public:
    static T& Instance() {
        T* registered = Registered();
        if (registered == nullptr) {
            throw Engine::InvalidOperationException("No instance of " + Engine::ShortTypeName<T>() +
                                                    " present in scene");
        }
        return *registered;
    }

    static bool HasInstance() { return Registered() != nullptr; }

protected:
    void Awake() override { Register(); }

    void OnEnable() override {
        if (!HasInstance()) {
            Register();
        }
    }

    void OnDestroy() override {
        if (Registration* registration = FindRegistration()) {
            registration->instance = nullptr;
        }
    }

private:
    struct Registration : Engine::Subsystem {
        explicit Registration(Engine::Runtime& /*runtime*/) {}
        // Weak: a destroyed instance reads as absent even before OnDestroy clears it.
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

    void Register() {
        if (HasInstance()) {
            Engine::Log::Error("More than one singleton object of type " + Engine::ShortTypeName<T>() +
                               " exists.");
            Engine::Destroy(*this);
            return;
        }
        Engine::Runtime::Current().GetSubsystem<Registration>().instance = static_cast<T*>(this);
    }
};
