/*
 * Turns a press into a purchase offer, a level start or a return to the levels view, depending on
 * the authored flags and the saved progress. OnPress makes the choice, and StartLevel prepares the
 * progress and hands the load to the game state. RefreshLabel works apart from the press: it reads
 * the progress again on three events and once at Start.
 */
#include "game/screens/PlayLevelButtonManager.hpp"

#include <exception>

#include "engine/core/Log.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/LanguageSettings.hpp"
#include "game/model/SensibleData.hpp"

void PlayLevelButtonManager::Start() {
    // The base class connects the click here and lets go of it in its OnDestroy, so both overrides
    // have to call it.
    PressableButton::Start();
    ListenTo<&PlayLevelButtonManager::RefreshLabel>(GameEvent::LevelLoad, this);
    ListenTo<&PlayLevelButtonManager::RefreshLabel>(GameEvent::MenuViewOpened, this);
    ListenTo<&PlayLevelButtonManager::RefreshLabel>(GameEvent::SwitchAccountCompleted, this);
    RefreshLabel();
}

void PlayLevelButtonManager::OnDestroy() {
    StopListeningTo<&PlayLevelButtonManager::RefreshLabel>(GameEvent::LevelLoad, this);
    StopListeningTo<&PlayLevelButtonManager::RefreshLabel>(GameEvent::MenuViewOpened, this);
    StopListeningTo<&PlayLevelButtonManager::RefreshLabel>(GameEvent::SwitchAccountCompleted, this);
    PressableButton::OnDestroy();
}

void PlayLevelButtonManager::OnPress() {
    SensibleDataOnClientSettings* state = GameplaySceneManager::sensibleDataOnClientSettings();
    if (state == nullptr) {
        return;
    }
    // The flag is tested first, so a button without it does not run the check at all.
    if (checkCharacterTriggerBuy && state->CharacterTriggerBuyCheck()) {
        SendGameEvent(GameEvent::CharacterTriggerBuyViewOpened);
        return;
    }
    if (!checkAndShowInterstitial) {
        StartLevel();
        return;
    }
    // With checkAndShowInterstitial set and this flag clear, the press ends here without starting
    // anything.
    if (!autoIncreaseToNextLevel) {
        return;
    }
    if (state->CheckForLevelIncrease()) {
        StartLevel();
        return;
    }
    // There was no next level to go to, so the match is left before the levels view opens.
    SendGameEvent(GameEvent::MatchExit);
    SendGameEvent(GameEvent::LevelsViewOpened);
}

void PlayLevelButtonManager::StartLevel() {
    // playLastLevel wins when both flags are set, and the saved world, level and game type then
    // stay as they are. The Endless values have to be written before the load is launched below.
    if (!playLastLevel && playEndless) {
        SensibleDataGeneral& general = *SensibleDataBaseClass::instanceData()->General();
        general.currentWorld = 0;
        general.currentLevel = 0;
        general.currentGameType = GameType::Endless;
    }
    GameplaySceneManager::sensibleDataOnClientSettings()->SetPreEventLaunchConditions(GameEvent::LevelLoad);
}

void PlayLevelButtonManager::RefreshLabel() {
    SensibleDataOnClientSettings* state = GameplaySceneManager::sensibleDataOnClientSettings();
    const auto& progress = SensibleDataBaseClass::instanceData();
    // A playEndless button leaves here too, so its label keeps the text it was authored with.
    if (levelValue == nullptr || playEndless || state == nullptr || !progress ||
        state->languageSettings == nullptr) {
        return;
    }
    const SensibleDataGeneral& general = *progress->General();
    // A failed text lookup throws before SetText runs, so the label keeps its earlier text and the
    // failure is logged.
    try {
        if (general.currentGameType == GameType::Endless) {
            levelValue->SetText(state->languageSettings->Text(bestTextLanguageName, general.systemLanguage) +
                                " " + std::to_string(general.bestEndlessScore));
        } else {
            levelValue->SetText(state->languageSettings->Text(levelTextLanguageName, general.systemLanguage) +
                                " " + std::to_string(state->GetCurrentGlobalLevel()));
        }
    } catch (const std::exception& failure) {
        Engine::Log::Error(std::string("The play button's label has no text: ") + failure.what());
    }
}
