#pragma once

#include <vector>

#include "game/audio/MusicAudioClip.hpp"
#include "game/audio/MusicMode.hpp"
#include "game/audio/MusicModeData.hpp"
#include "game/audio/SubChannelIndex.hpp"

// One music request: what to do with one handle, with which clips, and the effects on others.
struct MusicAudioPacket {
    SubChannelIndex subChannelIndex = SubChannelIndex::None;
    MusicMode musicMode = MusicMode::Restart;
    std::vector<MusicModeData> musicModeDataCollection;
    bool overrideFadeOut = false;
    float fadeOutTime = 0.0f;
    float fadeOutVolume = 0.0f;
    bool overrideFadeIn = false;
    float fadeInTime = 0.0f;
    float fadeInVolumeTarget = 1.0f;
    std::vector<MusicAudioClip> musicAudioClipCollection;
};
