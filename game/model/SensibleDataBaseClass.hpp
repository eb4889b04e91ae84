#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/model/SensibleDataKeeperGitMode.hpp"

class SensibleData;

// Base of the saved-progress records; it holds only the run-wide state of the progress. That
// state belongs to the current Runtime and ends with it; every accessor needs a running one.
class SensibleDataBaseClass {
public:
    // Copied from the default-progress asset when the save keeper is created.
    static bool& OfflineMode();
    // Written only through SetGitMode.
    static SensibleDataKeeperGitMode keeperGitMode();
    static std::string& currentUserId();
    // The live progress: every component reads and changes it in memory.
    static std::shared_ptr<SensibleData>& instanceData();
    // A deferred step started (not awaited) by the next SetGitMode; empty when none.
    static std::function<void()>& GitQueue();

    static bool EditorMode() { return false; }
    // Starts and clears GitQueue, then records the mode.
    static void SetGitMode(SensibleDataKeeperGitMode mode);
};
