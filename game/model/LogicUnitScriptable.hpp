#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/Asset.hpp"
#include "game/model/CollectibleLevelSaveData.hpp"
#include "game/model/ObstacleLevelSaveData.hpp"
#include "game/model/PillarLevelSaveData.hpp"

// A reusable chunk of course. The order of each list is the order in which its objects enter
// the course, are spawned and are despawned.
class LogicUnitScriptable : public Engine::Asset {
public:
    std::vector<PillarLevelSaveData> pillarLevelSaveDataCollection;
    std::vector<ObstacleLevelSaveData> obstacleLevelSaveDataCollection;
    std::vector<CollectibleLevelSaveData> collectibleLevelSaveDataCollection;

    // A unit whose last pillar's template name contains "Final" is the last unit of a course.
    bool IsFinal() const {
        return !pillarLevelSaveDataCollection.empty() &&
               pillarLevelSaveDataCollection.back().templateReference &&
               pillarLevelSaveDataCollection.back().templateReference->name().find("Final") !=
                   std::string_view::npos;
    }
};
