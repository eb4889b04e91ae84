#pragma once

#include "engine/assets/ObjectTemplate.hpp"

class ActiveObjectEffectScriptable;

// One coin of a logic unit, standing at exactly (x, yPosition, 0).
struct CollectibleLevelSaveData {
    Engine::ObjectTemplate* templateReference = nullptr;
    float xPosition = 0.0f;
    float yPosition = 0.0f;
    // Uniform scale.
    float xzyDimension = 0.0f;
    ActiveObjectEffectScriptable* onMatchStartedEffect = nullptr;
};
