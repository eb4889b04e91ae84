/*
 * Turns each call to the sound backend into one line of text, stamped with the frame number, in a
 * list the test owns. Note writes the lines and Texts picks them out by kind.
 */
#include "tests/support/SoundRecorder.hpp"

#include <memory>

#include <fmt/format.h>

#include "engine/core/Time.hpp"

namespace TestSupport {

void SoundRecorder::Install(std::vector<Call>& calls) {
    Engine::SoundGroupPlayer::SetBackend(std::make_unique<SoundRecorder>(calls));
}

std::vector<std::string> SoundRecorder::Texts(const std::vector<Call>& calls, std::string_view kind) {
    // The added blank keeps "play" from also matching "playlist mute". Kind "playlist" does
    // include the "playlist fade" lines, and an empty prefix matches every line.
    const std::string prefix = kind.empty() ? std::string() : std::string(kind) + " ";
    std::vector<std::string> texts;
    for (const Call& call : calls) {
        if (call.what.starts_with(prefix)) {
            texts.push_back(call.what);
        }
    }
    return texts;
}

void SoundRecorder::PlaySound(std::string_view group, float /*volume*/) {
    Note("play", group);
}

void SoundRecorder::RefillSoundGroupPool(std::string_view group) {
    Note("refill", group);
}

void SoundRecorder::MuteBus(std::string_view bus) {
    Note("mute", bus);
}

void SoundRecorder::UnmuteBus(std::string_view bus) {
    Note("unmute", bus);
}

void SoundRecorder::ChangePlaylistByName(std::string_view playlist, bool /*playFirstClip*/) {
    Note("playlist", playlist);
}

void SoundRecorder::MutePlaylist() {
    Note("playlist", "mute");
}

void SoundRecorder::UnmutePlaylist() {
    Note("playlist", "unmute");
}

void SoundRecorder::FadePlaylistToVolume(float volume, float /*seconds*/) {
    // Formatted as text because Note takes a name: a volume of 0.5 is noted as "playlist fade
    // 0.5".
    Note("playlist fade", fmt::format("{}", volume));
}

void SoundRecorder::Note(std::string_view kind, std::string_view name) {
    calls_.push_back({Engine::Time::frameCount(), std::string(kind) + " " + std::string(name)});
}

}  // namespace TestSupport
