#include "game/model/SensibleDataBaseClass.hpp"

#include "engine/core/Runtime.hpp"
#include "game/model/SensibleData.hpp"

namespace {

// The values behind SensibleDataBaseClass, one set per Runtime.
struct SensibleDataBaseState : Engine::Subsystem {
    explicit SensibleDataBaseState(Engine::Runtime& /*runtime*/) {}

    bool OfflineMode = false;
    SensibleDataKeeperGitMode keeperGitMode = SensibleDataKeeperGitMode::UnCommittedChanges;
    std::string currentUserId;
    std::shared_ptr<SensibleData> instanceData;
    std::function<void()> GitQueue;
};

SensibleDataBaseState& State() {
    return Engine::Runtime::Current().GetSubsystem<SensibleDataBaseState>();
}

}  // namespace

bool& SensibleDataBaseClass::OfflineMode() {
    return State().OfflineMode;
}

SensibleDataKeeperGitMode SensibleDataBaseClass::keeperGitMode() {
    return State().keeperGitMode;
}

std::string& SensibleDataBaseClass::currentUserId() {
    return State().currentUserId;
}

std::shared_ptr<SensibleData>& SensibleDataBaseClass::instanceData() {
    return State().instanceData;
}

std::function<void()>& SensibleDataBaseClass::GitQueue() {
    return State().GitQueue;
}

void SensibleDataBaseClass::SetGitMode(SensibleDataKeeperGitMode mode) {
    SensibleDataBaseState& state = State();
    // Moved out before it runs, so that the step may touch GitQueue safely; the queue is cleared
    // afterwards all the same.
    const std::function<void()> step = std::move(state.GitQueue);
    if (step) {
        step();
    }
    state.GitQueue = nullptr;
    state.keeperGitMode = mode;
}
