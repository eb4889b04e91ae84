#pragma once

#include <vector>

#include "engine/core/Vector2.hpp"
#include "game/model/LogicUnitLevelElement.hpp"

// The candidates of one difficulty. rangeLeap (x = minimum, y = maximum) is the number of
// units placed at this difficulty before the generator may move on, and the number at which
// it surely does; the last group's range is never used.
struct LogicUnitDifficultyGroup {
    int rangeLeapMin = 0;
    int rangeLeapMax = 0;
    std::vector<LogicUnitLevelElement> logicUnitLevelElementCollection;
};
