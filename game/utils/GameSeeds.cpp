/*
 * Hands out seeds, either random ones or a counted sequence from a fixed start kept in the current
 * Runtime's GameSeedsState.
 */
#include "game/utils/GameSeeds.hpp"

#include "game/utils/EncryptionUtilities.hpp"

std::int32_t GameSeeds::NextSeed() {
    GameSeedsState& state = Engine::Runtime::Current().GetSubsystem<GameSeedsState>();
    if (!state.fixedSeed) {
        return VeltranUtils::EncryptionStatic::EncryptionUtilities::GetTrueRandomInt();
    }
    // Wraps like the platform's integers do.
    const auto seed = static_cast<std::uint32_t>(*state.fixedSeed) + state.drawn++;
    return static_cast<std::int32_t>(seed);
}

void GameSeeds::SetFixedSeed(std::optional<std::int32_t> seed) {
    GameSeedsState& state = Engine::Runtime::Current().GetSubsystem<GameSeedsState>();
    state.fixedSeed = seed;
    // Restarts the sequence: after fixing 7, the next draws are 7, 8, 9.
    state.drawn = 0;
}
