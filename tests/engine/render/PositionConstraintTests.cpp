/*
 * Checks that a PositionConstraint moves its object to the weighted average of its sources' world
 * positions plus an offset. A parameterised suite covers the arithmetic from a table, and a
 * fixture covers moving, child and destroyed sources, the active flag and the index rules.
 * Positions and sources are set first and a runtime step then applies them, so the follower is
 * read after the step.
 */
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/PositionConstraint.hpp"

using namespace Engine;

namespace {

struct WeightCase {
    const char* name;
    std::vector<std::pair<Vector3, float>> sources;
    Vector3 offset;
    Vector3 expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages instead of the struct's raw bytes.
void PrintTo(const WeightCase& c, std::ostream* out) {
    *out << c.name;
}

// Differs from the position expected in the other cases, so a follower that never moved can't pass
// them by chance.
const Vector3 kStart{-7, -7, -7};

const WeightCase kWeightCases[] = {
    {"OneSource", {{{3, 4, 20}, 1.0f}}, {}, {3, 4, 20}},
    {"OneSourceAnyWeight", {{{3, 4, 20}, 0.25f}}, {}, {3, 4, 20}},
    {"EqualWeightsMidpoint", {{{0, 0, 0}, 1.0f}, {{10, 0, 0}, 1.0f}}, {}, {5, 0, 0}},
    {"ThreeToOne", {{{0, 0, 0}, 3.0f}, {{10, 20, 0}, 1.0f}}, {}, {2.5f, 5, 0}},
    {"ZeroWeightIgnored", {{{0, 0, 0}, 0.0f}, {{10, 20, 0}, 2.0f}}, {}, {10, 20, 0}},
    {"OffsetAdded", {{{1, 1, 1}, 1.0f}}, {0, 2, -1}, {1, 3, 0}},
    {"AllZeroStays", {{{1, 1, 1}, 0.0f}}, {0, 2, 0}, kStart},
};

class RenderConstraintWeights : public ::testing::TestWithParam<WeightCase> {
protected:
    Runtime runtime;
};

TEST_P(RenderConstraintWeights, MovesToTheWeightedAveragePlusOffset) {
    const WeightCase& c = GetParam();
    GameObject& follower = GameObject::Create("Follower");
    follower.transform().SetPosition(kStart);
    PositionConstraint& constraint = follower.AddComponent<PositionConstraint>();
    constraint.translationOffset = c.offset;
    // The result is the sum of weight * position divided by the sum of weights: ThreeToOne gives
    // 10 * 1 / 4 = 2.5 and 20 * 1 / 4 = 5. When the weights sum to zero there is no average, so
    // the object stays put and the offset is not added either.
    for (const auto& [position, weight] : c.sources) {
        GameObject& source = GameObject::Create("Source");
        source.transform().SetPosition(position);
        constraint.AddSource(source, weight);
    }
    runtime.Step();
    EXPECT_TRUE(follower.transform().position() == c.expected) << follower.transform().position();
}

INSTANTIATE_TEST_SUITE_P(Render, RenderConstraintWeights, ::testing::ValuesIn(kWeightCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

class RenderConstraint : public ::testing::Test {
protected:
    void SetUp() override {
        follower = &GameObject::Create("Follower");
        constraint = &follower->AddComponent<PositionConstraint>();
        bird = &GameObject::Create("Bird");
        coin = &GameObject::Create("Coin");
    }

    Vector3 followerPosition() const { return follower->transform().position(); }

    Runtime runtime;
    GameObject* follower = nullptr;
    PositionConstraint* constraint = nullptr;
    GameObject* bird = nullptr;
    GameObject* coin = nullptr;
};

TEST_F(RenderConstraint, FollowsAMovingSourceEveryFrame) {
    constraint->SetSource(0, *bird, 1.0f);
    for (int frame = 1; frame <= 3; ++frame) {
        // Set before the step, so the follower has to catch up within the same frame.
        bird->transform().SetPosition({static_cast<float>(frame), 2, 20});
        runtime.Step();
        EXPECT_TRUE(followerPosition() == Vector3(static_cast<float>(frame), 2, 20));
    }
}

TEST_F(RenderConstraint, FollowsAChildSourceInWorldSpace) {
    GameObject& wing = GameObject::Create("Wing", &bird->transform());
    wing.transform().SetLocalPosition({1, 0, 0});
    bird->transform().SetPosition({10, 0, 20});
    bird->transform().SetEulerAngles({0, 0, 90});
    constraint->SetSource(0, wing, 1.0f);
    runtime.Step();
    // The bird's turn of 90 degrees about z carries the wing's local (1, 0, 0) to (0, 1, 0); added
    // to (10, 0, 20) that gives (10, 1, 20).
    EXPECT_TRUE(followerPosition() == Vector3(10, 1, 20)) << followerPosition();
}

TEST_F(RenderConstraint, DestroyedSourceIsSkipped) {
    bird->transform().SetPosition({4, 0, 0});
    coin->transform().SetPosition({8, 0, 0});
    constraint->AddSource(*bird, 1.0f);
    constraint->AddSource(*coin, 1.0f);
    runtime.Step();
    EXPECT_TRUE(followerPosition() == Vector3(6, 0, 0));
    Destroy(*coin);
    runtime.Step();
    runtime.Step();
    EXPECT_TRUE(followerPosition() == Vector3(4, 0, 0));
    // The slot stays, with an empty reference, so the indices of other sources do not shift; the
    // average is taken over the bird alone.
    EXPECT_EQ(constraint->sourceCount(), 2u);
    EXPECT_FALSE(constraint->GetSource(1).source);
}

TEST_F(RenderConstraint, InactiveConstraintLeavesTheObject) {
    follower->transform().SetPosition({1, 1, 1});
    constraint->SetSource(0, *bird, 1.0f);
    constraint->constraintActive = false;
    bird->transform().SetPosition({5, 5, 5});
    runtime.Step();
    EXPECT_TRUE(followerPosition() == Vector3(1, 1, 1));
}

TEST_F(RenderConstraint, SetSourceReplacesOrAppendsAtTheEnd) {
    // An index equal to the count appends, a smaller one replaces and a larger one throws. With
    // two sources stored, index 3 is therefore refused.
    constraint->SetSource(0, *coin, 0.5f);
    constraint->SetSource(0, *bird, 1.0f);
    ASSERT_EQ(constraint->sourceCount(), 1u);
    EXPECT_EQ(constraint->GetSource(0).source.get(), bird);
    EXPECT_EQ(constraint->GetSource(0).weight, 1.0f);
    constraint->SetSource(1, *coin, 2.0f);
    EXPECT_EQ(constraint->sourceCount(), 2u);
    EXPECT_THROW(constraint->SetSource(3, *coin, 1.0f), ArgumentOutOfRangeException);
    EXPECT_THROW(constraint->GetSource(2), ArgumentOutOfRangeException);
    constraint->RemoveSource(0);
    // Removal closes the gap: the coin moves from index 1 to 0, which leaves index 1 out of range.
    EXPECT_EQ(constraint->GetSource(0).source.get(), coin);
    EXPECT_THROW(constraint->RemoveSource(1), ArgumentOutOfRangeException);
}

}  // namespace
