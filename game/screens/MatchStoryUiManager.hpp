#pragma once

#include <array>

#include "engine/core/Component.hpp"
#include "engine/ui/UiSprite.hpp"

namespace Engine {
class CanvasGroup;
class TextLabel;
class View;
class UiImage;
}  // namespace Engine

// The Story HUD: the current and the next level's badges, a bar filling with the pillars reached
// and the level's three golden coins, marked as they are taken. Shown from "Level Load" in Story,
// hidden from one in Endless; landings are answered on their third names.
class MatchStoryUiManager : public Engine::Component {
public:
    // Authored.
    Engine::CanvasGroup* canvasGroup = nullptr;
    // The HUD's view when it is laid out as one: shown and hidden through it.
    Engine::View* view = nullptr;
    Engine::UiSprite collectibleNotTakenSprite;
    Engine::UiSprite collectibleTakenSprite;
    std::array<Engine::UiImage*, 3> collectibleImageCollection{};
    Engine::UiSprite levelNotReachedSprite;
    Engine::UiSprite levelReachedSprite;
    Engine::UiImage* progressBar = nullptr;
    Engine::TextLabel* currentLevelValue = nullptr;
    Engine::UiImage* currentLevelImage = nullptr;
    Engine::TextLabel* nextLevelValue = nullptr;
    Engine::UiImage* nextLevelImage = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AnswerToLevelLoad();
    void AnswerToMatchStarted();
    void AnswerToLanding();
    void AnswerToCollectibleTaken();
};
