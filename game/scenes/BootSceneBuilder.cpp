/*
 * Creates the objects the game starts with and fills their components from the content's settings.
 * The services go on one persistent object, then the boot layout is built, and after that the code
 * finds the laid-out elements by name to attach the warning and loading behaviours. The lookups
 * therefore depend on both this order and the names used in the layout.
 */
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
#include "game/scenes/UiSceneBuilder.hpp"
#include "game/screens/TextKeys.hpp"
#include "game/ui/AspectRatioCalculator.hpp"

void BootSceneBuilder::Build(Engine::Scene& /*scene*/, const GameContent& content) {
    using Engine::GameObject;
    const StartUpSettings& settings = content.startUpSettings();
    LanguageSettings& texts = content.languageSettings();

    GameObject::Create("App Initializer").AddComponent<AppInitializer>();

    GameObject& services = GameObject::Create("Persistent Services");
    services.AddComponent<DoNotDestroy>();
    // Receives the address of the content's default progress, which must stay valid while the
    // keeper uses it.
    services.AddComponent<FirebaseSensibleDataKeeper>(&content.defaultProgress());
    services.AddComponent<ConnectionStatusManager>().checkFrequency = settings.connectionCheckFrequency;
    // Measures the display at start and whenever the window changes size; the gameplay scene's
    // resolver applies its choice.
    services.AddComponent<AspectRatioCalculator>();

    // The loading screen and the warning are laid out in content/ui; their texts are the device's
    // language, as no progress is read yet.
    UiSceneBuilder::Build(content, "boot");
    // Any device language other than French falls back to English.
    const Engine::SystemLanguage deviceLanguage =
        Engine::Platform::systemLanguage() == Engine::SystemLanguage::French
            ? Engine::SystemLanguage::French
            : Engine::SystemLanguage::English;
    // The boot layout must contain the elements looked up by name from here on, and "No Connection
    // Text" must carry a label, as the results are used without a null check.
    GameObject& warning = *GameObject::Find("No Connection Warning");
    GameObject::Find("No Connection Text")
        ->GetComponent<Engine::TextLabel>()
        ->SetText(texts.Text(TextKeys::NoConnection, deviceLanguage));
    warning.AddComponent<NoConnectionWarningManager>().canvasGroup =
        warning.GetComponent<Engine::CanvasGroup>();

    GameObject& loading = *GameObject::Find("Loading Screen");
    auto& syncro = loading.AddComponent<ServerSyncroManager>();
    syncro.progressMainTMP = GameObject::Find("Loading Text")->GetComponent<Engine::TextLabel>();
    syncro.progressPeriodEffectTMP = GameObject::Find("Loading Dots")->GetComponent<Engine::TextLabel>();
    // The loading text is handed over in each supported language, whereas the warning's text is
    // fixed to the device language above.
    for (const Engine::SystemLanguage language : LanguageSettings::Languages) {
        syncro.loadingGameplayTextCollection[language] = texts.Text(TextKeys::Loading, language);
    }
    syncro.syncroAttemptLimit = settings.saveReadAttempts;
}
