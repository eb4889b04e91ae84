#pragma once

#include <memory>

#include "game/model/SensibleData.hpp"
#include "game/model/SensibleDataOnServerSettings.hpp"

namespace TestSupport {

// A world record of the saved progress, bought or not, with these level records.
std::shared_ptr<SensibleDataWorld> World(bool bought, LevelRecordList levels);

// A default-progress asset made by hand, the shape of the shipped one: three characters (the
// first owned), the given number of worlds of eight levels (the first bought), every challenge
// open and every feedback on, offline, 100 coins, version 1.
std::unique_ptr<SensibleDataOnServerSettings> DefaultProgress(int worlds = 13);

// The defaults' progress as a SensibleData that owns every record it holds, so that play changes
// neither the asset nor content that other tests share. Members the asset lacks stay unset.
std::shared_ptr<SensibleData> CopyOfProgress(const SensibleDataOnServerSettings& defaults);

}  // namespace TestSupport
