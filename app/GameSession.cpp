/*
 * Brings a run up in a fixed order: the data path and language are set before the content loads,
 * the scenes are registered with that content, and the boot scene is queued last. The destructor
 * announces the quit.
 */
#include "app/GameSession.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/Platform.hpp"
#include "game/content/GameContent.hpp"
#include "game/scenes/SceneCatalog.hpp"

GameSession::GameSession(const LaunchOptions& options, bool headless)
    : runtime_(Engine::RuntimeOptions{headless}) {
    if (options.dataDir) {
        Engine::Platform::SetPersistentDataPath(*options.dataDir);
    }
    if (options.language) {
        Engine::Platform::SetSystemLanguage(*options.language);
    }
    content_ = std::make_unique<GameContent>(options.contentDir ? *options.contentDir
                                                                : GameContent::DefaultFolder());
    SceneCatalog::Register(*content_);
    Engine::SceneManager::LoadScene(SceneCatalog::BootSceneIndex);
}

// This body runs before the members go: runtime_ is destroyed first, then content_.
GameSession::~GameSession() {
    // Components hear the quit (the keeper saves) while the content they point into is alive.
    Engine::Application::NotifyQuit();
}
