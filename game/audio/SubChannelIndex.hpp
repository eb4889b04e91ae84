#pragma once

#include <cstdint>
#include <string>

// A sub-channel's place in its channel's list (SubChannel_0 to SubChannel_24), None for no
// sub-channel and All for every music handle.
enum class SubChannelIndex : std::int32_t {
    None = -1,
    SubChannel_0 = 0,
    SubChannel_1 = 1,
    SubChannel_2 = 2,
    SubChannel_3 = 3,
    SubChannel_4 = 4,
    SubChannel_5 = 5,
    SubChannel_6 = 6,
    SubChannel_7 = 7,
    SubChannel_8 = 8,
    SubChannel_9 = 9,
    SubChannel_10 = 10,
    SubChannel_11 = 11,
    SubChannel_12 = 12,
    SubChannel_13 = 13,
    SubChannel_14 = 14,
    SubChannel_15 = 15,
    SubChannel_16 = 16,
    SubChannel_17 = 17,
    SubChannel_18 = 18,
    SubChannel_19 = 19,
    SubChannel_20 = 20,
    SubChannel_21 = 21,
    SubChannel_22 = 22,
    SubChannel_23 = 23,
    SubChannel_24 = 24,
    All = 25,
};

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
