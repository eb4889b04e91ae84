/*
 * Settles an Endless match in two stages. Completing the match changes the coins, the best score
 * and the match count at once and builds a tween sequence; opening the level end view then starts
 * a coroutine that plays it. The stages share the sequence and the coroutine handle, so completion
 * must come before the view opens. The payment doesn't depend on the animation being watched.
 */
#include "game/screens/LevelEndEndlessResultUiManager.hpp"

#include <cmath>

#include "engine/audio/SoundGroupPlayer.hpp"
#include "engine/routines/Timing.hpp"
#include "engine/tween/CanvasGroupTweens.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/LevelEndEndlessScoreSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/screens/NumberText.hpp"
#include "game/utils/CanvasGroupExtension.hpp"
#include "game/utils/SaturatingAdd.hpp"

namespace {

using VeltranUtils::Visibility;
using VeltranUtils::CanvasGroup::CanvasGroupExtension;

// Dereferences without a check, so progress must be loaded before any handler here runs.
SensibleDataGeneral& General() {
    return *SensibleDataBaseClass::instanceData()->General();
}

}  // namespace

void LevelEndEndlessResultUiManager::Awake() {
    ListenTo<&LevelEndEndlessResultUiManager::AnswerToMatchCompleted>(GameEvent::MatchCompleted, this);
    ListenTo<&LevelEndEndlessResultUiManager::AnswerToLevelEndViewOpened>(GameEvent::LevelEndViewOpened,
                                                                          this);
}

void LevelEndEndlessResultUiManager::OnDestroy() {
    StopListeningTo<&LevelEndEndlessResultUiManager::AnswerToMatchCompleted>(GameEvent::MatchCompleted, this);
    StopListeningTo<&LevelEndEndlessResultUiManager::AnswerToLevelEndViewOpened>(
        GameEvent::LevelEndViewOpened, this);
    // The coroutine reads this component's members, so it must not outlive it.
    Engine::Timing::KillCoroutines(showRoutine_);
    endLevelSequence.Kill();
}

void LevelEndEndlessResultUiManager::AnswerToMatchCompleted() {
    if (General().currentGameType != GameType::Endless) {
        CanvasGroupExtension::SetStatus(canvasGroup, Visibility::Hidden);
        return;
    }
    // A routine left from an earlier match reads the same sequence member, so it would act on the
    // new sequence if it were not stopped first.
    Engine::Timing::KillCoroutines(showRoutine_);
    endLevelSequence.Kill();
    CanvasGroupExtension::SetStatus(canvasGroup, Visibility::Visible);
    CanvasGroupExtension::SetStatus(newRecordCanvasGroup, Visibility::Hidden);
    CanvasGroupExtension::SetStatus(bonusPanelCanvasGroup, Visibility::Hidden);

    SensibleDataOnClientSettings& state = *GameplaySceneManager::sensibleDataOnClientSettings();
    SensibleDataGeneral& general = General();
    const int score = state.lastEndlessScore;
    NumberText::Set(*scoreTextMesh, {}, score);
    endLevelSequence = Engine::TweenManager::Instance().CreateSequence();
    // Auto-kill is off because ShowCo kills the sequence itself once it has stopped playing.
    endLevelSequence.SetAutoKill(false).SetTarget(*this);

    const float product = scoreSettings->scoreCoinMultiplier * static_cast<float>(score);
    // Rounds down to whole coins: a score of 7 with a multiplier of 0.5 gives 3.5 and pays 3.
    const int bonus = static_cast<int>(std::floor(product));
    // The same bonus goes to the match's gain and to the player's balance, so both must be raised
    // together.
    AddSaturating(state.coinsGained, bonus);
    AddSaturating(general.currentCoins, bonus);
    NumberText::Set(*bonusScoreTextMesh, "+", bonus);

    // The steps run in order: sound, fade-in, the event telling that the bonus is shown, then a
    // half-second hold before whatever follows.
    endLevelSequence.AppendCallback([] { Engine::SoundGroupPlayer::PlaySound("Game Coin Pickup", 1.0f); })
        .Append(Engine::CanvasGroupTweens::Fade(*bonusPanelCanvasGroup, 1.0f,
                                                scoreSettings->bonusValueEffectTime))
        .AppendCallback([] { SendGameEvent(GameEvent::EndLevelBonusCoinGained); })
        .AppendInterval(0.5f);

    // Equalling the best is not a record: with a best of 12, a score of 12 adds nothing and 13
    // appends the record steps after the bonus.
    if (general.bestEndlessScore < score) {
        general.bestEndlessScore = score;
        endLevelSequence
            .AppendCallback([] { Engine::SoundGroupPlayer::PlaySound("Game Endless Highscore", 1.0f); })
            .Append(Engine::CanvasGroupTweens::Fade(*newRecordCanvasGroup, 1.0f,
                                                    scoreSettings->bonusValueEffectTime))
            .AppendCallback([] { SendGameEvent(GameEvent::EndlessRecordAchieved); });
    }
    AddSaturating(general.matchesCompleted, 1);
}

void LevelEndEndlessResultUiManager::AnswerToLevelEndViewOpened() {
    // An inactive sequence means nothing is prepared or it has already been played and killed, so
    // opening the view again doesn't replay it.
    if (General().currentGameType != GameType::Endless || !endLevelSequence.IsActive()) {
        return;
    }
    Engine::Timing::KillCoroutines(showRoutine_);
    showRoutine_ = Engine::Timing::RunCoroutine(ShowCo());
}

Engine::Routine LevelEndEndlessResultUiManager::ShowCo() {
    co_yield Engine::Timing::WaitForSeconds(scoreSettings->animationDelay);
    endLevelSequence.Play();
    // The wait also ends if the sequence is killed from elsewhere, so the coroutine can't hang on
    // it.
    co_yield Engine::Timing::WaitUntilFalse(
        [this] { return endLevelSequence.IsActive() && endLevelSequence.IsPlaying(); });
    endLevelSequence.Kill();
    // The fade changed only the panel's opacity.
    bonusPanelCanvasGroup->SetInteractable(true);
    bonusPanelCanvasGroup->SetBlocksRaycasts(true);
    // Sent last, as the Endless buttons wait for this event to appear.
    SendGameEvent(GameEvent::LevelEndAnimationEnded);
}
