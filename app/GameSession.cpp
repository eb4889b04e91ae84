#include "app/GameSession.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/scenes/SceneCatalog.hpp"

GameSession::GameSession(bool headless) : runtime_(Engine::RuntimeOptions{headless}) {
    Engine::Application::SetTargetFrameRate(60);
    SceneCatalog::Register(gameState_);
    Engine::SceneManager::LoadScene(SceneCatalog::GameplaySceneIndex);
}

GameSession::~GameSession() {
    Engine::Application::NotifyQuit();
}
