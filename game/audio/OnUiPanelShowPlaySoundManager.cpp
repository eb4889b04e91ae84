/*
 * Ties a sound to the view's show signal from Awake until OnDestroy.
 */
#include "game/audio/OnUiPanelShowPlaySoundManager.hpp"

#include "engine/audio/SoundGroupPlayer.hpp"
#include "game/audio/ViewShowHook.hpp"

void OnUiPanelShowPlaySoundManager::Awake() {
    connection_ =
        view->showStarted().Connect([this] { Engine::SoundGroupPlayer::PlaySound(soundName, 1.0f); });
}

void OnUiPanelShowPlaySoundManager::OnDestroy() {
    // An id still at 0 means Awake never connected the callback.
    if (connection_ != 0) {
        view->showStarted().Disconnect(connection_);
    }
}
