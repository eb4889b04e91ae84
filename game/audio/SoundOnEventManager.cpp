/*
 * Plays one sound, at full volume, for each announcement of one game event, between Awake and
 * OnDestroy.
 */
#include "game/audio/SoundOnEventManager.hpp"

#include "engine/audio/SoundGroupPlayer.hpp"
#include "game/match/GameplaySceneManager.hpp"

void SoundOnEventManager::Awake() {
    ListenTo<&SoundOnEventManager::AnswerToGameEvent>(gameEvent, this);
    listening_ = true;
}

void SoundOnEventManager::OnDestroy() {
    // Without Awake there is no listener to remove.
    if (listening_) {
        StopListeningTo<&SoundOnEventManager::AnswerToGameEvent>(gameEvent, this);
    }
}

void SoundOnEventManager::AnswerToGameEvent() {
    Engine::SoundGroupPlayer::PlaySound(soundToPlay, 1.0f);
}
