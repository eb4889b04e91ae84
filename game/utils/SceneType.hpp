#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace VeltranUtils {

// The game's scenes, addressed by the member's name: the scenes of the build settings carry
// exactly these names.
enum class SceneType : std::int32_t { None = -1, SplashScreen = 0, GameStarter = 1, GamePlay = 2 };

constexpr std::string_view ToMemberName(SceneType scene) {
    switch (scene) {
        case SceneType::None:
            return "None";
        case SceneType::SplashScreen:
            return "SplashScreen";
        case SceneType::GameStarter:
            return "GameStarter";
        case SceneType::GamePlay:
            return "GamePlay";
    }
    return {};
}

// The members in declaration order.
constexpr std::array<SceneType, 4> EnumMembers(SceneType /*type*/) {
    return {SceneType::None, SceneType::SplashScreen, SceneType::GameStarter, SceneType::GamePlay};
}

}  // namespace VeltranUtils
