/*
 * Owns one game session, the event log listening to it and, when no data directory was given, a
 * temporary folder. Every wait goes through StepUntil, which advances the session's runtime one
 * frame at a time. Game state, progress and the frame number are read from static accessors, not
 * from the session object.
 */
#include "game/tools/GameHarness.hpp"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/UiInput.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/model/SensibleData.hpp"
#include "game/scenes/SceneCatalog.hpp"

namespace {

// A folder of its own for each harness; the system picks a name no other folder has, so
// harnesses in one process or in parallel ones never share a save.
std::filesystem::path FreshDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pillarhop-harness-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so afterwards the pattern holds the real
    // folder name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::filesystem::filesystem_error("cannot make a data folder", pattern,
                                                std::error_code(errno, std::generic_category()));
    }
    return pattern;
}

}  // namespace

GameHarness::GameHarness(SessionOptions options) {
    options.headless = true;
    if (!options.dataDir) {
        dataDir_ = FreshDataDir();
        ownsDataDir_ = true;
        options.dataDir = dataDir_;
    } else {
        dataDir_ = *options.dataDir;
    }
    session_ = std::make_unique<GameSession>(options);
    // The log registers with the current Runtime, so the session has to exist first.
    events_ = std::make_unique<EventLog>();
}

GameHarness::~GameHarness() {
    // The reverse of construction, spelled out because members would otherwise be destroyed only
    // after this body, when the folder is already removed.
    events_.reset();
    session_.reset();
    if (ownsDataDir_) {
        // The error_code form reports a failed removal without throwing, which would end the
        // program from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
}

SensibleDataOnClientSettings& GameHarness::state() const {
    return *GameplaySceneManager::sensibleDataOnClientSettings();
}

SensibleData& GameHarness::progress() const {
    return *SensibleDataBaseClass::instanceData();
}

std::int64_t GameHarness::frame() const {
    return Engine::Time::frameCount();
}

void GameHarness::Step(int frames) {
    session_->runtime().StepFrames(frames);
}

// The step comes before the check, so a condition that already holds still costs one frame, and
// with maxFrames 0 it is not asked at all.
bool GameHarness::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        Step();
        if (done()) {
            return true;
        }
    }
    return false;
}

bool GameHarness::StepUntilEvent(std::string_view event, int maxFrames) {
    return StepUntil([&] { return events_->Count(event) > 0; }, maxFrames);
}

void GameHarness::Tap() {
    Engine::Input::PushTap();
}

bool GameHarness::Press(std::string_view name) {
    return Engine::UiInput::Press(name);
}

// The extra step comes on top of the limit: with 600, a scene loaded on the last try makes 601
// frames.
bool GameHarness::BootToGameplay(int maxFrames) {
    const bool loaded = StepUntil(
        [] {
            Engine::Scene* gameplay =
                Engine::SceneManager::GetSceneByBuildIndex(SceneCatalog::GameplaySceneIndex);
            return gameplay != nullptr && gameplay->isLoaded();
        },
        maxFrames);
    if (loaded) {
        Step();  // the first frame: every component of the scene has started
    }
    return loaded;
}
