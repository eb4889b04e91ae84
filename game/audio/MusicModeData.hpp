#pragma once

#include "game/audio/MusicMode.hpp"
#include "game/audio/SubChannelIndex.hpp"

// An effect of a music request on another handle (Stop, Pause or Mute).
struct MusicModeData {
    SubChannelIndex subChannelIndex = SubChannelIndex::None;
    MusicMode musicMode = MusicMode::Stop;
};
