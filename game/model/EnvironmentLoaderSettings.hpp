#pragma once

#include <vector>

#include "engine/assets/Asset.hpp"
#include "engine/assets/ObjectTemplate.hpp"
#include "engine/render/Material.hpp"

// The authored values of the course generator: look-ahead and look-behind distances, the
// first pillar's template, the special obstacle material, the obstacles' ceiling, and one pool per
// template.
class EnvironmentLoaderSettings : public Engine::Asset {
public:
    struct Pool {
        Engine::ObjectTemplate* objectTemplate = nullptr;
        // Objects made before play; a course never has more of this template alive at once.
        int capacity = 0;
    };

    float spawnRelativeOffset = 0.0f;
    float deSpawnRelativeOffset = 0.0f;
    Engine::ObjectTemplate* pillarInitialTemplate = nullptr;
    Engine::Material* obstacleSpecialMaterial = nullptr;
    // The course height (world y) no obstacle reaches, moving or still: below the HUD's band at the
    // top of the match camera's view.
    float obstacleCeiling = 0.0f;
    std::vector<Pool> poolerCollection;

    const Pool* FindPool(const Engine::ObjectTemplate* objectTemplate) const {
        for (const Pool& pool : poolerCollection) {
            if (pool.objectTemplate == objectTemplate) {
                return &pool;
            }
        }
        return nullptr;
    }
};
