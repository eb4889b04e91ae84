#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/Runtime.hpp"
#include "engine/platform/NetworkReachability.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "game/model/MatchRequest.hpp"
#include "game/model/PreviewRequest.hpp"

class GameContent;

struct SessionOptions {
    bool headless = true;
    // Where the save lives; the per-user data folder when absent. A folder named here that cannot
    // be written stops the start (the command line's --data-dir); an unwritable per-user folder
    // only warns, and the run keeps no progress.
    std::optional<std::filesystem::path> dataDir;
    // Names the per-user data folder; without it (or dataDir) the first save access fails.
    std::optional<Engine::ApplicationIdentity> identity;
    // Where the content is; the shipped content when absent.
    std::optional<std::filesystem::path> contentDir;
    // The language the device reports; the locale's when absent.
    std::optional<Engine::SystemLanguage> language;
    // The reachability the device reports. When absent a windowed run asks the device and a
    // headless one is always reachable, so a headless run is the same on any machine.
    std::optional<Engine::NetworkReachability> reachability;
    // Replaces the course's and the backdrop's secure seeds (replays).
    std::optional<std::int32_t> seed;
    std::optional<MatchRequest> match;
    // Opens the designers' preview scene instead of the boot scene: no save is read or written.
    std::optional<PreviewRequest> preview;
    // Content already read and checked, to run on instead of reading contentDir: a tool that
    // plays many runs reads it once. The live match state lives in it, so it serves one session
    // at a time, and it must outlive the session.
    GameContent* content = nullptr;
    // Off, sounds go to the log instead of the mixer (a tool that only plays for the outcome).
    bool sounds = true;
};

// One run of the game, whichever loop drives it (the window, the headless loop, the tests): the
// engine runtime and the content that outlives every scene. Creating it applies the platform
// answers, loads and checks the content (a ContentError stops the start), registers the scenes
// and queues the boot scene.
class GameSession {
public:
    explicit GameSession(const SessionOptions& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Engine::Runtime& runtime() { return *runtime_; }
    const GameContent& content() const { return *content_; }
    // The folder the content was read from (pictures and the font are found under it).
    const std::filesystem::path& contentFolder() const { return contentFolder_; }

    // The preview's live reload: swaps in content read again and opens the preview scene on it at
    // the next frame, its match started at once. The content replaced is kept until the next swap,
    // as the scene built on it ends only at that frame and the sounds it started may still play.
    void ReplacePreviewContent(std::unique_ptr<GameContent> content, const PreviewRequest& opening);

private:
    // std::invalid_argument naming what does not exist.
    void CheckMatchRequest(const MatchRequest& match) const;
    void InstallSounds();

    // Scenes point into the content, so it outlives the runtime (the destructor ends the runtime
    // first). ownedContent_ is empty when the session runs on content given to it.
    std::filesystem::path contentFolder_;
    std::unique_ptr<GameContent> ownedContent_;
    GameContent* content_ = nullptr;
    // The content a preview reload replaced: sounds it started may still be playing.
    std::unique_ptr<GameContent> replacedContent_;
    bool sounds_ = true;
    std::unique_ptr<Engine::Runtime> runtime_;
};
