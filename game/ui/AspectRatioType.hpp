#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Exceptions.hpp"

// The screen shapes the game is laid out for. _4x3Special has no reference resolution: it is
// never chosen from a display.
enum class AspectRatioType : std::int32_t {
    _16x9 = 0,
    _4x3 = 1,
    _195x9 = 2,
    _185x9 = 3,
    _18x9 = 4,
    _4x3Special = 5
};

inline constexpr std::pair<AspectRatioType, std::string_view> AspectRatioTypeNames[] = {
    {AspectRatioType::_16x9, "_16x9"},   {AspectRatioType::_4x3, "_4x3"},
    {AspectRatioType::_195x9, "_195x9"}, {AspectRatioType::_185x9, "_185x9"},
    {AspectRatioType::_18x9, "_18x9"},   {AspectRatioType::_4x3Special, "_4x3Special"}};

inline std::string_view ToMemberName(AspectRatioType type) {
    for (const auto& [member, name] : AspectRatioTypeNames) {
        if (member == type) {
            return name;
        }
    }
    throw Engine::ArgumentOutOfRangeException("type", std::to_string(static_cast<std::int32_t>(type)));
}
