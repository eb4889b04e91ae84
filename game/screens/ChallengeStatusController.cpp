/*
 * Runs one endless coroutine that compares the saved counters with the thresholds of the
 * challenges not yet completed. The open set is built from the saved flags when a session starts,
 * and a completion erases its entry before the flag is updated and the event sent, so no later
 * pass can complete it again. An account switch stops the session when it begins and builds a new
 * one when it completes. The shared game state carries the completed challenge's type to the
 * listeners during the send.
 */
#include "game/screens/ChallengeStatusController.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/routines/Timing.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/ChallengeScriptable.hpp"
#include "game/model/SensibleData.hpp"

namespace {

// A pass with no challenge met, and the rest after a completion (its popup's time, then a pass's).
constexpr float CheckInterval = 0.5f;
constexpr float CompletionRest = 1.5f;

}  // namespace

// The checks and CurrentValue both look a type up with at(), which throws for a type that has no
// entry, so a new challenge type needs one here before it can be open. A yes-or-no condition is
// turned into 1 or 0, so that a threshold of 1 is met exactly when the flag is set.
const std::map<ChallengeType, ChallengeStatusController::ChallengeValue>
    ChallengeStatusController::ChallengeLogicDataToCheckCollection{
        {ChallengeType::CollectAllTheGoldenCoinsInTheGame,
         [](const SensibleDataGeneral& general) { return general.totalLevelCoinsCollected; }},
        {ChallengeType::ScoreXValueOrMoreInEndlessMode,
         [](const SensibleDataGeneral& general) { return general.bestEndlessScore; }},
        {ChallengeType::BounceOnXValuePillars,
         [](const SensibleDataGeneral& general) { return general.pillarsReached; }},
        {ChallengeType::ReviveLostBirdXValueTimes,
         [](const SensibleDataGeneral& general) { return general.revivesUsed; }},
        {ChallengeType::ReachExpertLevels,
         [](const SensibleDataGeneral& general) { return general.expertLevelsReached ? 1 : 0; }},
        {ChallengeType::ExecuteXValuePerfectLandings,
         [](const SensibleDataGeneral& general) { return general.perfectLandingsDone; }},
        {ChallengeType::PlayXLevels,
         [](const SensibleDataGeneral& general) { return general.matchesCompleted; }},
    };

int ChallengeStatusController::CurrentValue(ChallengeType challengeType) {
    return ChallengeLogicDataToCheckCollection.at(challengeType)(
        *SensibleDataBaseClass::instanceData()->General());
}

void ChallengeStatusController::Awake() {
    ListenTo<&ChallengeStatusController::StopSession>(GameEvent::SwitchAccountStarted, this);
    ListenTo<&ChallengeStatusController::InitializeSession>(GameEvent::SwitchAccountCompleted, this);
}

void ChallengeStatusController::Start() {
    InitializeSession();
}

void ChallengeStatusController::OnDestroy() {
    StopListeningTo<&ChallengeStatusController::StopSession>(GameEvent::SwitchAccountStarted, this);
    StopListeningTo<&ChallengeStatusController::InitializeSession>(GameEvent::SwitchAccountCompleted, this);
    Engine::Timing::KillCoroutines(checkChallengeRoutine);
}

void ChallengeStatusController::InitializeSession() {
    if (Engine::Timing::IsRunning(checkChallengeRoutine) || !challengeToCheckCollection.empty()) {
        Engine::Log::Warning(
            "ChallengeStatusController: a session is already running; it starts again from the saved "
            "progress\n");
        // Without this stop the handle would be overwritten below, and the old routine would go on
        // checking beside the new one with nothing left to kill it by.
        StopSession();
    }
    // Taken here rather than kept from the first frame: an account switch may finish before it.
    state_ = GameplaySceneManager::sensibleDataOnClientSettings();
    // Needs state_ to be set already, since the list takes its challenges from it, and has to be
    // done before the routine makes its first pass.
    InitializeChallengeToUnlockList();
    checkChallengeRoutine = Engine::Timing::RunCoroutine(CheckChallengeStatus(), Engine::Segment::Update);
}

void ChallengeStatusController::StopSession() {
    Engine::Timing::KillCoroutines(checkChallengeRoutine);
    challengeToCheckCollection.clear();
}

// Adds to the set without clearing it, and emplace keeps an entry that is already there, so the
// set has to be empty for a fresh start. Each type open in the save must exist in the game state's
// collection, because at() throws otherwise.
void ChallengeStatusController::InitializeChallengeToUnlockList() {
    for (const auto& [challengeType, completed] :
         *SensibleDataBaseClass::instanceData()->ChallengeCollection()) {
        if (!completed) {
            challengeToCheckCollection.emplace(challengeType, state_->challengeCollection.at(challengeType));
        }
    }
}

Engine::Routine ChallengeStatusController::CheckChallengeStatus() {
    for (;;) {
        SensibleData& progress = *SensibleDataBaseClass::instanceData();
        const SensibleDataGeneral& general = *progress.General();
        // The map is ordered by type, so of two challenges met in the same pass the lower type
        // goes first and the other waits for the next pass. The comparison is >= because a counter
        // can jump: going from 48 to 52 still meets a threshold of 50.
        const auto met = std::find_if(challengeToCheckCollection.begin(), challengeToCheckCollection.end(),
                                      [&general](const auto& open) {
                                          return ChallengeLogicDataToCheckCollection.at(open.first)(
                                                     general) >= open.second->valueToReach;
                                      });
        if (met == challengeToCheckCollection.end()) {
            co_yield Engine::Timing::WaitForSeconds(CheckInterval);
            continue;
        }
        // Both are taken before the erase, which destroys the map entry. The challenge itself is
        // only pointed to by that entry, so the reference stays usable afterwards.
        const ChallengeType challengeType = met->first;
        const ChallengeScriptable& challenge = *met->second;
        challengeToCheckCollection.erase(met);
        progress.UpdateChallengeStatus(challengeType, true);
        // The listeners read which challenge it was while the name is sent, and only then.
        state_->latestChallengeCompleted = challenge.challengeType;
        SendGameEvent(GameEvent::ChallengeCompleted);
        state_->latestChallengeCompleted = ChallengeType::None;
        co_yield Engine::Timing::WaitForSeconds(CompletionRest);
        co_yield Engine::Timing::WaitForSeconds(CheckInterval);
    }
}
