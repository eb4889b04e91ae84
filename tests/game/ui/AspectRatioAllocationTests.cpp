// Built into the allocation-counting test binary (see tests/CMakeLists.txt).
#include <cstdint>

#include <gtest/gtest.h>

#include "bench/AllocationCounter.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/GameView.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "game/tools/GameHarness.hpp"
#include "game/ui/AspectRatioResolver.hpp"
#include "tests/support/SilentSounds.hpp"

namespace {

// What the run loop does each frame: report the drawable, fit the view to the game's shape.
void ReportFrame(int width, int height) {
    Engine::Screen::ReportResolution({width, height, 60});
    const Engine::Vector2 shape = Engine::CanvasScaler::canvasSize();
    const Engine::Viewport viewport = Engine::GameView::Letterbox(width, height, shape.x, shape.y);
    Engine::Screen::Report(viewport.width, viewport.height, {width, height, 60});
}

// The shape is followed at no cost per frame: a window of the same size is no news, and putting the
// hand-laid elements and the camera in place again after a resize takes nothing from the heap.
TEST(AspectRatioAllocations, FollowingTheWindowAllocatesNothingPerFrame) {
    Engine::LogCapture quiet;
    SessionOptions options;
    options.match = MatchRequest{GameType::Story, 0, 1};
    options.seed = 7;
    GameHarness game(options);
    TestSupport::SilentSounds::Install();
    ReportFrame(1080, 2340);
    ASSERT_TRUE(game.StepUntilEvent("Match Started", 600));
    game.Step(60);

    std::uint64_t reporting = 0;
    for (int frame = 0; frame < 300; ++frame) {
        const std::uint64_t before = Bench::AllocationCount();
        ReportFrame(1080, 2340);
        reporting += Bench::AllocationCount() - before;
        game.Step();
    }
    EXPECT_EQ(reporting, 0u);

    auto& resolver =
        Engine::GameObject::Find("Aspect Ratio Resolver")->GetRequiredComponent<AspectRatioResolver>();
    ASSERT_FALSE(resolver.gameobjectCollection.empty());
    const std::uint64_t before = Bench::AllocationCount();
    resolver.Apply();
    EXPECT_EQ(Bench::AllocationCount() - before, 0u);
}

}  // namespace
