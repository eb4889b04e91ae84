#pragma once

#include <string>
#include <vector>

class LogicUnitScriptable;

// A logic unit as one level uses it, with the units that may not directly follow it.
class LogicUnitLevelElement {
public:
    LogicUnitScriptable* logicUnitScriptable = nullptr;
    std::vector<LogicUnitScriptable*> logicUnitExclusionCollection;
    // Label for the authoring tool; the game never reads it.
    std::string exclusionList = "Units Excluded => ";

    // Rebuilds the label after the exclusions changed.
    void ChangeFoldoutName();
    bool Excludes(const LogicUnitScriptable* unit) const;
};
