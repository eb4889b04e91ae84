/*
 * Follows unload requests through frame steps. A request is not done when it is made; the next
 * Step completes the requests waiting for it with one shared release, and a step with no request
 * adds none. The count is read through a static call but belongs to the live Runtime, so it is 0
 * without one.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.hpp"
#include "engine/core/Runtime.hpp"

namespace {

using Engine::Resources;

TEST(Resources, ReleaseIsDoneOnTheNextFrameOnceForAllRequestsOfAFrame) {
    EXPECT_EQ(Resources::releaseCount(), 0u) << "no Runtime, no release";
    Engine::Runtime runtime;
    runtime.Step();
    const auto first = Resources::UnloadUnusedAssets();
    const auto second = Resources::UnloadUnusedAssets();
    int completions = 0;
    first->completed.Connect([&](Engine::AsyncOperation&) { ++completions; });
    EXPECT_FALSE(first->isDone());
    EXPECT_EQ(Resources::releaseCount(), 0u);

    runtime.Step();
    EXPECT_TRUE(first->isDone());
    EXPECT_TRUE(second->isDone());
    EXPECT_FLOAT_EQ(first->progress(), 1.0f);
    EXPECT_EQ(first->scene(), nullptr);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Resources::releaseCount(), 1u) << "one release covers both requests";

    runtime.StepFrames(3);
    EXPECT_EQ(Resources::releaseCount(), 1u) << "nothing asked, nothing released";
    Resources::UnloadUnusedAssets();
    runtime.Step();
    EXPECT_EQ(Resources::releaseCount(), 2u);
}

TEST(Resources, EachRuntimeCountsItsOwnReleases) {
    {
        Engine::Runtime runtime;
        Resources::UnloadUnusedAssets();
        runtime.Step();
        EXPECT_EQ(Resources::releaseCount(), 1u);
    }
    // The inner scope has already destroyed the first Runtime, so its count of 1 must not show
    // here.
    Engine::Runtime next;
    EXPECT_EQ(Resources::releaseCount(), 0u);
}

}  // namespace
