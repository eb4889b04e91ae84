#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Runtime.hpp"

// Where the course and the backdrop take their seeds: a fresh secure seed each time, or, when
// the command line fixed one (replays, tests), a sequence that starts at it, so the same seed and
// the same input give the same run.
class GameSeeds {
public:
    static std::int32_t NextSeed();
    static void SetFixedSeed(std::optional<std::int32_t> seed);
};

struct GameSeedsState : Engine::Subsystem {
    explicit GameSeedsState(Engine::Runtime&) {}
    std::optional<std::int32_t> fixedSeed;
    std::uint32_t drawn = 0;
};
