#pragma once

#include <map>
#include <memory>
#include <vector>

#include "game/model/ChallengeType.hpp"
#include "game/model/UserFeedbackType.hpp"

class SensibleDataWorld;

// The collections of the saved progress. They are held through shared pointers because the live
// progress and the default-progress asset share the same objects (a change made during play is
// seen through both), and because an absent collection (null) differs from an empty one.

// Entry i: the character of index i is owned.
using CharacterFlagList = std::vector<bool>;
// Completed challenges.
using ChallengeStatusMap = std::map<ChallengeType, bool>;
// Feedback switched on.
using UserFeedbackMap = std::map<UserFeedbackType, bool>;
// One record per Story world, in content order.
using WorldRecordList = std::vector<std::shared_ptr<SensibleDataWorld>>;
// Entry i: the coin record (0 to 3) of level i of a world.
using LevelRecordList = std::vector<int>;
