#pragma once

#include "engine/assets/Asset.hpp"
#include "game/level/ActiveObjectTweenData.hpp"

// A looping move or rotation that a pillar, obstacle or coin performs; shared by every user.
class ActiveObjectEffectScriptable : public Engine::Asset {
public:
    bool inLoop = false;
    bool delayTime = false;
    // Seconds to wait before starting (and again at each restart) when delayTime is set.
    float delayTimeValue = 0.0f;
    ActiveObjectTweenData objectTweenData;
};
