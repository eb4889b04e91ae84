#pragma once

#include <memory>

#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/SensibleDataOnServerSettings.hpp"

// The game's run-wide state as a test sets it up, in the current Runtime. It ends with that
// Runtime: a test never takes it back, and one stopped midway by a failed assertion leaves nothing
// behind for the next.
namespace TestSupport {

// Makes `progress` the live saved progress; none when null.
void SetLiveProgress(std::shared_ptr<SensibleData> progress);
// Makes a copy of the defaults' progress live (CopyOfProgress), as a first start without a save
// file has it.
SensibleData& SetLiveProgressFrom(const SensibleDataOnServerSettings& defaults);

// Publishes `state` as the game state the gameplay components read. When the Runtime ends the
// state is reset, as the gameplay scene leaves it, so content shared between tests starts clean;
// it must outlive the Runtime, like every asset its scene objects point into.
void PublishMatchState(SensibleDataOnClientSettings& state);
// What the gameplay scene's manager does at creation, but the language: clears `state`, prepares
// the saved level in it and publishes it. Needs the live progress.
void PublishMatchStateAtSavedLevel(SensibleDataOnClientSettings& state);

}  // namespace TestSupport
