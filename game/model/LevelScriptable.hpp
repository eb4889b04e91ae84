#pragma once

#include <vector>

#include "engine/assets/Asset.hpp"
#include "game/model/LogicUnitDifficultyGroup.hpp"

class LevelScriptable : public Engine::Asset {
public:
    // When set, the six values below replace the player's default physics for this level.
    bool customPhysics = false;
    float gravity = 0.0f;
    float frontForceModule = 0.0f;
    float maxFrontVelocityValue = 0.0f;
    float upForceModule = 0.0f;
    float maxUpVelocityValue = 0.0f;
    float maxDownVelocityValue = 0.0f;
    // Index = difficulty, from 0.
    std::vector<LogicUnitDifficultyGroup> logicUnitDifficultyGroupCollection;
};
