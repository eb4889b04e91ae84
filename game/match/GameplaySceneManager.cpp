#include "game/match/GameplaySceneManager.hpp"

#include "engine/core/Exceptions.hpp"
#include "engine/platform/Platform.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"

const std::map<GameEvent, std::string> GameplaySceneManager::EventCollection = [] {
    std::map<GameEvent, std::string> names;
    for (const GameEventEntry& entry : GameEventTable) {
        names.emplace(entry.gameEvent, entry.busName);
    }
    return names;
}();

SensibleDataOnClientSettings* GameplaySceneManager::sensibleDataOnClientSettings = nullptr;

void GameplaySceneManager::Awake() {
    if (sensibleDataOnClientSettingsLocal == nullptr) {
        throw Engine::InvalidOperationException("The gameplay scene has no game state to publish.");
    }
    if (!SensibleDataBaseClass::instanceData) {
        throw Engine::InvalidOperationException(
            "The gameplay scene started before the saved progress was loaded.");
    }
    sensibleDataOnClientSettings = sensibleDataOnClientSettingsLocal;
    sensibleDataOnClientSettings->ResetToDefault();
    sensibleDataOnClientSettings->SetPreLoadLevelVariables();
    SensibleDataBaseClass::instanceData->General()->systemLanguage =
        Engine::Platform::systemLanguage() == Engine::SystemLanguage::French
            ? Engine::SystemLanguage::French
            : Engine::SystemLanguage::English;
}

void GameplaySceneManager::OnDestroy() {
    // The game state outlives the scene; leave it clean for the next one.
    if (sensibleDataOnClientSettings != nullptr) {
        sensibleDataOnClientSettings->ResetToDefault();
    }
}

void SendGameEvent(GameEvent gameEvent) {
    Engine::UIEventBus::Send(ToBusName(gameEvent));
}
