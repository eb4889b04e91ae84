#pragma once

#include "engine/core/Component.hpp"
#include "game/screens/QuitConfirmation.hpp"

namespace Engine {
class GameObject;
class TextLabel;
}  // namespace Engine

// The play flow of the window until the menus exist: a tap starts the saved level, retries after a
// game over, plays the next level after a completed one, and resumes a match paused by the window
// losing focus or being minimised. The tap is acted on in the frame after it, so the tap that
// starts or resumes a match never also makes the bird jump. Submit (Enter) acts as a tap does
// outside a match; Pause (P, a controller's Start) pauses and resumes; Back (Escape, a
// controller's B) pauses a match and saves, and elsewhere asks before quitting: a second Back
// while "Press Escape again to quit" shows quits.
class TapToPlayScreen : public Engine::Component {
public:
    enum class State { Menu, Playing, Paused, GameOver, LevelEnd };

    // Real seconds a result stays before a tap is taken, so a tap meant as a jump does not skip it.
    static constexpr float ResultHoldSeconds = 0.6f;

    State state() const { return state_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    void AnswerToMatchStarted();
    void AnswerToGameover();
    void AnswerToLevelEnd();
    void Show(State state);
    void AnswerToBack(float now);
    void Act();
    // False when there is no live match to pause.
    bool Pause();
    void RefreshLevelLine();

    Engine::GameObject* title_ = nullptr;
    Engine::GameObject* prompt_ = nullptr;
    Engine::GameObject* paused_ = nullptr;
    Engine::GameObject* gameOver_ = nullptr;
    Engine::GameObject* levelComplete_ = nullptr;
    Engine::GameObject* quitPrompt_ = nullptr;
    Engine::TextLabel* world_ = nullptr;
    Engine::TextLabel* level_ = nullptr;
    State state_ = State::Menu;
    QuitConfirmation quitConfirmation_;
    bool actPending_ = false;
    float acceptTapsAt_ = 0.0f;
};
