#pragma once

#include <functional>

#include "engine/routines/CoroutineHandle.hpp"
#include "engine/tween/Sequence.hpp"
#include "game/audio/MusicChannelState.hpp"
#include "game/audio/SubChannelIndex.hpp"

// One music handle: a logical track on two sources of the music channel. The indices are
// authored; the rest is the handle's state while the game runs.
struct MusicHandleData {
    // The first clip always starts on the first source.
    SubChannelIndex firstChannelIndex = SubChannelIndex::None;
    SubChannelIndex secondChannelIndex = SubChannelIndex::None;

    MusicChannelState currentChannelState = MusicChannelState::Free;
    // The source holding a scheduled start, or None.
    SubChannelIndex scheduledIndex = SubChannelIndex::None;
    Engine::CoroutineHandle routineHandle;
    // Schedules the waiting source again after a pause (stored with the last scheduled start).
    std::function<void()> setScheduleBack;
    Engine::Sequence musicSequence;
};
