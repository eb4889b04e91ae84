#pragma once

#include "engine/core/Component.hpp"
#include "engine/ui/UiSprite.hpp"

namespace Engine {
class UiImage;
class View;
}  // namespace Engine

// The popup of a completed challenge: it shows the icon of the character the challenge unlocks
// (the default picture when no character is tied to it or the character has none) and plays the
// completion sound. A completion while it shows restarts it.
class ChallengePopupManager : public Engine::Component {
public:
    static constexpr const char* CompletedSound = "Game Challenge Completed";

    // Authored.
    Engine::View* view = nullptr;
    Engine::UiImage* icon = nullptr;
    Engine::UiSprite defaultSprite;

    void AnswerToChallengeCompleted();

protected:
    void Awake() override;
    void OnDestroy() override;
};
