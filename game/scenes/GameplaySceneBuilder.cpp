#include "game/scenes/GameplaySceneBuilder.hpp"

#include "engine/audio/SoundGroupPlayer.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/audio/SoundOnEventManager.hpp"
#include "game/audio/UserVolumeManager.hpp"
#include "game/content/GameContent.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SavedStartRepair.hpp"
#include "game/model/SensibleData.hpp"
#include "game/scenes/AspectRatioSceneBuilder.hpp"
#include "game/scenes/AudioSceneBuilder.hpp"
#include "game/scenes/GameSession.hpp"
#include "game/scenes/LevelSceneBuilder.hpp"
#include "game/scenes/MatchLauncher.hpp"
#include "game/scenes/PlayerSceneBuilder.hpp"
#include "game/scenes/TutorialSceneBuilder.hpp"
#include "game/scenes/UiSceneBuilder.hpp"
#include "game/screens/ChallengeStatusController.hpp"
#include "game/screens/GameplayUiBinding.hpp"
#include "game/screens/MenuStartManager.hpp"
#include "game/screens/ScreenNavigationManager.hpp"
#include "game/screens/ViewNavigator.hpp"

// The audio channel manager, the sound levels and the event sounds; the switches are the options
// view's (UiSceneBuilder).
void GameplaySceneBuilder::BuildSound(const GameContent& content) {
    AudioSceneBuilder::Build(content);
    Engine::GameObject::Create("Sound Levels").AddComponent<UserVolumeManager>();
    Engine::GameObject& events = Engine::GameObject::Create("Event Sounds");
    for (const auto& [event, sound] : SoundOnEventManager::GameplaySounds) {
        events.AddComponent<SoundOnEventManager>(event, sound);
    }
}

void GameplaySceneBuilder::Build(Engine::Scene& /*scene*/, const GameContent& content,
                                 const SensibleDataGeneral& defaultStart,
                                 const std::optional<MatchRequest>& match) {
    // Before the scene manager, whose creation prepares the saved level. Without a progress the
    // manager refuses to start, and says why.
    if (const auto& progress = SensibleDataBaseClass::instanceData(); progress && progress->General()) {
        const std::vector<std::string> replaced =
            SavedStartRepair::KeepInContent(*progress->General(), defaultStart, content.gameState());
        if (!replaced.empty()) {
            Engine::Log::Warning(SavedStartRepair::Warning(replaced));
        }
    }
    auto& manager = Engine::GameObject::Create("Gameplay Scene Manager").AddComponent<GameplaySceneManager>();
    manager.sensibleDataOnClientSettingsLocal = &content.gameState();
    BuildSound(content);
    LevelSceneBuilder::Build(content);
    TutorialSceneBuilder::Build(content);
    PlayerSceneBuilder::Build(content);
    const UiSceneBuilder::UiScene ui = UiSceneBuilder::Build(content);
    AspectRatioSceneBuilder::Build(content, ui.root);
    // Every button and switch clicks, on the UI bus the sound switch mutes.
    Engine::UiSystem::Current().SetPressSoundHook(
        [](const Engine::Selectable&) { Engine::SoundGroupPlayer::PlaySound("UI Button"); });
    GameplayUiBinding::Setup screens;
    screens.storyScoreSettings = &content.levelEndStoryScoreSettings();
    screens.endlessScoreSettings = &content.levelEndEndlessScoreSettings();
    screens.screensSettings = &content.matchScreensSettings();
    screens.pictures = GameplayUiBinding::Pictures::Of(content.matchScreensSettings());
    screens.contentFolder = content.database().root();
    GameplayUiBinding::AttachMatchScreens(ui.root, screens);
    Engine::GameObject::Create("Screen Navigation").AddComponent<ScreenNavigationManager>();
    // In menus and in play alike; the challenge popup and panel are the UI documents'.
    Engine::GameObject::Create("Challenge Status").AddComponent<ChallengeStatusController>();
    if (!match) {
        Engine::GameObject::Create("Menu Start").AddComponent<MenuStartManager>().navigator = &ui.navigator;
    }
    if (match) {
        // Last, so every other component has taken its references when the match starts.
        Engine::GameObject::Create("Match Launcher").AddComponent<MatchLauncher>(*match);
    }
}
