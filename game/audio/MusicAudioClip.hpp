#pragma once

namespace Engine {
class AudioClip;
}

// One entry of a music clip list.
struct MusicAudioClip {
    // This clip starts when the clip before has played this fraction of its length (1 = at its
    // end); not read for a list's first clip. Above 0.
    float inTime = 1.0f;
    const Engine::AudioClip* audioClip = nullptr;
    bool loop = false;
    // Repetitions after the first play when loop is set; 0 is 2147483647.
    int loopNumbers = 0;
    // The join fraction of the clip's own repetitions. Above 0.
    float inTimeLoop = 1.0f;
};
