/*
 * Checks the lighting, sky and background values that the static RenderSettings calls read and
 * write for the current Runtime. Each test makes a Runtime first, since the settings belong to it,
 * then compares defaults, set values and what a nested Runtime sees. When the inner Runtime goes
 * out of scope, the outer one's values must be readable again.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderSettings.hpp"

using namespace Engine;

namespace {

TEST(RenderSettingsSky, NoneUntilSetThenTheSetMaterial) {
    Runtime runtime;
    EXPECT_EQ(RenderSettings::skybox(), nullptr);
    Material dusk;
    dusk.isSky = true;
    RenderSettings::SetSkybox(&dusk);
    EXPECT_EQ(RenderSettings::skybox(), &dusk);
    RenderSettings::SetSkybox(nullptr);
    EXPECT_EQ(RenderSettings::skybox(), nullptr);
}

TEST(RenderSettingsSky, EachRuntimeHasItsOwnSky) {
    Runtime runtime;
    Material dusk;
    RenderSettings::SetSkybox(&dusk);
    {
        Runtime inner;
        // The inner Runtime starts with no sky although the outer one has dusk set: nothing is
        // inherited.
        EXPECT_EQ(RenderSettings::skybox(), nullptr);
        Material dawn;
        RenderSettings::SetSkybox(&dawn);
    }
    EXPECT_EQ(RenderSettings::skybox(), &dusk);
}

TEST(RenderSettingsLight, DefaultsUntilSetAndEachRuntimeKeepsItsOwn) {
    Runtime runtime;
    EXPECT_TRUE(RenderSettings::sunDirection() == RenderSettings::kDefaultSunDirection.normalized());
    EXPECT_EQ(RenderSettings::sunColor(), RenderSettings::kDefaultSunColor);
    EXPECT_EQ(RenderSettings::ambientLight(), RenderSettings::kDefaultAmbientLight);
    EXPECT_EQ(RenderSettings::backgroundColor(), RenderSettings::kDefaultBackgroundColor);
    // The default sun comes from above, so tops are lit.
    EXPECT_LT(RenderSettings::sunDirection().y, 0.0f);

    const Color dusk{0.9f, 0.4f, 0.2f, 1.0f};
    RenderSettings::SetSunColor(dusk);
    RenderSettings::SetAmbientLight(Color::black());
    RenderSettings::SetBackgroundColor(Color::white());
    {
        Runtime inner;
        EXPECT_EQ(RenderSettings::sunColor(), RenderSettings::kDefaultSunColor);
    }
    EXPECT_EQ(RenderSettings::sunColor(), dusk);
    EXPECT_EQ(RenderSettings::ambientLight(), Color::black());
    EXPECT_EQ(RenderSettings::backgroundColor(), Color::white());
}

TEST(RenderSettingsLight, TheSunDirectionIsKeptAsAUnitVectorAndAZeroOneIsIgnored) {
    struct DirectionCase {
        Vector3 set;
        Vector3 expected;
    };
    // The order of the rows matters. The second has length 5, so (3, 0, 4) is kept as (0.6, 0,
    // 0.8); the zero vector after it has no direction, so the getter must still return that
    // previous result.
    const DirectionCase cases[] = {
        {{0.0f, -3.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},
        {{3.0f, 0.0f, 4.0f}, {0.6f, 0.0f, 0.8f}},
        {Vector3::zero(), {0.6f, 0.0f, 0.8f}},
    };
    Runtime runtime;
    for (const DirectionCase& c : cases) {
        RenderSettings::SetSunDirection(c.set);
        EXPECT_TRUE(RenderSettings::sunDirection() == c.expected)
            << c.set << " gave " << RenderSettings::sunDirection();
    }
}

}  // namespace
