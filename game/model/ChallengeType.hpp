/*
 * Tells which goal a challenge measures; None sits at -1, outside the goals numbered from 0.
 */
#pragma once

#include <cstdint>

enum class ChallengeType : std::int32_t {
    None = -1,
    CollectAllTheGoldenCoinsInTheGame = 0,
    ScoreXValueOrMoreInEndlessMode = 1,
    BounceOnXValuePillars = 2,
    ReviveLostBirdXValueTimes = 3,
    ReachExpertLevels = 4,
    ExecuteXValuePerfectLandings = 5,
    PlayXLevels = 6,
};
