#pragma once

class LevelScriptable;
class LogicUnitScriptable;

// Whether two levels play alike, whatever their ids: the same physics (the player's, or the
// same custom values) and the same difficulty groups, whose units hold the same course records.
// Units are compared by what they hold, not by name: two copies of one unit under two ids make
// the same course.
class LevelLikeness {
public:
    static bool SameLevel(const LevelScriptable& a, const LevelScriptable& b);
    static bool SameUnit(const LogicUnitScriptable* a, const LogicUnitScriptable* b);
};
