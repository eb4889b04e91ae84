#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundGroupPlayer.hpp"

namespace TestSupport {

// A sound-group backend that writes down every call with the frame it came in: "play <group>",
// "refill <group>", "mute <bus>", "unmute <bus>", "playlist <name>", "playlist mute", "playlist unmute"
// or "playlist fade <volume>". The list belongs to the
// test, so it can be read after the Runtime that owns the backend has ended.
class SoundRecorder : public Engine::SoundGroupBackend {
public:
    struct Call {
        std::int64_t frame;
        std::string what;
    };

    explicit SoundRecorder(std::vector<Call>& calls) : calls_(calls) {}

    // Puts a recorder writing into `calls` behind the current Runtime's sound-group player.
    static void Install(std::vector<Call>& calls);
    // The calls as text, in order; with a kind ("play", "playlist", ...), only the calls of that kind.
    static std::vector<std::string> Texts(const std::vector<Call>& calls, std::string_view kind = {});

    void PlaySound(std::string_view group, float volume) override;
    void RefillSoundGroupPool(std::string_view group) override;
    void MuteBus(std::string_view bus) override;
    void UnmuteBus(std::string_view bus) override;
    void ChangePlaylistByName(std::string_view playlist, bool playFirstClip) override;
    void MutePlaylist() override;
    void UnmutePlaylist() override;
    void FadePlaylistToVolume(float volume, float seconds) override;

private:
    void Note(std::string_view kind, std::string_view name);

    std::vector<Call>& calls_;
};

}  // namespace TestSupport
