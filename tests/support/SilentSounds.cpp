/*
 * Replaces the sound backend with one whose methods have empty bodies, so code under test can call
 * for sounds freely and nothing happens.
 */
#include "tests/support/SilentSounds.hpp"

#include <memory>

namespace TestSupport {

void SilentSounds::Install() {
    // Ownership passes to the player, so the test has no backend to keep or free.
    Engine::SoundGroupPlayer::SetBackend(std::make_unique<SilentSounds>());
}

void SilentSounds::PlaySound(std::string_view /*group*/, float /*volume*/) {}

void SilentSounds::RefillSoundGroupPool(std::string_view /*group*/) {}

void SilentSounds::MuteBus(std::string_view /*bus*/) {}

void SilentSounds::UnmuteBus(std::string_view /*bus*/) {}

void SilentSounds::ChangePlaylistByName(std::string_view /*playlist*/, bool /*playFirstClip*/) {}

void SilentSounds::MutePlaylist() {}

void SilentSounds::UnmutePlaylist() {}

void SilentSounds::FadePlaylistToVolume(float /*volume*/, float /*seconds*/) {}

}  // namespace TestSupport
