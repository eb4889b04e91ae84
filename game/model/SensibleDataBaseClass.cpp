#include "game/model/SensibleDataBaseClass.hpp"

#include "game/model/SensibleData.hpp"

bool SensibleDataBaseClass::OfflineMode = false;
SensibleDataKeeperGitMode SensibleDataBaseClass::keeperGitMode =
    SensibleDataKeeperGitMode::UnCommittedChanges;
std::string SensibleDataBaseClass::currentUserId;
std::shared_ptr<SensibleData> SensibleDataBaseClass::instanceData;
std::function<void()> SensibleDataBaseClass::GitQueue;

void SensibleDataBaseClass::SetGitMode(SensibleDataKeeperGitMode mode) {
    // Moved out before it runs, so that the step may touch GitQueue safely; the queue is cleared
    // afterwards all the same.
    const std::function<void()> step = std::move(GitQueue);
    if (step) {
        step();
    }
    GitQueue = nullptr;
    keeperGitMode = mode;
}
