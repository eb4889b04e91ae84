#pragma once

#include <map>

#include "engine/core/Component.hpp"
#include "engine/routines/CoroutineHandle.hpp"
#include "engine/routines/Routine.hpp"
#include "game/model/ChallengeType.hpp"

class ChallengeScriptable;
class SensibleDataGeneral;
class SensibleDataOnClientSettings;

// Watches the open challenges, in menus and during play: twice a second it compares each one's
// current value (read from the saved progress) with its threshold and completes the first one met,
// at most one a pass and then 2 s of rest, so every completion gets its own popup. A pass takes
// nothing from the heap.
class ChallengeStatusController : public Engine::Component {
public:
    using ChallengeValue = int (*)(const SensibleDataGeneral& general);

    // The current value of each challenge type, read from the saved general counters.
    static const std::map<ChallengeType, ChallengeValue> ChallengeLogicDataToCheckCollection;

    // The challenges still open, in type order; built by InitializeSession, shrinks as they complete.
    std::map<ChallengeType, ChallengeScriptable*> challengeToCheckCollection;
    Engine::CoroutineHandle checkChallengeRoutine;

    // The current value of that challenge type from the live saved progress.
    static int CurrentValue(ChallengeType challengeType);

    // Builds the open set from the saved flags and starts the checks. Called while a session runs
    // (an account switch finished twice), it stops that session first and starts again from the
    // saved progress as it is now, with a warning: one routine, no challenge counted twice.
    void InitializeSession();
    // Stops the checks and forgets the open set.
    void StopSession();
    void InitializeChallengeToUnlockList();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine CheckChallengeStatus();

    SensibleDataOnClientSettings* state_ = nullptr;
};
