/*
 * Drives the Story panel from game events, with each handler leaving the panel's contents alone in
 * other game types. A level load decides only whether the panel shows; the match start then resets
 * badges, bar and coins, and landings and coin pickups update them. Nothing is stored here: every
 * update reads the game state afresh, so that state must be current before its event is sent.
 */
#include "game/screens/MatchStoryUiManager.hpp"

#include "engine/core/Mathf.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/screens/HudPanel.hpp"
#include "game/screens/NumberText.hpp"

namespace {

bool InStory() {
    return SensibleDataBaseClass::instanceData()->General()->currentGameType == GameType::Story;
}

// Dereferenced unchecked, so a game state must be live; the handlers call it only after InStory
// has passed.
SensibleDataOnClientSettings& State() {
    return *GameplaySceneManager::sensibleDataOnClientSettings();
}

}  // namespace

void MatchStoryUiManager::Awake() {
    ListenTo<&MatchStoryUiManager::AnswerToLevelLoad>(GameEvent::LevelLoad, this);
    ListenTo<&MatchStoryUiManager::AnswerToMatchStarted>(GameEvent::MatchStarted, this);
    ListenTo<&MatchStoryUiManager::AnswerToLanding>(GameEvent::NormalLanding3, this);
    ListenTo<&MatchStoryUiManager::AnswerToLanding>(GameEvent::PerfectLanding3, this);
    ListenTo<&MatchStoryUiManager::AnswerToCollectibleTaken>(GameEvent::CollectibleTaken, this);
}

void MatchStoryUiManager::OnDestroy() {
    StopListeningTo<&MatchStoryUiManager::AnswerToLevelLoad>(GameEvent::LevelLoad, this);
    StopListeningTo<&MatchStoryUiManager::AnswerToMatchStarted>(GameEvent::MatchStarted, this);
    StopListeningTo<&MatchStoryUiManager::AnswerToLanding>(GameEvent::NormalLanding3, this);
    StopListeningTo<&MatchStoryUiManager::AnswerToLanding>(GameEvent::PerfectLanding3, this);
    StopListeningTo<&MatchStoryUiManager::AnswerToCollectibleTaken>(GameEvent::CollectibleTaken, this);
}

void MatchStoryUiManager::AnswerToLevelLoad() {
    HudPanel::Set(canvasGroup, view, InStory());
}

void MatchStoryUiManager::AnswerToMatchStarted() {
    if (!InStory()) {
        return;
    }
    // At global level 7 the badges read 7 and 8.
    const int level = State().GetCurrentGlobalLevel();
    currentLevelImage->sprite = levelReachedSprite;
    NumberText::Set(*currentLevelValue, {}, level);
    nextLevelImage->sprite = levelNotReachedSprite;
    NumberText::Set(*nextLevelValue, {}, level + 1);
    progressBar->SetFillAmount(0.0f);
    for (Engine::UiImage* coin : collectibleImageCollection) {
        coin->sprite = collectibleNotTakenSprite;
    }
}

void MatchStoryUiManager::AnswerToLanding() {
    if (!InStory()) {
        return;
    }
    const SensibleDataOnClientSettings& state = State();
    // The records laid out so far: the course is planned a unit at a time as the bird goes.
    const std::size_t pillars = state.currentPillarCollection ? state.currentPillarCollection->size() : 0;
    // Converted before subtracting: an empty collection gives -1, where an unsigned size would
    // wrap round to a huge number.
    const float last = static_cast<float>(pillars) - 1.0f;
    // Measured against the index of the last record: with 11 records, pillar 4 gives 4 / 10 = 0.4.
    // With none or one there is no distance to measure and the bar stays empty. As more records
    // are laid out the same pillar gives a smaller share, so the bar can step back.
    const float fill =
        last > 0.0f ? Engine::Mathf::InverseLerp(0.0f, last, static_cast<float>(state.pillarReached)) : 0.0f;
    progressBar->SetFillAmount(Engine::Mathf::Clamp01(fill));
}

void MatchStoryUiManager::AnswerToCollectibleTaken() {
    if (!InStory()) {
        return;
    }
    // The count already includes the coin just taken, so the first one, count 1, marks slot 0.
    const int index = State().collectiblesTaken - 1;
    // The content checker keeps Story levels to three coins; nothing to mark outside them.
    if (index >= 0 && index < static_cast<int>(collectibleImageCollection.size())) {
        collectibleImageCollection[static_cast<std::size_t>(index)]->sprite = collectibleTakenSprite;
    }
}
