#pragma once

#include <vector>

#include "engine/assets/Asset.hpp"

// How the Story level end animates its result and what each golden coin pays the first time the
// level's record reaches it. The content reader requires three bonuses, one per coin slot.
class LevelEndStoryScoreSettings : public Engine::Asset {
public:
    // Seconds between the level-end view opening and the result's animation.
    float animationDelay = 0.0f;
    // Seconds of one coin icon's fade-in.
    float collectibleEffectTime = 0.0f;
    // Seconds of one bonus label's fade-in.
    float bonusValueEffectTime = 0.0f;
    // Entry i: the coins paid for the level's i-th golden coin.
    std::vector<int> coinsToGiveForCollectibleCollection;
};
