#pragma once

#include "engine/assets/Asset.hpp"
#include "game/model/ActiveObjectTweenData.hpp"
#include "game/model/EffectOnInstanceData.hpp"

namespace Engine {
class Rigidbody;
}

// A looping move or rotation that a pillar, obstacle or coin performs; shared by every user, so
// the operations work on the user's own tweens (EffectOnInstanceData) and the asset stays const.
// Each part (move, rotation) acts only when it is switched on.
class ActiveObjectEffectScriptable : public Engine::Asset {
public:
    bool inLoop = false;
    bool delayTime = false;
    // Seconds to wait before starting (and again at each restart) when delayTime is set.
    float delayTimeValue = 0.0f;
    ActiveObjectTweenData objectTweenData;

    // Creates the body's tweens from its current pose and plays them.
    void InitializeEffect(Engine::Rigidbody& rigidbody, EffectOnInstanceData& instance) const;
    // Aims the tweens again from the body's current pose and restarts them, delay included.
    void RestartEffect(Engine::Rigidbody& rigidbody, EffectOnInstanceData& instance) const;
    void PauseEffect(EffectOnInstanceData& instance) const;
    void SetEffectTimeScale(EffectOnInstanceData& instance, float timeScale) const;
    void KillEffect(EffectOnInstanceData& instance) const;
};
