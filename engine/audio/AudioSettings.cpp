/*
 * Reads the sound clock from the current Runtime's audio system.
 */
#include "engine/audio/AudioSettings.hpp"

#include "engine/audio/AudioSystem.hpp"

namespace Engine {

double AudioSettings::dspTime() {
    return Runtime::Current().GetSubsystem<AudioSystem>().dspTime();
}

}  // namespace Engine
