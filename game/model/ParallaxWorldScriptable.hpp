#pragma once

#include <map>
#include <vector>

#include "engine/assets/Asset.hpp"
#include "game/model/ParallaxData.hpp"
#include "game/model/ParallaxType.hpp"
#include "game/model/ParallaxUnitLevelElement.hpp"

// The backdrop of one world. The first unit element always starts a row.
class ParallaxWorldScriptable : public Engine::Asset {
public:
    std::map<ParallaxType, ParallaxData> parallaxDataCollection;
    std::vector<ParallaxUnitLevelElement> parallaxUnitLevelElementCollection;
};
