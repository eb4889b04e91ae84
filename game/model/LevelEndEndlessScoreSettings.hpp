#pragma once

#include "engine/assets/Asset.hpp"

// How the Endless level end animates its result and what a point of score pays.
class LevelEndEndlessScoreSettings : public Engine::Asset {
public:
    // Seconds between the level-end view opening and the result's animation.
    float animationDelay = 0.0f;
    // Coins per point of score (the product is rounded down).
    float scoreCoinMultiplier = 0.0f;
    // Seconds of each panel's fade-in.
    float bonusValueEffectTime = 0.0f;
};
