#pragma once

#include <memory>

#include "game/model/SensibleDataBaseClass.hpp"
#include "game/model/SensibleDataCollections.hpp"

// The saved state of one Story world: bought or not, and the coin record of each of its levels.
class SensibleDataWorld : public SensibleDataBaseClass {
public:
    // The record's position in the progress's world list; never saved, renumbered on every
    // assignment of the list.
    int worldIndex = 0;

    bool Bought() const { return bought_; }
    void SetBought(bool bought) { bought_ = bought; }

    const std::shared_ptr<LevelRecordList>& LevelCollection() const { return levelCollection_; }
    void SetLevelCollection(std::shared_ptr<LevelRecordList> levels) { levelCollection_ = std::move(levels); }

    // Stores the value whatever the old record was: callers decide whether it is a new record.
    // ArgumentOutOfRangeException for an index outside the list; NullReferenceException when absent.
    void UpdateLevel(int levelIndex, int collectibleValue);

private:
    bool bought_ = false;
    std::shared_ptr<LevelRecordList> levelCollection_;
};
