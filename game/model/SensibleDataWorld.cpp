/*
 * Overwrites one level's coin record in a world's shared level list, after checking that the list
 * exists and holds the index; the value itself is stored without a range check.
 */
#include "game/model/SensibleDataWorld.hpp"

#include <string>

#include "engine/core/Exceptions.hpp"

void SensibleDataWorld::UpdateLevel(int levelIndex, int collectibleValue) {
    if (!levelCollection_) {
        throw Engine::NullReferenceException("SensibleDataWorld.LevelCollection");
    }
    if (levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= levelCollection_->size()) {
        throw Engine::ArgumentOutOfRangeException(
            "index", std::to_string(levelIndex),
            "Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    (*levelCollection_)[static_cast<std::size_t>(levelIndex)] = collectibleValue;
}
