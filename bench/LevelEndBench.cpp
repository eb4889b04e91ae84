/*
 * Measures what one frame of the Story level-end view costs, once with only the UI draw list built
 * and once rendered into an offscreen GL context. Each benchmark sets up the match screens from
 * the game content, then passes its own draw callback to a shared loop that warms up, restarts the
 * sequence when it has run out and steps the runtime. Allocations are taken as differences between
 * readings of one running counter, so restarts and frames can be kept apart.
 */
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "bench/AllocationCounter.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/OffscreenGlContext.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/FontAtlas.hpp"
#include "engine/render/UiPass.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/View.hpp"
#include "game/content/GameContent.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/LevelEndStoryScoreSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/scenes/UiSceneBuilder.hpp"
#include "game/screens/GameplayUiBinding.hpp"
#include "game/screens/LevelEndStoryResultUiManager.hpp"
#include "tests/support/LiveGameState.hpp"
#include "tests/support/SilentSounds.hpp"

namespace {

// The authored match screens, the Story level end running its sequence: three new golden
// coins fading in with their bonuses, started again each time it ends.
class LevelEndScreen {
public:
    LevelEndScreen() : content_(GameContent::DefaultFolder()) {
        TestSupport::SilentSounds::Install();
        SensibleDataGeneral& general =
            *TestSupport::SetLiveProgressFrom(content_.defaultProgress()).General();
        general.currentGameType = GameType::Story;
        general.currentWorld = 0;
        general.currentLevel = 2;
        TestSupport::PublishMatchStateAtSavedLevel(state_);
        LevelEndStoryScoreSettings& story = content_.levelEndStoryScoreSettings();
        story.animationDelay = 0.3f;
        story.collectibleEffectTime = 0.4f;
        story.bonusValueEffectTime = 0.3f;
        // The options' switches read the settings file: none there, so the defaults.
        Engine::Platform::SetPersistentDataPath(std::filesystem::temp_directory_path());
        const UiSceneBuilder::UiScene ui = UiSceneBuilder::Build(content_);
        GameplayUiBinding::Setup setup;
        // The setup carries pointers into settings owned by content_, and the shortened times
        // above are already in them when the screens are attached.
        setup.storyScoreSettings = &story;
        setup.endlessScoreSettings = &content_.levelEndEndlessScoreSettings();
        setup.screensSettings = &content_.matchScreensSettings();
        setup.pictures = GameplayUiBinding::Pictures::Of(content_.matchScreensSettings());
        setup.contentFolder = content_.database().root();
        screens_ = GameplayUiBinding::AttachMatchScreens(ui.root, setup);
        runtime_.StepFrames(1);
        // Both lookups are dereferenced unchecked, so the built scene must hold objects with these
        // names, each with a View.
        Engine::GameObject::Find("MenuView")->GetComponent<Engine::View>()->InstantHide();
        Engine::GameObject::Find("LevelEndView")->GetComponent<Engine::View>()->Show(true);
    }

    // The sequence has ended: another level end, as "Match Completed" and the view opening start it.
    void RestartIfEnded() {
        // While the sequence runs this returns without changing anything, so the loop can call it
        // before every frame.
        if (screens_.storyResult->endLevelSequence.IsActive()) {
            return;
        }
        // Index 2 in world 0 is the level the constructor selected. Its record is written back
        // with 0 before three collectibles are set, so the coins count as new in each round. Both
        // writes precede the events that start the sequence.
        SensibleDataBaseClass::instanceData()->WorldCollection()->at(0)->UpdateLevel(2, 0);
        state_.collectiblesTaken = 3;
        SendGameEvent(GameEvent::MatchCompleted);
        SendGameEvent(GameEvent::LevelEndViewOpened);
    }

    Engine::Runtime& runtime() { return runtime_; }

private:
    // Declaration order matters: state_ refers into content_, which must be built first.
    // Destruction runs in reverse, so the screens and the runtime go before the content.
    GameContent content_;
    SensibleDataOnClientSettings& state_ = content_.gameState();
    Engine::Runtime runtime_;
    GameplayUiBinding::MatchScreens screens_;
};

// Per frame: the Runtime's frame (routines, tweens of the sequence, the UI's layout) and `draw`.
// The restarts, once every few seconds of play, are left out of the time and the allocations.
template <class Draw>
void LevelEndFrames(benchmark::State& state, LevelEndScreen& screen, Draw&& draw) {
    // Untimed warm-up, restarts included, so that work done only on first use stays out of the
    // figures.
    for (int i = 0; i < 600; ++i) {
        screen.RestartIfEnded();
        screen.runtime().Step();
        draw();
    }
    std::uint64_t allocations = 0;
    std::int64_t restarts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // PauseTiming stops the clock but not the allocation counter, hence a separate pair of
        // readings around the restart.
        const std::uint64_t beforeRestart = Bench::AllocationCount();
        screen.RestartIfEnded();
        const std::uint64_t restartAllocations = Bench::AllocationCount() - beforeRestart;
        // A restart is recognised by its allocations: a call that made 12 adds 1 here, one that
        // returned early adds 0.
        restarts += restartAllocations > 0 ? 1 : 0;
        state.ResumeTiming();
        const std::uint64_t before = Bench::AllocationCount();
        screen.runtime().Step();
        draw();
        allocations += Bench::AllocationCount() - before;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["restarts"] = static_cast<double>(restarts);
}

const std::filesystem::path kFontFile =
    std::filesystem::path(PILLARHOP_SOURCE_CONTENT_DIR) / "fonts" / "Comfortaa-Bold.ttf";

void BM_UiLevelEndSequenceHeadless(benchmark::State& state) {
    Engine::FontAtlas font(kFontFile);
    LevelEndScreen screen;
    Engine::UiDrawList list;
    // The same list serves all frames, and the counters below describe it as the last frame left
    // it.
    LevelEndFrames(state, screen, [&] { Engine::UiSystem::Current().Build(list, &font); });
    state.counters["draw_calls"] = static_cast<double>(list.batches.size());
    state.counters["quads"] = static_cast<double>(list.quadCount());
}
BENCHMARK(BM_UiLevelEndSequenceHeadless)->Unit(benchmark::kMicrosecond);

void BM_UiLevelEndSequenceGl540x960(benchmark::State& state) {
    // Declared outside the try block and ahead of the font and the pass, so the context is
    // destroyed after both.
    std::unique_ptr<Engine::OffscreenGlContext> context;
    try {
        context = std::make_unique<Engine::OffscreenGlContext>(540, 960);
    } catch (const std::runtime_error& error) {
        // Without a GL context the benchmark is reported as skipped, with the exception's text.
        state.SkipWithError(error.what());
        return;
    }
    Engine::FontAtlas font(kFontFile);
    LevelEndScreen screen;
    // The reported screen, the context and the render rectangle share one size.
    Engine::Screen::Report(540, 960, {540, 960, 60});
    Engine::UiPass pass(GameContent::DefaultFolder(), &font);
    LevelEndFrames(state, screen, [&] {
        glClear(GL_COLOR_BUFFER_BIT);
        pass.Render({0, 0, 540, 960});
        // Waits until GL has completed the frame's commands; without it the time would cover
        // little more than submitting them.
        glFinish();
    });
    state.counters["draw_calls"] = pass.drawCalls();
}
BENCHMARK(BM_UiLevelEndSequenceGl540x960)->Unit(benchmark::kMicrosecond);

}  // namespace
