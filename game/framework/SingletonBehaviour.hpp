#pragma once

#include "engine/core/Component.hpp"
#include "game/framework/SingletonRegistration.hpp"

// A single-instance component of type T, reachable through Instance(). The first component
// created (or enabled while none is registered) wins; a second one logs an error and has its
// component destroyed. Any destruction of a T clears the registration. The registration belongs
// to the current Runtime and ends with it.
// Derived classes that override Awake / OnEnable / OnDestroy call these first.
template <class T>
class SingletonBehaviour : public Engine::Component {
public:
    static T& Instance() { return SingletonRegistration<T>::Instance(); }
    static bool HasInstance() { return SingletonRegistration<T>::HasInstance(); }

protected:
    void Awake() override { Register(); }

    void OnEnable() override {
        if (!HasInstance()) {
            Register();
        }
    }

    void OnDestroy() override { SingletonRegistration<T>::Clear(); }

private:
    void Register() { SingletonRegistration<T>::Register(static_cast<T&>(*this)); }
};
