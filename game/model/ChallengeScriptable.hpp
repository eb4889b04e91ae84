#pragma once

#include <map>
#include <string>

#include "engine/assets/Asset.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "game/model/ChallengeType.hpp"

// A goal measured on the saved progress. Descriptions may hold "[X]" (current value), "[Y]"
// (the threshold) and "[EL]" (a line break).
class ChallengeScriptable : public Engine::Asset {
public:
    ChallengeType challengeType = ChallengeType::None;
    std::map<Engine::SystemLanguage, std::string> uiDescriptionCollection;
    int valueToReach = 0;
};
