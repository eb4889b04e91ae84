// Built into the allocation-counting test binary (see tests/CMakeLists.txt).
#include <cstdint>

#include <gtest/gtest.h>

#include "bench/AllocationCounter.hpp"
#include "engine/bus/UIEventBus.hpp"
#include "engine/core/Log.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/GameEvent.hpp"
#include "game/tools/AutoplayBot.hpp"
#include "game/tools/GameHarness.hpp"
#include "tests/support/SilentSounds.hpp"

namespace {

// A late Story level, where pillars move and obstacles turn: every part of the bot's watch and
// planning has work to do.
SessionOptions LateStoryLevel() {
    SessionOptions options;
    options.match = MatchRequest{GameType::Story, 9, 7};
    options.seed = 7;
    return options;
}

class LandingCounter {
public:
    LandingCounter() { Engine::UIEventBus::AddObserver<&LandingCounter::Record>(this); }
    ~LandingCounter() { Engine::UIEventBus::RemoveObserver<&LandingCounter::Record>(this); }
    int landings = 0;

private:
    void Record(const Engine::GameEventMessage& message) {
        if (message.name == ToBusName(GameEvent::NormalLanding) ||
            message.name == ToBusName(GameEvent::PerfectLanding)) {
            ++landings;
        }
    }
};

// The bot runs before every frame of the validator's thousands of matches: once it has seen the
// course for a moment, its watching and planning take nothing from the heap.
TEST(AutoplayBotAllocations, AWarmBotAllocatesNothingPerFrame) {
    Engine::LogCapture quiet;
    GameHarness game(LateStoryLevel());
    TestSupport::SilentSounds::Install();
    ASSERT_TRUE(game.StepUntilEvent("Match Started", 600));
    AutoplayBot bot(game.session().content());
    LandingCounter counter;
    constexpr int warmFrames = 120;
    for (int frame = 0; frame < warmFrames; ++frame) {
        bot.BeforeFrame();
        game.Step();
    }

    std::uint64_t inBot = 0;
    int frames = 0;
    const int tapsBefore = bot.taps();
    for (; frames < 1800 && game.state().isPlayerAlive; ++frames) {
        const std::uint64_t before = Bench::AllocationCount();
        bot.BeforeFrame();
        inBot += Bench::AllocationCount() - before;
        game.Step();
    }
    EXPECT_EQ(inBot, 0u) << "over " << frames << " frames";
    // It played: tapped and reached pillars while it was measured.
    EXPECT_GT(bot.taps(), tapsBefore);
    EXPECT_GT(counter.landings, 3);
}

}  // namespace
