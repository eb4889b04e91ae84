#pragma once

#include <cstdint>
#include <string_view>

// The channels the player sets; each member's name is also the mixer parameter of its volume.
enum class UserControlledChannelType : std::int32_t { Music = 0, SoundEffect = -3 };

constexpr std::string_view ToMemberName(UserControlledChannelType type) {
    return type == UserControlledChannelType::Music ? "Music" : "SoundEffect";
}
