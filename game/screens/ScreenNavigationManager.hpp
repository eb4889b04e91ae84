#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Vector3.hpp"
#include "game/screens/QuitConfirmation.hpp"

namespace Engine {
class CanvasGroup;
class Selectable;
class View;
}  // namespace Engine

// The keyboard, the game controller and the window around the authored views:
// - focus: while a view's controls are on screen one of them has the focus (the first of the top
//   view at first), drawn with a gentle pulse; the arrows or the d-pad move it to the nearest control
//   that way (on a slider, Left and Right step its value instead), and Submit presses it. The pause
//   button of a running match never takes the focus, so Space and A tap there.
// - In the "How to play" view the arrows and the d-pad page its slides (left and up go back)
//   instead of moving the focus.
// - In the levels view Left and Right with nothing further that way go to the next or previous
//   world's page.
// - Back closes the "How to play" view, the options, the character offer, the characters view and
//   the levels view (both back to the menu), resumes from the pause view, pauses a running match
//   (and saves, as losing the focus does), goes to the menu from a result view, and on the menu asks
//   before quitting: a second Back while "Press Escape again to quit" shows quits.
// - Pause (P, a controller's Start) pauses and resumes; the window losing the focus or being
//   minimised pauses a running match.
class ScreenNavigationManager : public Engine::Component {
public:
    // How much larger the focused control grows at the top of its pulse, and the pulses a second.
    static constexpr float FocusPulse = 0.06f;
    static constexpr float FocusPulsesPerSecond = 1.2f;

    // The control with the focus, or nullptr.
    Engine::Selectable* focused() const { return focused_.get(); }

protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    enum class Direction { Up, Down, Left, Right };

    bool IsShown(const Engine::View* view) const;
    bool InMatch() const;
    void PauseMatch();
    void AnswerToBack(float now);
    void AnswerToPause();
    // The controls a press can reach now, in drawing order (the top view's last).
    void GatherControls();
    void KeepFocus();
    // False when no control lies that way.
    bool MoveFocus(Direction direction);
    // Left and Right on a focused slider move its value instead of the focus: false when the focus
    // is not on a slider.
    bool StepSlider(int steps);
    // Pages the "How to play" slides; false when that view is not shown.
    bool PageHowToPlay(Direction direction);
    void Focus(Engine::Selectable* control);
    void Pulse(float now);
    void PressControl(const char* name);
    void Submit(Engine::Selectable& control);

    Engine::View* menu_ = nullptr;
    Engine::View* pause_ = nullptr;
    Engine::View* options_ = nullptr;
    Engine::View* howToPlay_ = nullptr;
    Engine::View* policy_ = nullptr;
    Engine::View* levels_ = nullptr;
    Engine::View* characters_ = nullptr;
    Engine::View* characterOffer_ = nullptr;
    Engine::View* pauseButton_ = nullptr;
    Engine::CanvasGroup* quitPrompt_ = nullptr;
    QuitConfirmation quitConfirmation_;
    std::vector<Engine::Selectable*> controls_;
    Engine::Weak<Engine::Selectable> focused_;
    Engine::Vector3 focusedScale_;
};
