#pragma once

#include "engine/core/Object.hpp"
#include "engine/ui/UiSprite.hpp"
#include "game/screens/PressableButton.hpp"

namespace Engine {
class UiImage;
}

// The menu's characters button: opens the characters view, and carries a dot from the moment a
// challenge is completed (its character is then owned) until the button is pressed.
class CharactersButtonManager : public PressableButton {
public:
    // Authored.
    Engine::Weak<Engine::UiImage> notificationImage;
    Engine::UiSprite standardNotificationSprite;
    bool notificationIsOn = false;

    void AnswerToChallengeCompleted();
    void AnswerToMenuViewOpened();
    void OnPress() override;

    bool dotShown() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
