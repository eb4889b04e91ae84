#pragma once

#include <map>

#include "engine/assets/Asset.hpp"
#include "engine/assets/ObjectTemplate.hpp"
#include "game/model/ParallaxType.hpp"

// The authored values of the backdrop: distances and one tile pool per layer.
class ParallaxLoaderSettings : public Engine::Asset {
public:
    struct Pool {
        Engine::ObjectTemplate* tileTemplate = nullptr;
        int capacity = 0;
    };

    float spawnRelativeOffset = 0.0f;
    float deSpawnRelativeOffset = 0.0f;
    std::map<ParallaxType, Pool> poolerCollection;
};
