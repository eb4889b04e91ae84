#include "game/match/GameplaySceneManager.hpp"

#include "engine/bus/UIEventBus.hpp"
#include "engine/core/Exceptions.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/Platform.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"

const std::map<GameEvent, std::string> GameplaySceneManager::EventCollection = {
    {GameEvent::MenuViewOpened, "Menu View Opened"},
    {GameEvent::LevelsViewOpened, "Levels View Opened"},
    {GameEvent::CharactersViewOpened, "Characters View Opened"},
    {GameEvent::OptionsViewOpened, "Options View Opened"},
    {GameEvent::MatchViewOpened, "Match View Opened"},
    {GameEvent::PauseViewOpened, "Pause View Opened"},
    {GameEvent::GameoverViewOpened, "Gameover View Opened"},
    {GameEvent::LevelEndViewOpened, "Level End View Opened"},
    {GameEvent::LevelLoad, "Level Load"},
    {GameEvent::MatchStarted, "Match Started"},
    {GameEvent::MatchPaused, "Match Paused"},
    {GameEvent::MatchResumed, "Match Resumed"},
    {GameEvent::MatchExit, "Match Exit"},
    {GameEvent::MatchCompleted, "Match Completed"},
    {GameEvent::PlayerDeath, "Player Death"},
    {GameEvent::NormalLanding, "Pillar Reached"},
    {GameEvent::PerfectLanding, "Perfect Landing"},
    {GameEvent::CollectibleTaken, "Collectible Taken"},
    {GameEvent::InputLost, "Input Lost"},
    {GameEvent::PlayerResurrectSuccess, "Player Resurrect Success"},
    {GameEvent::CharacterSelected, "Character Selected"},
    {GameEvent::CharacterUnlocked, "Character Unlocked"},
    {GameEvent::LevelUnlocked, "Level Unlocked"},
    {GameEvent::EndLevelBonusCoinGained, "End Level Bonus Coin Gained"},
    {GameEvent::TapPressed, "Tap Pressed"},
    {GameEvent::CharacterViewClosed, "Character View Closed"},
    {GameEvent::CharacterTriggerBuyViewOpened, "Character Trigger Buy View Opened"},
    {GameEvent::ChallengeCompleted, "Challenge Completed"},
    {GameEvent::EndlessRecordAchieved, "Endless Record Achieved"},
    {GameEvent::PlayerResurrectionFailed, "Player Resurrection Failed"},
    {GameEvent::LevelEndAnimationEnded, "Level End Animation Ended"},
    {GameEvent::FreeCoinVideoSeen, "Free Coin Video Seen"},
    {GameEvent::FreeCoinVideoFailed, "Free Coin Video Failed"},
    {GameEvent::FreeCoinVideoInCooldown, "Free Coin Video In Cooldown"},
    {GameEvent::ServerTimeUpdated, "Server Time Updated"},
    {GameEvent::SwitchAccountCompleted, "Switch Account Completed"},
    {GameEvent::SwitchAccountStarted, "Switch Account Started"},
    {GameEvent::GameoverVideoRequested, "Gameover Video Requested"},
    {GameEvent::PerfectLanding2, "Perfect Landing2"},
    {GameEvent::PerfectLanding3, "Perfect Landing3"},
    {GameEvent::NormalLanding2, "Pillar Reached2"},
    {GameEvent::NormalLanding3, "Pillar Reached3"},
};

namespace {

// The published game state, one per Runtime.
struct PublishedGameState : Engine::Subsystem {
    explicit PublishedGameState(Engine::Runtime& /*runtime*/) {}
    SensibleDataOnClientSettings* sensibleDataOnClientSettings = nullptr;
};

}  // namespace

SensibleDataOnClientSettings*& GameplaySceneManager::sensibleDataOnClientSettings() {
    return Engine::Runtime::Current().GetSubsystem<PublishedGameState>().sensibleDataOnClientSettings;
}

void GameplaySceneManager::Awake() {
    if (sensibleDataOnClientSettingsLocal == nullptr) {
        throw Engine::InvalidOperationException("The gameplay scene has no game state to publish.");
    }
    if (!SensibleDataBaseClass::instanceData()) {
        throw Engine::InvalidOperationException(
            "The gameplay scene started before the saved progress was loaded.");
    }
    sensibleDataOnClientSettings() = sensibleDataOnClientSettingsLocal;
    sensibleDataOnClientSettingsLocal->ResetToDefault();
    sensibleDataOnClientSettingsLocal->SetPreLoadLevelVariables();
    SensibleDataBaseClass::instanceData()->General()->systemLanguage =
        Engine::Platform::systemLanguage() == Engine::SystemLanguage::French
            ? Engine::SystemLanguage::French
            : Engine::SystemLanguage::English;
}

void GameplaySceneManager::OnDestroy() {
    // The game state outlives the scene; leave it clean for the next one.
    if (SensibleDataOnClientSettings* published = sensibleDataOnClientSettings()) {
        published->ResetToDefault();
    }
}

void SendGameEvent(GameEvent gameEvent) {
    Engine::UIEventBus::Send(GameplaySceneManager::EventCollection.at(gameEvent));
}
