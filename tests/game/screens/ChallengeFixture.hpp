#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/ChallengeScriptable.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/SensibleDataOnServerSettings.hpp"
#include "tests/support/DefaultProgress.hpp"
#include "tests/support/LiveGameState.hpp"

namespace ChallengeFixture {

// The seven challenges, each with a threshold of 10, in a published game state over a fresh copy
// of the hand-made default progress (every challenge open, every counter at 0).
struct ChallengeWorld {
    std::array<ChallengeScriptable, 7> challenges;
    SensibleDataOnClientSettings state;
    std::unique_ptr<SensibleDataOnServerSettings> defaults = TestSupport::DefaultProgress();
    Engine::Runtime runtime;
    SensibleData& progress = TestSupport::SetLiveProgressFrom(*defaults);

    ChallengeWorld() {
        for (std::size_t index = 0; index < challenges.size(); ++index) {
            challenges[index].challengeType = static_cast<ChallengeType>(index);
            challenges[index].valueToReach = 10;
            state.challengeCollection[challenges[index].challengeType] = &challenges[index];
        }
        TestSupport::PublishMatchState(state);
    }

    ChallengeScriptable& Challenge(ChallengeType type) { return challenges[static_cast<std::size_t>(type)]; }
    SensibleDataGeneral& General() { return *progress.General(); }
    bool Completed(ChallengeType type) { return progress.ChallengeCollection()->at(type); }
};

// Every "Challenge Completed" sent: its frame and the challenge the game state named while it was sent.
class CompletionLog {
public:
    struct Completion {
        std::int64_t frame;
        ChallengeType challenge;
    };

    explicit CompletionLog(const SensibleDataOnClientSettings& state) : state_(state) {
        ListenTo<&CompletionLog::Record>(GameEvent::ChallengeCompleted, this);
    }
    ~CompletionLog() { StopListeningTo<&CompletionLog::Record>(GameEvent::ChallengeCompleted, this); }
    CompletionLog(const CompletionLog&) = delete;
    CompletionLog& operator=(const CompletionLog&) = delete;

    std::vector<Completion> completions;

private:
    void Record() { completions.push_back({Engine::Time::frameCount(), state_.latestChallengeCompleted}); }

    const SensibleDataOnClientSettings& state_;
};

}  // namespace ChallengeFixture
