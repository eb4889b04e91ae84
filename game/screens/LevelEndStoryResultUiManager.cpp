/*
 * Turns the end of a Story match into saved progress and a coin animation. AnswerToMatchCompleted
 * updates the saved record and match count at once, but leaves the bonus coins to callbacks inside
 * endLevelSequence, so they are paid only as the sequence runs. AnswerToLevelEndViewOpened then
 * starts ShowCo, which plays that sequence, clears it and reports the end. The two events must
 * come in that order, because the second does nothing without an active sequence. Between them the
 * object is listed in PendingRewards whenever bonuses are owed, and SettlePendingRewards can
 * finish the sequence early.
 */
#include "game/screens/LevelEndStoryResultUiManager.hpp"

#include <algorithm>
#include <exception>

#include "engine/audio/SoundGroupPlayer.hpp"
#include "engine/routines/Timing.hpp"
#include "engine/tween/CanvasGroupTweens.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/LanguageSettings.hpp"
#include "game/model/LevelEndStoryScoreSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/screens/NumberText.hpp"
#include "game/utils/CanvasGroupExtension.hpp"
#include "game/utils/SaturatingAdd.hpp"

namespace {

using VeltranUtils::Visibility;
using VeltranUtils::CanvasGroup::CanvasGroupExtension;

// Looked up afresh on each call, so a sequence callback that runs seconds later writes to the data
// in place at that moment. The result is dereferenced unchecked, so the saved data must exist
// before any handler here runs.
SensibleDataGeneral& General() {
    return *SensibleDataBaseClass::instanceData()->General();
}

SensibleDataOnClientSettings& State() {
    return *GameplaySceneManager::sensibleDataOnClientSettings();
}

}  // namespace

void LevelEndStoryResultUiManager::Awake() {
    ListenTo<&LevelEndStoryResultUiManager::AnswerToMatchCompleted>(GameEvent::MatchCompleted, this);
    ListenTo<&LevelEndStoryResultUiManager::AnswerToLevelEndViewOpened>(GameEvent::LevelEndViewOpened, this);
}

// The tweens hold plain pointers to the slot icons and ShowCo uses this object, so both are
// stopped before the component goes. Leaving PendingRewards last keeps that list from calling into
// a destroyed holder.
void LevelEndStoryResultUiManager::OnDestroy() {
    StopListeningTo<&LevelEndStoryResultUiManager::AnswerToMatchCompleted>(GameEvent::MatchCompleted, this);
    StopListeningTo<&LevelEndStoryResultUiManager::AnswerToLevelEndViewOpened>(GameEvent::LevelEndViewOpened,
                                                                               this);
    Engine::Timing::KillCoroutines(showRoutine_);
    endLevelSequence.Kill();
    PendingRewards::Remove(*this);
}

// Returns true only when an unfinished sequence was there to complete. The holder leaves the list
// on either path, and a sequence that has already completed is not run again, so a bonus is not
// paid twice.
bool LevelEndStoryResultUiManager::SettlePendingRewards() {
    PendingRewards::Remove(*this);
    if (!endLevelSequence.IsActive() || endLevelSequence.IsComplete()) {
        return false;
    }
    endLevelSequence.Complete(true);
    return true;
}

// Other game types only hide the panel: the record, the coins and the match count stay as they
// are.
void LevelEndStoryResultUiManager::AnswerToMatchCompleted() {
    if (General().currentGameType != GameType::Story) {
        CanvasGroupExtension::SetStatus(canvasGroup, Visibility::Hidden);
        return;
    }
    // A sequence still holding bonuses pays them before it is replaced.
    SettlePendingRewards();
    // An old ShowCo waits on the member endLevelSequence, not on a copy. Left running, it would
    // pick up the new sequence assigned below and could play it before the view opens.
    Engine::Timing::KillCoroutines(showRoutine_);
    endLevelSequence.Kill();

    CanvasGroupExtension::SetStatus(canvasGroup, Visibility::Visible);
    for (const CollectibleEndLevelData& slot : collectibleEndLevelDataCollection) {
        slot.bonusCanvasGroup->SetAlpha(0.0f);
    }
    SetLevelLine();
    endLevelSequence = Engine::TweenManager::Instance().CreateSequence();
    // The sequence must outlive its own completion, because SettlePendingRewards and ShowCo still
    // ask for its state. ShowCo kills it explicitly instead.
    endLevelSequence.SetAutoKill(false).SetTarget(*this);

    SensibleData& progress = *SensibleDataBaseClass::instanceData();
    SensibleDataGeneral& general = General();
    const auto worldIndex = static_cast<std::size_t>(general.currentWorld);
    SensibleDataWorld& world = *progress.WorldCollection()->at(worldIndex);
    // Copied before UpdateLevel below. The three loops compare the old record with this match's
    // coins, and a record read after the update would leave no coin counted as new.
    const int record = world.LevelCollection()->at(static_cast<std::size_t>(general.currentLevel));
    const int taken = State().collectiblesTaken;
    const std::vector<int>& bonuses = scoreSettings->coinsToGiveForCollectibleCollection;

    // The slots are split into three ranges. With a record of 1 and 3 coins taken, slot 0 shows at
    // once, slots 1 and 2 are earned, and the last loop has nothing to do.
    for (int i = 0; i < record; ++i) {
        CollectibleEndLevelData& slot = collectibleEndLevelDataCollection.at(static_cast<std::size_t>(i));
        slot.iconImage->color.a = 1.0f;
        slot.bonusCanvasGroup->SetAlpha(0.0f);
        slot.iconImage->sprite = collectibleTakenSprite;
    }
    // Each slot has its own bonus, so coins already in the record pay nothing again. With bonuses
    // 10, 20, 30, a record of 1 and 3 taken, the sequence pays 20 + 30 = 50. Both lists are read
    // with at(), so a coin count beyond their size throws.
    for (int i = record; i < taken; ++i) {
        const auto index = static_cast<std::size_t>(i);
        CollectibleEndLevelData& slot = collectibleEndLevelDataCollection.at(index);
        slot.iconImage->color.a = 0.0f;
        slot.bonusCanvasGroup->SetAlpha(0.0f);
        NumberText::Set(*slot.bonusValue, "+", bonuses.at(index));
        AppendEarnedSlot(index);
        slot.iconImage->sprite = collectibleTakenSprite;
    }
    // Starting at the larger count matters when a replay does worse. With a record of 2 and 1 coin
    // taken only slot 2 is drawn as not taken, while starting at taken would overwrite slot 1.
    for (int i = std::max(record, taken); i < 3; ++i) {
        const auto index = static_cast<std::size_t>(i);
        CollectibleEndLevelData& slot = collectibleEndLevelDataCollection.at(index);
        slot.iconImage->color.a = 0.0f;
        slot.bonusCanvasGroup->SetAlpha(0.0f);
        NumberText::Set(*slot.bonusValue, "+", bonuses.at(index));
        slot.iconImage->sprite = collectibleNotTakenSprite;
        AppendIconFade(index);
    }
    // Holds the finished picture for half a second before ShowCo sees the end and sends its event.
    endLevelSequence.AppendInterval(0.5f);

    if (taken > record) {
        // Only an improved record puts paying callbacks in the sequence, so only then is there
        // something to settle.
        PendingRewards::Add(*this);
        world.UpdateLevel(general.currentLevel, taken);
        // Summed anew over every level instead of adding the difference, so the total follows the
        // records themselves.
        int total = 0;
        for (const auto& each : *progress.WorldCollection()) {
            for (const int levelRecord : *each->LevelCollection()) {
                AddSaturating(total, levelRecord);
            }
        }
        general.totalLevelCoinsCollected = total;
    }
    AddSaturating(general.matchesCompleted, 1);
}

// Each Append starts after the previous step, so the order is sound, icon, bonus text, then
// payment. The bonus is captured by value, and the event comes last so that its listeners read
// both coin counts already raised.
void LevelEndStoryResultUiManager::AppendEarnedSlot(std::size_t slot) {
    const CollectibleEndLevelData& data = collectibleEndLevelDataCollection[slot];
    const int bonus = scoreSettings->coinsToGiveForCollectibleCollection.at(slot);
    endLevelSequence.AppendCallback(
        [] { Engine::SoundGroupPlayer::PlaySound("Game Level End Collectibles", 1.0f); });
    AppendIconFade(slot);
    endLevelSequence.Append(
        Engine::CanvasGroupTweens::Fade(*data.bonusCanvasGroup, 1.0f, scoreSettings->bonusValueEffectTime));
    endLevelSequence.AppendCallback([bonus] { AddSaturating(General().currentCoins, bonus); });
    endLevelSequence.AppendCallback([bonus] { AddSaturating(State().coinsGained, bonus); });
    endLevelSequence.AppendCallback([] { SendGameEvent(GameEvent::EndLevelBonusCoinGained); });
}

// Tweens the icon's alpha from its value when the step begins up to 1, so callers set it to 0
// first.
void LevelEndStoryResultUiManager::AppendIconFade(std::size_t slot) {
    Engine::UiImage* icon = collectibleEndLevelDataCollection[slot].iconImage;
    endLevelSequence.Append(Engine::TweenManager::Instance()
                                .To([icon] { return icon->color.a; },
                                    [icon](const float& alpha) { icon->color.a = alpha; }, 1.0f,
                                    scoreSettings->collectibleEffectTime)
                                .SetTarget(*icon));
}

// Joins three parts with spaces, for example "Level 12 Completed" for global level 12. A text that
// cannot be found falls back to its own key, so a missing translation does not stop the rest of
// AnswerToMatchCompleted.
void LevelEndStoryResultUiManager::SetLevelLine() {
    const SensibleDataOnClientSettings& state = State();
    const Engine::SystemLanguage language = General().systemLanguage;
    std::string line;
    try {
        line = state.languageSettings->Text(levelTextLanguageName, language);
    } catch (const std::exception&) {
        line = levelTextLanguageName;
    }
    line.push_back(' ');
    line.append(std::to_string(state.GetCurrentGlobalLevel()));
    line.push_back(' ');
    try {
        line.append(state.languageSettings->Text(completetTextLanguageName, language));
    } catch (const std::exception&) {
        line.append(completetTextLanguageName);
    }
    levelCompletedValue->SetText(line);
}

void LevelEndStoryResultUiManager::AnswerToLevelEndViewOpened() {
    if (General().currentGameType != GameType::Story || !endLevelSequence.IsActive()) {
        return;
    }
    // A view opened again restarts the delay rather than leaving two routines that would each send
    // the end event.
    Engine::Timing::KillCoroutines(showRoutine_);
    showRoutine_ = Engine::Timing::RunCoroutine(ShowCo());
}

Engine::Routine LevelEndStoryResultUiManager::ShowCo() {
    co_yield Engine::Timing::WaitForSeconds(scoreSettings->animationDelay);
    endLevelSequence.Play();
    // Also ends if the sequence is no longer active, so the wait cannot hang on a killed one.
    co_yield Engine::Timing::WaitUntilFalse(
        [this] { return endLevelSequence.IsActive() && endLevelSequence.IsPlaying(); });
    endLevelSequence.Kill();
    PendingRewards::Remove(*this);
    SendGameEvent(GameEvent::LevelEndAnimationEnded);
}
