#include "game/scenes/GameSession.hpp"

#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/audio/MixerSoundGroupBackend.hpp"
#include "engine/audio/Playlist.hpp"
#include "engine/audio/SoundGroup.hpp"
#include "engine/audio/SoundGroupPlayer.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/FileSystem.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/render/RenderSettings.hpp"
#include "game/content/GameContent.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/WorldScriptable.hpp"
#include "game/scenes/PreviewSceneBuilder.hpp"
#include "game/scenes/SceneCatalog.hpp"
#include "game/scenes/SceneToolManager.hpp"
#include "game/utils/GameSeeds.hpp"

GameSession::GameSession(const SessionOptions& options)
    : runtime_(std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{options.headless})) {
    if (options.identity) {
        Engine::Platform::SetApplicationIdentity(*options.identity);
    }
    if (options.dataDir) {
        // A folder asked for by name must keep the progress; only the per-user default may fall
        // back to a run that keeps none.
        if (const std::error_code problem = Engine::FileSystem::FolderWriteError(*options.dataDir)) {
            throw std::runtime_error("the data folder " + options.dataDir->string() + " cannot be written (" +
                                     problem.message() + ")");
        }
        Engine::Platform::SetPersistentDataPath(*options.dataDir);
    }
    if (options.language) {
        Engine::Platform::SetSystemLanguage(*options.language);
    }
    if (options.reachability || options.headless) {
        Engine::Platform::SetInternetReachability(
            options.reachability.value_or(Engine::NetworkReachability::ReachableViaLocalAreaNetwork));
    }
    GameSeeds::SetFixedSeed(options.seed);
    if (options.content != nullptr) {
        content_ = options.content;
        contentFolder_ = content_->database().root();
    } else {
        contentFolder_ = options.contentDir ? *options.contentDir : GameContent::DefaultFolder();
        ownedContent_ = std::make_unique<GameContent>(contentFolder_);
        content_ = ownedContent_.get();
    }
    if (options.match && !options.match->savedLevel) {
        CheckMatchRequest(*options.match);
    }
    sounds_ = options.sounds;
    InstallSounds();
    if (options.preview) {
        PreviewSceneBuilder::Check(*content_, *options.preview);
        SceneCatalog::RegisterPreview(*content_, *options.preview, SceneToolManager::StartDelay);
        Engine::SceneManager::LoadScene(SceneCatalog::PreviewSceneIndex);
        return;
    }
    SceneCatalog::Register(*content_, options.match);
    Engine::SceneManager::LoadScene(SceneCatalog::BootSceneIndex);
}

void GameSession::InstallSounds() {
    // Content without sound groups (a test's own folder), or a session asked to keep quiet, keeps
    // the sound calls on the logging backend; the shipped content plays through the mixer, every
    // name checked at load.
    if (const auto groups = content_->database().All<Engine::SoundGroup>(); sounds_ && !groups.empty()) {
        Engine::SoundGroupPlayer::SetBackend(std::make_unique<Engine::MixerSoundGroupBackend>(
            *runtime_, groups, content_->database().All<Engine::Playlist>()));
    }
}

void GameSession::ReplacePreviewContent(std::unique_ptr<GameContent> content, const PreviewRequest& opening) {
    // The sky stays across scene loads and points into the content being replaced; the next level
    // load sets the new one.
    Engine::RenderSettings::SetSkybox(nullptr);
    replacedContent_ = std::move(ownedContent_);
    ownedContent_ = std::move(content);
    content_ = ownedContent_.get();
    InstallSounds();
    SceneCatalog::RegisterPreview(*content_, opening, 0.0f);
    Engine::SceneManager::LoadScene(SceneCatalog::PreviewSceneIndex);
}

void GameSession::CheckMatchRequest(const MatchRequest& match) const {
    const SensibleDataOnClientSettings& state = content_->gameState();
    const auto& worlds =
        match.gameType == GameType::Endless ? state.endlessWorldCollection : state.worldCollection;
    const char* kind = match.gameType == GameType::Endless ? "Endless" : "Story";
    if (match.world < 0 || static_cast<std::size_t>(match.world) >= worlds.size()) {
        throw std::invalid_argument("there is no " + std::string(kind) + " world " +
                                    std::to_string(match.world) + " (the worlds are 0 to " +
                                    std::to_string(worlds.size() - 1) + ")");
    }
    const auto& levels = worlds[static_cast<std::size_t>(match.world)]->levelCollection;
    if (match.level < 0 || static_cast<std::size_t>(match.level) >= levels.size()) {
        throw std::invalid_argument("world " + std::to_string(match.world) + " has no level " +
                                    std::to_string(match.level) + " (its levels are 0 to " +
                                    std::to_string(levels.size() - 1) + ")");
    }
}

GameSession::~GameSession() {
    // Components hear the quit (the keeper saves) while the content they point into is alive.
    Engine::Application::NotifyQuit();
    // The published game state and the live progress end with the runtime, before the content.
    runtime_.reset();
}
