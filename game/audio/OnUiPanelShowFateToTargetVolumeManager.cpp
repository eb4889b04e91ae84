/*
 * Ties a playlist fade to the view's show signal from Awake until OnDestroy.
 */
#include "game/audio/OnUiPanelShowFateToTargetVolumeManager.hpp"

#include "engine/audio/SoundGroupPlayer.hpp"
#include "game/audio/ViewShowHook.hpp"

void OnUiPanelShowFateToTargetVolumeManager::Awake() {
    connection_ = view->showStarted().Connect(
        [this] { Engine::SoundGroupPlayer::FadePlaylistToVolume(targetVolume, fadingTime); });
}

void OnUiPanelShowFateToTargetVolumeManager::OnDestroy() {
    // The callback holds this, so it must be disconnected; 0 means Awake never connected.
    if (connection_ != 0) {
        view->showStarted().Disconnect(connection_);
    }
}
