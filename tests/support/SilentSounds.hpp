#pragma once

#include <string_view>

#include "engine/audio/SoundGroupPlayer.hpp"

namespace TestSupport {

// A sound-group backend that does nothing, for runs whose sounds are beside the point: the default
// backend writes a log line for every call, which would cost a measured frame its allocations.
class SilentSounds : public Engine::SoundGroupBackend {
public:
    // Puts a silent backend behind the current Runtime's sound-group player.
    static void Install();

    void PlaySound(std::string_view group, float volume) override;
    void RefillSoundGroupPool(std::string_view group) override;
    void MuteBus(std::string_view bus) override;
    void UnmuteBus(std::string_view bus) override;
    void ChangePlaylistByName(std::string_view playlist, bool playFirstClip) override;
    void MutePlaylist() override;
    void UnmutePlaylist() override;
    void FadePlaylistToVolume(float volume, float seconds) override;
};

}  // namespace TestSupport
