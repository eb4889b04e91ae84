/*
 * Puts saved progress and match state where the game code looks for them, and ties the reset of
 * the match state to the end of the Runtime through a subsystem.
 */
#include "tests/support/LiveGameState.hpp"

#include <utility>

#include "engine/core/Runtime.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "tests/support/DefaultProgress.hpp"

namespace TestSupport {

namespace {

// Resets the last published state when its Runtime ends.
struct PublishedMatchState : Engine::Subsystem {
    explicit PublishedMatchState(Engine::Runtime& /*runtime*/) {}
    ~PublishedMatchState() override {
        if (state != nullptr) {
            state->ResetToDefault();
        }
    }
    // Holds one state, so publishing a second one in the same Runtime means that just the second
    // is reset at the end.
    SensibleDataOnClientSettings* state = nullptr;
};

}  // namespace

void SetLiveProgress(std::shared_ptr<SensibleData> progress) {
    SensibleDataBaseClass::instanceData() = std::move(progress);
}

SensibleData& SetLiveProgressFrom(const SensibleDataOnServerSettings& defaults) {
    std::shared_ptr<SensibleData> progress = CopyOfProgress(defaults);
    // Taken before the pointer is moved away; it stays valid for as long as this progress is live.
    SensibleData& live = *progress;
    SetLiveProgress(std::move(progress));
    return live;
}

void PublishMatchState(SensibleDataOnClientSettings& state) {
    GameplaySceneManager::sensibleDataOnClientSettings() = &state;
    Engine::Runtime::Current().GetSubsystem<PublishedMatchState>().state = &state;
}

void PublishMatchStateAtSavedLevel(SensibleDataOnClientSettings& state) {
    // The reset comes first, since it would wipe the level prepared on the next line.
    state.ResetToDefault();
    state.SetPreLoadLevelVariables();
    PublishMatchState(state);
}

}  // namespace TestSupport
