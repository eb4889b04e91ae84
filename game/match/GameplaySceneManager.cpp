/*
 * Awake publishes the authored game state in a subsystem of the current Runtime, resets it and
 * loads the saved start into it, and OnDestroy resets whatever is published. The application
 * callbacks hand over to PendingRewards, and SendGameEvent turns an event into its bus name.
 * Readers of the published pointer depend on Awake having run, because it is null until then.
 */
#include "game/match/GameplaySceneManager.hpp"

#include "engine/core/Exceptions.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/Platform.hpp"
#include "game/match/PendingRewards.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"

const std::map<GameEvent, std::string> GameplaySceneManager::EventCollection = [] {
    std::map<GameEvent, std::string> names;
    for (const GameEventEntry& entry : GameEventTable) {
        names.emplace(entry.gameEvent, entry.busName);
    }
    return names;
}();

namespace {

// The published game state, one per Runtime.
struct PublishedGameState : Engine::Subsystem {
    explicit PublishedGameState(Engine::Runtime& /*runtime*/) {}
    SensibleDataOnClientSettings* sensibleDataOnClientSettings = nullptr;
};

}  // namespace

// Returns the pointer by reference, so Awake publishes by assigning to the call itself.
SensibleDataOnClientSettings*& GameplaySceneManager::sensibleDataOnClientSettings() {
    return Engine::Runtime::Current().GetSubsystem<PublishedGameState>().sensibleDataOnClientSettings;
}

void GameplaySceneManager::Awake() {
    if (sensibleDataOnClientSettingsLocal == nullptr) {
        throw Engine::InvalidOperationException("The gameplay scene has no game state to publish.");
    }
    // Tested before anything is published, since the level setup and the language below both
    // dereference the saved progress.
    if (!SensibleDataBaseClass::instanceData()) {
        throw Engine::InvalidOperationException(
            "The gameplay scene started before the saved progress was loaded.");
    }
    sensibleDataOnClientSettings() = sensibleDataOnClientSettingsLocal;
    // The reset has to come first: it clears the world, the level and the record lists that the
    // next call fills.
    sensibleDataOnClientSettingsLocal->ResetToDefault();
    sensibleDataOnClientSettingsLocal->SetPreLoadLevelVariables();
    // Overwrites the saved language at each scene start; a system set to German, for example,
    // gives English.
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

void GameplaySceneManager::OnApplicationPause(bool paused) {
    if (paused) {
        PendingRewards::SettleAll();
    }
}

void GameplaySceneManager::OnApplicationFocus(bool focused) {
    if (!focused) {
        PendingRewards::SettleAll();
    }
}

void GameplaySceneManager::OnApplicationQuit() {
    PendingRewards::SettleAll();
}

void SendGameEvent(GameEvent gameEvent) {
    Engine::UIEventBus::Send(ToBusName(gameEvent));
}
