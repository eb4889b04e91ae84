/*
 * Runs a hide, wait and fade cycle for one button and answers its press. The game-over view
 * opening starts the cycle afresh, while the match view opening, a match exit or a completed match
 * stops it and hides the button. delayedRoutine holds the wait and fadeTween the fade, so stopping
 * a showing means killing both, whichever stage it has reached.
 */
#include "game/screens/ReviveRefuseButtonManager.hpp"

#include "engine/audio/SoundGroupPlayer.hpp"
#include "engine/routines/Timing.hpp"
#include "engine/tween/CanvasGroupTweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/model/SensibleData.hpp"
#include "game/utils/CanvasGroupExtension.hpp"

using VeltranUtils::Visibility;
using VeltranUtils::CanvasGroup::CanvasGroupExtension;

void ReviveRefuseButtonManager::Awake() {
    ListenTo<&ReviveRefuseButtonManager::AnswerToGameoverViewOpened>(GameEvent::GameoverViewOpened, this);
    ListenTo<&ReviveRefuseButtonManager::StopDelayedShow>(GameEvent::MatchViewOpened, this);
    ListenTo<&ReviveRefuseButtonManager::StopDelayedShow>(GameEvent::MatchExit, this);
    ListenTo<&ReviveRefuseButtonManager::StopDelayedShow>(GameEvent::MatchCompleted, this);
}

void ReviveRefuseButtonManager::Start() {
    press_.Connect(*hitbox, [this] { AnswerToPress(); });
}

void ReviveRefuseButtonManager::OnDestroy() {
    StopListeningTo<&ReviveRefuseButtonManager::AnswerToGameoverViewOpened>(GameEvent::GameoverViewOpened,
                                                                            this);
    StopListeningTo<&ReviveRefuseButtonManager::StopDelayedShow>(GameEvent::MatchViewOpened, this);
    StopListeningTo<&ReviveRefuseButtonManager::StopDelayedShow>(GameEvent::MatchExit, this);
    StopListeningTo<&ReviveRefuseButtonManager::StopDelayedShow>(GameEvent::MatchCompleted, this);
    // The waiting routine resumes inside this component, so it must not outlive it.
    Engine::Timing::KillCoroutines(delayedRoutine);
    fadeTween.Kill();
}

void ReviveRefuseButtonManager::AnswerToGameoverViewOpened() {
    // Stopping first means a second opening event cannot leave two waits running, and the button
    // starts hidden again.
    StopDelayedShow();
    delayedRoutine = Engine::Timing::RunCoroutine(DelayedShowCo());
}

void ReviveRefuseButtonManager::StopDelayedShow() {
    Engine::Timing::KillCoroutines(delayedRoutine);
    fadeTween.Kill();
    CanvasGroupExtension::SetStatus(canvasGroup, Visibility::Hidden);
}

Engine::Routine ReviveRefuseButtonManager::DelayedShowCo() {
    // For a view opened at 10.0 s the fade begins at about 11.0 s and ends at about 11.5 s.
    co_yield Engine::Timing::WaitForSeconds(ShowDelay);
    Engine::CanvasGroup* group = canvasGroup;
    // The status changes to Visible only when the fade completes; until then just the alpha rises.
    // The callback holds the group itself, not this component.
    fadeTween = Engine::CanvasGroupTweens::Fade(*group, 1.0f, FadeTime).OnComplete([group] {
        CanvasGroupExtension::SetStatus(group, Visibility::Visible);
    });
    fadeTween.Play();
}

void ReviveRefuseButtonManager::AnswerToPress() {
    SendGameEvent(GameEvent::PlayerResurrectionFailed);
    // Story stops after the failed event. In Endless, MatchCompleted also reaches this component's
    // own StopDelayedShow, which hides the button, and the level-end view is opened after that.
    if (SensibleDataBaseClass::instanceData()->General()->currentGameType == GameType::Endless) {
        Engine::SoundGroupPlayer::RefillSoundGroupPool("Game Bird Bouncing");
        SendGameEvent(GameEvent::MatchCompleted);
        SendGameEvent(GameEvent::LevelEndViewOpened);
    }
}
