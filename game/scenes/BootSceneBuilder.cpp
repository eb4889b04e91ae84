#include "game/scenes/BootSceneBuilder.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/content/GameContent.hpp"
#include "game/framework/DoNotDestroy.hpp"
#include "game/model/LanguageSettings.hpp"
#include "game/model/StartUpSettings.hpp"
#include "game/save/FirebaseSensibleDataKeeper.hpp"
#include "game/scenes/AppInitializer.hpp"
#include "game/scenes/ConnectionStatusManager.hpp"
#include "game/scenes/NoConnectionWarningManager.hpp"
#include "game/scenes/ServerSyncroManager.hpp"
#include "game/screens/TextKeys.hpp"

void BootSceneBuilder::Build(Engine::Scene& /*scene*/, const GameContent& content) {
    using Engine::GameObject;
    const StartUpSettings& settings = content.startUpSettings();
    LanguageSettings& texts = content.languageSettings();

    GameObject::Create("App Initializer").AddComponent<AppInitializer>();

    GameObject& services = GameObject::Create("Persistent Services");
    services.AddComponent<DoNotDestroy>();
    services.AddComponent<FirebaseSensibleDataKeeper>(&content.defaultProgress());
    services.AddComponent<ConnectionStatusManager>().checkFrequency = settings.connectionCheckFrequency;

    GameObject& warning = GameObject::Create("No Connection Warning");
    auto& panel = warning.AddComponent<Engine::CanvasGroup>();
    const Engine::SystemLanguage deviceLanguage =
        Engine::Platform::systemLanguage() == Engine::SystemLanguage::French
            ? Engine::SystemLanguage::French
            : Engine::SystemLanguage::English;
    warning.AddComponent<Engine::TextLabel>().SetText(texts.Text(TextKeys::NoConnection, deviceLanguage));
    warning.AddComponent<NoConnectionWarningManager>().canvasGroup = &panel;

    GameObject& loading = GameObject::Create("Loading Screen");
    GameObject& mainText = GameObject::Create("Loading Text", &loading.transform());
    GameObject& dots = GameObject::Create("Loading Dots", &loading.transform());
    auto& syncro = loading.AddComponent<ServerSyncroManager>();
    syncro.progressMainTMP = &mainText.AddComponent<Engine::TextLabel>();
    syncro.progressPeriodEffectTMP = &dots.AddComponent<Engine::TextLabel>();
    for (const Engine::SystemLanguage language : LanguageSettings::Languages) {
        syncro.loadingGameplayTextCollection[language] = texts.Text(TextKeys::Loading, language);
    }
    syncro.syncroAttemptLimit = settings.saveReadAttempts;
}
