/*
 * Forwards each operation on a slot to the shared effect, handing over this object's own tweens to
 * work on. The null check in each method lets callers drive a slot without asking whether it is
 * filled.
 */
#include "game/model/ActiveObjectEffectData.hpp"

#include "game/model/ActiveObjectEffectScriptable.hpp"

void ActiveObjectEffectData::InitializeEffect(Engine::Rigidbody& rigidbody) {
    if (activeObjectEffectScriptable != nullptr) {
        activeObjectEffectScriptable->InitializeEffect(rigidbody, effectOnInstanceData);
    }
}

// Needs an earlier InitializeEffect with the same effect, because restarting re-aims existing
// tweens and creates none.
void ActiveObjectEffectData::RestartEffect(Engine::Rigidbody& rigidbody) {
    if (activeObjectEffectScriptable != nullptr) {
        activeObjectEffectScriptable->RestartEffect(rigidbody, effectOnInstanceData);
    }
}

void ActiveObjectEffectData::PauseEffect() {
    if (activeObjectEffectScriptable != nullptr) {
        activeObjectEffectScriptable->PauseEffect(effectOnInstanceData);
    }
}

void ActiveObjectEffectData::SetEffectTimeScale(float timeScale) {
    if (activeObjectEffectScriptable != nullptr) {
        activeObjectEffectScriptable->SetEffectTimeScale(effectOnInstanceData, timeScale);
    }
}

void ActiveObjectEffectData::KillEffect() {
    if (activeObjectEffectScriptable != nullptr) {
        activeObjectEffectScriptable->KillEffect(effectOnInstanceData);
    }
}
