/*
 * Numbers the design-controlled channels from 1 to 5, so a zeroed value is none of them, and turns
 * each into its text name, at compile time where needed.
 */
#pragma once

#include <cstdint>
#include <string_view>

// The design-controlled channels; each member's name is also the mixer parameter of its volume.
enum class DesignControlledChannelType : std::int32_t {
    StaticPlayer = 1,
    StaticEnvironment = 2,
    StaticEnemy = 3,
    StaticPowerUp = 4,
    DynamicEnvironment = 5,
};

constexpr std::string_view ToMemberName(DesignControlledChannelType type) {
    switch (type) {
        case DesignControlledChannelType::StaticPlayer:
            return "StaticPlayer";
        case DesignControlledChannelType::StaticEnvironment:
            return "StaticEnvironment";
        case DesignControlledChannelType::StaticEnemy:
            return "StaticEnemy";
        case DesignControlledChannelType::StaticPowerUp:
            return "StaticPowerUp";
        case DesignControlledChannelType::DynamicEnvironment:
            return "DynamicEnvironment";
    }
    // Reached only by a value outside the five members, such as a cast 0, which gets an empty
    // name.
    return "";
}
