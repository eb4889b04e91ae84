// Built into the allocation-counting test binary (see tests/CMakeLists.txt).
#include <cstdint>

#include <gtest/gtest.h>

#include "bench/AllocationCounter.hpp"
#include "engine/core/GameObject.hpp"
#include "game/screens/ChallengeStatusController.hpp"
#include "tests/game/screens/ChallengeFixture.hpp"

namespace {

// The checks run all game long, in menus and in play: once started, passes with nothing met, and a
// completion among them, take nothing from the heap.
TEST(ChallengeStatusAllocations, PassesAndACompletionAllocateNothing) {
    ChallengeFixture::ChallengeWorld world;
    ChallengeStatusController& controller =
        Engine::GameObject::Create("Challenge Status").AddComponent<ChallengeStatusController>();
    world.runtime.StepFrames(40);
    ASSERT_EQ(controller.challengeToCheckCollection.size(), 7u);

    const std::uint64_t before = Bench::AllocationCount();
    world.runtime.StepFrames(300);
    world.General().pillarsReached = 10;
    world.runtime.StepFrames(300);
    const std::uint64_t made = Bench::AllocationCount() - before;

    EXPECT_EQ(made, 0u);
    EXPECT_TRUE(world.Completed(ChallengeType::BounceOnXValuePillars));
    EXPECT_EQ(controller.challengeToCheckCollection.size(), 6u);
}

}  // namespace
