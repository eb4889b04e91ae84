#pragma once

#include "engine/assets/ObjectTemplate.hpp"

class ActiveObjectEffectScriptable;

// One pillar of a logic unit. The pillar stands at height yPosition with a vertical scale of
// 2 * yPosition + 29, so its top is at 2 * yPosition + 14.5.
struct PillarLevelSaveData {
    Engine::ObjectTemplate* templateReference = nullptr;
    float xPosition = 0.0f;
    float yPosition = 0.0f;
    // Width and depth; half of it is the landing half-width.
    float xzDimension = 0.0f;
    // Motion from the start of the match until the bird lands on it, or none.
    ActiveObjectEffectScriptable* onMatchStartedEffect = nullptr;
    // Motion that starts when the bird lands on it, or none.
    ActiveObjectEffectScriptable* onPillarReachedEffect = nullptr;

    float Top() const { return 2.0f * yPosition + 14.5f; }
    // Where a bird put on this pillar (at a match start or a revive) has its centre: this high
    // above the record's height, plus half the pillar's width, and it drops onto the top.
    float BirdPlacementHeight() const { return yPosition + birdStandHeight + 0.5f * xzDimension; }

    static constexpr float birdStandHeight = 10.0f;
};
