/*
 * Numbers the backdrop layers so that maps keyed by them iterate furthest first.
 */
#pragma once

#include <cstdint>

enum class ParallaxType : std::int32_t { Furthest = 0, Mid = 1, Closest = 2 };
