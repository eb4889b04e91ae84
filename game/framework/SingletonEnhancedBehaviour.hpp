#pragma once

#include "game/framework/EnhancedBehaviour.hpp"
#include "game/framework/SingletonRegistration.hpp"

// SingletonBehaviour<T> on the enhanced lifecycle: registered at creation in run mode, after the
// base has started listening for the scene load; an enable in run mode registers a surviving
// component when none is registered. Any destruction of a T, and the application's quit, clear
// the registration. In edit mode nothing registers. Derived classes that override these phases
// or OnDestroy / OnApplicationQuit call these first.
template <class T>
class SingletonEnhancedBehaviour : public EnhancedBehaviour {
public:
    static T& Instance() { return SingletonRegistration<T>::Instance(); }
    static bool HasInstance() { return SingletonRegistration<T>::HasInstance(); }

protected:
    void AwakeRunMode() override {
        EnhancedBehaviour::AwakeRunMode();
        Register();
    }

    void OnEnableRunMode() override {
        EnhancedBehaviour::OnEnableRunMode();
        if (!HasInstance()) {
            Register();
        }
    }

    void OnDestroy() override { SingletonRegistration<T>::Clear(); }
    void OnApplicationQuit() override { SingletonRegistration<T>::Clear(); }

private:
    void Register() { SingletonRegistration<T>::Register(static_cast<T&>(*this)); }
};
