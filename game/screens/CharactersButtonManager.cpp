/*
 * Opens the characters view on a press and keeps a notification dot for completed challenges. A
 * completion sets both the flag and the dot, and a press clears both. The opening of the menu
 * hides a dot that the flag does not back, and Start applies the same rule once so that the
 * authored dot does not show for nothing.
 */
#include "game/screens/CharactersButtonManager.hpp"

#include "engine/ui/UiImage.hpp"
#include "game/match/GameplaySceneManager.hpp"

namespace {

// Two pictures cut from one texture differ only in their rectangle, so both are compared. Exact
// equality is enough, because the dot's sprite is a plain copy of the standard one.
bool SamePicture(const Engine::UiSprite& a, const Engine::UiSprite& b) {
    return a.texture == b.texture && a.uv.x == b.uv.x && a.uv.y == b.uv.y && a.uv.width == b.uv.width &&
           a.uv.height == b.uv.height;
}

}  // namespace

void CharactersButtonManager::Awake() {
    ListenTo<&CharactersButtonManager::AnswerToChallengeCompleted>(GameEvent::ChallengeCompleted, this);
    ListenTo<&CharactersButtonManager::AnswerToMenuViewOpened>(GameEvent::MenuViewOpened, this);
}

void CharactersButtonManager::Start() {
    // This override replaces the base class's Start, which therefore has to be called by hand.
    PressableButton::Start();
    AnswerToMenuViewOpened();
}

void CharactersButtonManager::OnDestroy() {
    StopListeningTo<&CharactersButtonManager::AnswerToChallengeCompleted>(GameEvent::ChallengeCompleted,
                                                                          this);
    StopListeningTo<&CharactersButtonManager::AnswerToMenuViewOpened>(GameEvent::MenuViewOpened, this);
    PressableButton::OnDestroy();
}

void CharactersButtonManager::AnswerToChallengeCompleted() {
    notificationIsOn = true;
    if (Engine::UiImage* dot = notificationImage.get()) {
        dot->sprite = standardNotificationSprite;
        dot->color.a = 1.0f;
    }
}

void CharactersButtonManager::AnswerToMenuViewOpened() {
    Engine::UiImage* dot = notificationImage.get();
    // The dot is left alone only when a notification is pending and it carries the standard
    // picture. Its alpha is not raised here; the completion has done that.
    if (dot == nullptr || (notificationIsOn && SamePicture(dot->sprite, standardNotificationSprite))) {
        return;
    }
    dot->color.a = 0.0f;
}

void CharactersButtonManager::OnPress() {
    notificationIsOn = false;
    if (Engine::UiImage* dot = notificationImage.get()) {
        dot->color.a = 0.0f;
    }
    SendGameEvent(GameEvent::CharactersViewOpened);
}

bool CharactersButtonManager::dotShown() const {
    const Engine::UiImage* dot = notificationImage.get();
    return dot != nullptr && dot->color.a > 0.0f;
}
