/*
 * Checks the easing curves as pure functions, without a runtime or any tweens. EvaluateEase takes
 * an ease, the elapsed time and the duration, plus optional shape parameters used by the Back and
 * Elastic curves. The tests pin the ends of the curves, chosen points between them, the fallback
 * for unset or unknown values and the conversion to and from names.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/tween/Ease.hpp"

using namespace Engine;

namespace {

// Both bounds are included by the loops that walk the enum by its integer value. An ease placed
// after `lastEase` would be left out of them until this bound is moved.
constexpr Ease firstEase = Ease::Unset;
constexpr Ease lastEase = Ease::InOutBounce;

TEST(TweenEase, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (int index = static_cast<int>(firstEase); index <= static_cast<int>(lastEase); ++index) {
        const auto ease = static_cast<Ease>(index);
        // Adds the ease's name to a failure message, which would otherwise show only numbers.
        SCOPED_TRACE(std::string(ToString(ease)));
        for (const float duration : {1.0f, 2.5f}) {
            EXPECT_NEAR(EvaluateEase(ease, 0.0f, duration), 0.0f, 1e-5f);
            EXPECT_NEAR(EvaluateEase(ease, duration, duration), 1.0f, 1e-5f);
        }
    }
}

// `t` is the fraction of the duration that has elapsed, from 0 to 1, not a time in seconds.
struct MidCase {
    Ease ease;
    float t;
    float expected;
};

class TweenEaseMidValues : public ::testing::TestWithParam<MidCase> {};

TEST_P(TweenEaseMidValues, MatchTheCurve) {
    const MidCase& c = GetParam();
    // The same curve whatever the duration: only elapsed / duration counts (Elastic aside).
    EXPECT_NEAR(EvaluateEase(c.ease, c.t, 1.0f), c.expected, 1e-5f);
    EXPECT_NEAR(EvaluateEase(c.ease, c.t * 4.0f, 4.0f), c.expected, 1e-5f);
}

// The InOut rows sample both halves: InOutQuad gives 2 * 0.25 * 0.25 = 0.125 at a quarter and
// mirrors it as 1 - 0.125 = 0.875 at three quarters. InBounce at 0.5 is likewise 1 minus OutBounce
// there. The Back rows lie outside 0 to 1 on purpose.
INSTANTIATE_TEST_SUITE_P(
    Table, TweenEaseMidValues,
    ::testing::Values(MidCase{Ease::Linear, 0.3f, 0.3f}, MidCase{Ease::InQuad, 0.5f, 0.25f},
                      MidCase{Ease::OutQuad, 0.5f, 0.75f}, MidCase{Ease::InOutQuad, 0.25f, 0.125f},
                      MidCase{Ease::InOutQuad, 0.75f, 0.875f}, MidCase{Ease::InCubic, 0.5f, 0.125f},
                      MidCase{Ease::OutCubic, 0.5f, 0.875f}, MidCase{Ease::InOutCubic, 0.25f, 0.0625f},
                      MidCase{Ease::InSine, 0.5f, 0.2928932f}, MidCase{Ease::OutSine, 0.5f, 0.7071068f},
                      MidCase{Ease::InOutSine, 0.25f, 0.1464466f}, MidCase{Ease::InExpo, 0.5f, 0.03125f},
                      MidCase{Ease::OutExpo, 0.5f, 0.96875f}, MidCase{Ease::InBack, 0.5f, -0.0876975f},
                      MidCase{Ease::OutBack, 0.5f, 1.0876975f}, MidCase{Ease::OutBounce, 0.5f, 0.765625f},
                      MidCase{Ease::InBounce, 0.5f, 0.234375f}, MidCase{Ease::OutBounce, 0.2f, 0.3025f}));

// An integer outside the enum must still give a usable curve, t * (2 - t), which is 0.75 at the
// halfway point like the OutQuad row above.
TEST(TweenEase, UnsetAndUnknownValuesEaseAsOutQuad) {
    for (const float t : {0.2f, 0.5f, 0.9f}) {
        EXPECT_FLOAT_EQ(EvaluateEase(Ease::Unset, t, 1.0f), t * (2.0f - t));
        EXPECT_FLOAT_EQ(EvaluateEase(static_cast<Ease>(99), t, 1.0f), t * (2.0f - t));
    }
}

TEST(TweenEase, BackOvershootIsTunable) {
    // No overshoot turns InBack into a plain cubic.
    EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.5f, 1.0f, 0.0f), 0.125f, 1e-6f);
    // A larger overshoot dips further below zero: t * t * ((s + 1) * t - s) at 0.5 is -0.25 for s
    // = 3, against about -0.088 by default.
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.5f, 1.0f, 3.0f), EvaluateEase(Ease::InBack, 0.5f, 1.0f));
}

TEST(TweenEase, ElasticOvershootsAndItsPeriodIsInSeconds) {
    float highest = 0.0f;
    // The ends are skipped, as the curve has to exceed 1 somewhere in between.
    for (int i = 1; i < 100; ++i) {
        highest = std::max(highest, EvaluateEase(Ease::OutElastic, static_cast<float>(i) / 100.0f, 1.0f));
    }
    EXPECT_GT(highest, 1.0f);
    // A given period means the same wave whatever the duration, so only the default period
    // (a fraction of the duration) keeps the curve's shape when the duration changes.
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.5f, 1.0f), EvaluateEase(Ease::OutElastic, 1.0f, 2.0f),
                1e-5f);
    // Both calls are 15% through, but with a 0.3 s period one is half a wave in and the other a
    // whole wave, so they lie on opposite sides of 1.
    EXPECT_GT(std::fabs(EvaluateEase(Ease::OutElastic, 0.15f, 1.0f, 1.0f, 0.3f) -
                        EvaluateEase(Ease::OutElastic, 0.3f, 2.0f, 1.0f, 0.3f)),
              0.1f);
}

TEST(TweenEase, NamesReadBackAsTheSameEase) {
    for (int index = static_cast<int>(firstEase); index <= static_cast<int>(lastEase); ++index) {
        const auto ease = static_cast<Ease>(index);
        EXPECT_EQ(ParseEase(ToString(ease)), ease);
    }
    EXPECT_EQ(ParseEase("OutQuad"), Ease::OutQuad);
    // Names are matched with their case, and an unknown one gives no value rather than a default
    // ease.
    EXPECT_EQ(ParseEase("outquad"), std::nullopt);
}

}  // namespace
