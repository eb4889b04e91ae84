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
        EXPECT_EQ(RenderSettings::skybox(), nullptr);
        Material dawn;
        RenderSettings::SetSkybox(&dawn);
    }
    EXPECT_EQ(RenderSettings::skybox(), &dusk);
}

}  // namespace
