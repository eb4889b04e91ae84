/*
 * How a packet's sub-channel is picked; zero searches for a free one.
 */
#pragma once

#include <cstdint>

enum class SubChannelMode : std::int32_t { FindFirstFree = 0, FindFirstBusy = 1, UseSpecificSubChannel = 2 };
