#pragma once

#include "game/model/EffectOnInstanceData.hpp"

namespace Engine {
class Rigidbody;
}
class ActiveObjectEffectScriptable;

// One effect slot of a course object: the shared effect the loader put there at spawn (or none,
// and then every operation does nothing) and this object's tweens of it.
class ActiveObjectEffectData {
public:
    ActiveObjectEffectScriptable* activeObjectEffectScriptable = nullptr;
    EffectOnInstanceData effectOnInstanceData;

    // Creates and plays the tweens from the body's current pose.
    void InitializeEffect(Engine::Rigidbody& rigidbody);
    // Re-aims the tweens from the body's current pose and restarts them, delay included.
    void RestartEffect(Engine::Rigidbody& rigidbody);
    void PauseEffect();
    // The tweens' own time scale: 0 freezes them, 1 runs them.
    void SetEffectTimeScale(float timeScale);
    // Destroys the tweens without completing them.
    void KillEffect();
};
