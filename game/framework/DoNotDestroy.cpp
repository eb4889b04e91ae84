/*
 * Registers the object with SceneManager in Awake; IsPersistent tests only the component's
 * presence, not that registration.
 */
#include "game/framework/DoNotDestroy.hpp"

#include "engine/core/SceneManager.hpp"

bool DoNotDestroy::IsPersistent(const Engine::Component& component) {
    return component.transform().root().gameObject().GetComponent<DoNotDestroy>() != nullptr;
}

void DoNotDestroy::Awake() {
    Engine::SceneManager::DontDestroyOnLoad(gameObject());
}
