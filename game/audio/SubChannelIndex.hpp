#pragma once

#include <cstdint>
#include <string>

// A sub-channel's place in its channel's list (SubChannel_0 to SubChannel_24), None for no
// sub-channel and All for every music handle. Kept as a number: the members are the numbers.
enum class SubChannelIndex : std::int32_t { None = -1, SubChannel_0 = 0, SubChannel_24 = 24, All = 25 };

inline constexpr int MaxSubChannelsPerChannel = 25;

constexpr SubChannelIndex ToSubChannelIndex(int index) {
    return static_cast<SubChannelIndex>(index);
}

// "None", "All" or "SubChannel_" and the index.
inline std::string ToMemberName(SubChannelIndex index) {
    if (index == SubChannelIndex::None) {
        return "None";
    }
    if (index == SubChannelIndex::All) {
        return "All";
    }
    return "SubChannel_" + std::to_string(static_cast<int>(index));
}
