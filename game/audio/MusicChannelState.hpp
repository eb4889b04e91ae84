/*
 * States of a music handle; zero is Running, so Free must be set explicitly.
 */
#pragma once

#include <cstdint>

enum class MusicChannelState : std::int32_t { Free = -1, Running = 0, Paused = 1, Muted = 2 };
