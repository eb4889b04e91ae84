/*
 * Turns an orientation into its member name; a value outside the two, such as 2 made by a cast,
 * matches no case and throws with its number.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Exceptions.hpp"

enum class OrientationType : std::int32_t { Portrait = 0, Landscape = 1 };

inline std::string_view ToMemberName(OrientationType orientation) {
    switch (orientation) {
        case OrientationType::Portrait:
            return "Portrait";
        case OrientationType::Landscape:
            return "Landscape";
    }
    throw Engine::ArgumentOutOfRangeException("orientation",
                                              std::to_string(static_cast<std::int32_t>(orientation)));
}
