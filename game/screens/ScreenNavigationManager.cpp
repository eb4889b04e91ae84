/*
 * Polls the input actions once a frame and turns them into view changes, focus moves and presses.
 * Update first answers Back or Pause, then repairs the focus, then handles one direction and
 * Submit, and last draws the pulse, so later steps work with the focus the earlier ones left.
 * Presses go through UiInput::FindPressable and Submit, which fire the control's own signals, so
 * its usual listeners do the work. focused_ and focusedScale_ belong together and change only in
 * Focus.
 */
#include "game/screens/ScreenNavigationManager.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiInput.hpp"
#include "engine/ui/UiSlider.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/View.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/save/FirebaseSensibleDataKeeper.hpp"

namespace {

// Room reserved up front, not a limit: the list grows if more controls are found.
constexpr std::size_t UsualControlCount = 32;

// Gives nullptr when no object has the name; IsShown counts that as not shown, so an absent view
// is simply passed over.
Engine::View* ViewNamed(const char* name) {
    Engine::GameObject* object = Engine::GameObject::Find(name);
    return object != nullptr ? object->GetComponent<Engine::View>() : nullptr;
}

Engine::Vector2 Centre(const Engine::Selectable& control) {
    const Engine::Rect& rect = control.rectTransform().worldRect();
    return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
}

}  // namespace

void ScreenNavigationManager::Start() {
    menu_ = ViewNamed("MenuView");
    pause_ = ViewNamed("PauseView");
    options_ = ViewNamed("OptionsView");
    howToPlay_ = ViewNamed("HowToPlayView");
    policy_ = ViewNamed("PolicyPopup");
    levels_ = ViewNamed("LevelsView");
    characters_ = ViewNamed("CharactersView");
    characterOffer_ = ViewNamed("CharacterOfferView");
    pauseButton_ = ViewNamed("PauseButtonView");
    if (Engine::GameObject* prompt = Engine::GameObject::Find("QuitPrompt")) {
        quitPrompt_ = prompt->GetComponent<Engine::CanvasGroup>();
    }
    controls_.reserve(UsualControlCount);
    EnableUpdate();
}

// A view still in its Showing state counts, so Back can close it before it has fully appeared.
bool ScreenNavigationManager::IsShown(const Engine::View* view) const {
    return view != nullptr &&
           (view->state() == Engine::View::State::Showing || view->state() == Engine::View::State::Visible);
}

// Requiring the pause view to be away keeps a paused match from being paused a second time.
bool ScreenNavigationManager::InMatch() const {
    const SensibleDataOnClientSettings* state = GameplaySceneManager::sensibleDataOnClientSettings();
    return state != nullptr && state->isPlayerAlive && IsShown(pauseButton_) && !IsShown(pause_);
}

void ScreenNavigationManager::Update() {
    // Unscaled time keeps the quit question and the pulse running when game time is slowed or
    // stopped.
    const float now = Engine::Time::unscaledTime();
    // When both actions go down in the same frame, Back wins and Pause is dropped.
    if (Engine::Input::GetActionDown(Engine::InputAction::Back)) {
        AnswerToBack(now);
    } else if (Engine::Input::GetActionDown(Engine::InputAction::Pause)) {
        AnswerToPause();
    }
    // Leaving the menu closes the quit question, so a Back after returning asks again instead of
    // quitting.
    if (!IsShown(menu_)) {
        quitConfirmation_.Cancel();
    }
    if (quitPrompt_ != nullptr) {
        quitPrompt_->SetAlpha(quitConfirmation_.asking(now) ? 1.0f : 0.0f);
    }
    // Views may have changed since the last frame, so the focus is repaired before the directions
    // and Submit use it.
    KeepFocus();
    Engine::Input::SetFocusedControlPresent(focused_.get() != nullptr);
    for (const auto& [action, direction] :
         {std::pair{Engine::InputAction::NavigateUp, Direction::Up},
          std::pair{Engine::InputAction::NavigateDown, Direction::Down},
          std::pair{Engine::InputAction::NavigateLeft, Direction::Left},
          std::pair{Engine::InputAction::NavigateRight, Direction::Right}}) {
        if (Engine::Input::GetActionDown(action)) {
            // Up and Down give 0, which rules out both the slider step and the change of world
            // page below.
            const int sliderStep = direction == Direction::Left ? -1 : direction == Direction::Right ? 1 : 0;
            // The handlers are tried in order and the first that returns true ends the chain.
            // Right on a focused slider, for example, steps it by 1 and does not reach MoveFocus.
            if (!PageHowToPlay(direction) && !(sliderStep != 0 && StepSlider(sliderStep)) &&
                !MoveFocus(direction) && sliderStep != 0 && IsShown(levels_)) {
                // Nothing further that way on the world page: the next or previous world.
                PressControl(sliderStep > 0 ? "NextPageButton" : "PreviousPageButton");
            }
            // One direction is handled a frame; with several pressed at once, Up comes first, then
            // Down, Left and Right.
            break;
        }
    }
    // Read after the move above, so an arrow and Submit in the same frame press the newly focused
    // control.
    if (Engine::Selectable* control = focused_.get();
        control != nullptr && Engine::Input::GetActionDown(Engine::InputAction::Submit)) {
        Submit(*control);
    }
    Pulse(now);
}

bool ScreenNavigationManager::StepSlider(int steps) {
    // The cast also gives nullptr when nothing has the focus, so that case needs no test of its
    // own.
    auto* slider = dynamic_cast<Engine::UiSlider*>(focused_.get());
    if (slider == nullptr) {
        return false;
    }
    slider->Step(steps);
    return true;
}

void ScreenNavigationManager::AnswerToBack(float now) {
    // The first shown view in this order takes the Back and the rest are left alone. The order
    // therefore matters where views overlap: options opened over the pause view close first and
    // leave the match paused.
    if (IsShown(policy_)) {
        policy_->Hide();
    } else if (IsShown(howToPlay_)) {
        howToPlay_->Hide();
    } else if (IsShown(options_)) {
        options_->Hide();
    } else if (IsShown(characterOffer_)) {
        // Declined for now: back to where the offer was made.
        characterOffer_->Hide();
    } else if (IsShown(characters_)) {
        // Goes through the close button, so whatever listens to its click runs as it would for a
        // tap.
        PressControl("CharactersCloseButton");
    } else if (IsShown(pause_)) {
        SendGameEvent(GameEvent::MatchResumed);
    } else if (IsShown(levels_)) {
        PressControl("LevelsCloseButton");
    } else if (InMatch()) {
        PauseMatch();
        if (FirebaseSensibleDataKeeper::HasInstance()) {
            FirebaseSensibleDataKeeper::Instance().SaveData();
        }
    } else if (IsShown(menu_)) {
        // The first Back returns false and only opens the question; the prompt itself is drawn
        // from Update.
        if (quitConfirmation_.Back(now)) {
            Engine::Application::Quit();
        }
    } else {
        PressControl("MenuButton");
    }
}

void ScreenNavigationManager::AnswerToPause() {
    // With the options open over the pause view neither branch applies, since InMatch is false
    // while the pause view is shown, so Pause does nothing.
    if (IsShown(pause_) && !IsShown(options_)) {
        SendGameEvent(GameEvent::MatchResumed);
    } else if (InMatch()) {
        PauseMatch();
    }
}

void ScreenNavigationManager::PauseMatch() {
    SendGameEvent(GameEvent::MatchPaused);
    SendGameEvent(GameEvent::PauseViewOpened);
}

void ScreenNavigationManager::OnApplicationPause(bool paused) {
    if (paused && InMatch()) {
        PauseMatch();
    }
}

void ScreenNavigationManager::OnApplicationFocus(bool focused) {
    // Losing the focus and being minimised can both be reported; once the pause view is showing,
    // InMatch turns the later one away.
    if (!focused && InMatch()) {
        PauseMatch();
    }
}

void ScreenNavigationManager::PressControl(const char* name) {
    // A name with no pressable control is ignored, so callers need not check that the button is
    // there.
    if (Engine::Selectable* control = Engine::UiInput::FindPressable(name)) {
        Submit(*control);
    }
}

// Only buttons and toggles react; Submit on a focused slider does nothing.
void ScreenNavigationManager::Submit(Engine::Selectable& control) {
    // A click now, as a finger's would be: a tap pushed here would be forgotten at the frame's end,
    // before the UI next looks at the pointer.
    if (auto* button = dynamic_cast<Engine::Button*>(&control)) {
        if (button->playsPressSound) {
            Engine::UiSystem::Current().PlayPressSound(*button);
        }
        button->onClick.Emit();
    } else if (auto* toggle = dynamic_cast<Engine::Toggle*>(&control)) {
        if (toggle->playsPressSound) {
            Engine::UiSystem::Current().PlayPressSound(*toggle);
        }
        toggle->SetIsOn(!toggle->isOn());
    }
}

void ScreenNavigationManager::GatherControls() {
    controls_.clear();
    for (const Engine::UiSystem::Element& element : Engine::UiSystem::Current().elements()) {
        Engine::Selectable* control = element.control;
        // An element counts only when it is the control's own rectangle, so a control drawn with
        // several elements is not listed for its other parts. Disabled and fully transparent
        // elements are left out as well.
        if (control == nullptr || element.rect != &control->rectTransform() || !element.interactable ||
            element.alpha <= 0.0f || control->gameObject().name() == "PauseButton") {
            continue;
        }
        // The lookup is by name, so a control whose name leads to a different one, or to none, is
        // left out.
        if (Engine::UiInput::FindPressable(control->gameObject().name()) == control) {
            controls_.push_back(control);
        }
    }
}

void ScreenNavigationManager::KeepFocus() {
    Engine::Selectable* current = focused_.get();
    // The focus stays where it is for as long as its control can be pressed; a new one is chosen
    // only after that ends.
    if (current != nullptr && Engine::UiInput::FindPressable(current->gameObject().name()) == current) {
        return;
    }
    GatherControls();
    // The first control of the view drawn on top.
    Engine::Selectable* first = nullptr;
    const Engine::Transform* topView = nullptr;
    for (Engine::Selectable* control : controls_) {
        const Engine::View* view = nullptr;
        // Climbs from the control itself to the nearest ancestor with a View; a control under no
        // view ends with a null owner.
        for (const Engine::Transform* at = &control->transform(); at != nullptr && view == nullptr;
             at = at->parent()) {
            view = at->gameObject().GetComponent<Engine::View>();
        }
        const Engine::Transform* owner = view != nullptr ? &view->transform() : nullptr;
        // The choice starts over whenever the owning view changes. With A1, A2, B1, B2 in drawing
        // order, A1 is taken first, B1 replaces it, and B2 changes nothing.
        if (first == nullptr || owner != topView) {
            first = control;
            topView = owner;
        }
    }
    // With no control to reach, this passes nullptr and clears the focus.
    Focus(first);
}

bool ScreenNavigationManager::MoveFocus(Direction direction) {
    Engine::Selectable* current = focused_.get();
    if (current == nullptr) {
        return false;
    }
    // KeepFocus returns early while the focus is good, so the list may be from an earlier frame
    // and is gathered again here.
    GatherControls();
    const Engine::Vector2 from = Centre(*current);
    const Engine::Vector2 axis = direction == Direction::Up     ? Engine::Vector2{0.0f, 1.0f}
                                 : direction == Direction::Down ? Engine::Vector2{0.0f, -1.0f}
                                 : direction == Direction::Left ? Engine::Vector2{-1.0f, 0.0f}
                                                                : Engine::Vector2{1.0f, 0.0f};
    Engine::Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Engine::Selectable* control : controls_) {
        const Engine::Vector2 to = Centre(*control);
        const Engine::Vector2 offset{to.x - from.x, to.y - from.y};
        const float along = offset.x * axis.x + offset.y * axis.y;
        // The offset along the axis must exceed one unit, which drops controls level with the
        // current one or behind it.
        if (control == current || along <= 1.0f) {
            continue;
        }
        // The axis has length 1, so this cross product is the sideways distance from the line of
        // travel.
        const float across = std::fabs(offset.x * axis.y - offset.y * axis.x);
        // Only what lies within 45 degrees of the direction: a corner button is not "to the right".
        if (across > along) {
            continue;
        }
        // Straight ahead wins over nearer but off to the side.
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = control;
        }
    }
    if (best != nullptr) {
        Focus(best);
    }
    return best != nullptr;
}

bool ScreenNavigationManager::PageHowToPlay(Direction direction) {
    if (!IsShown(howToPlay_)) {
        return false;
    }
    // A locked arrow (a move playing, or no slide that way) is not pressable: nothing happens.
    PressControl(direction == Direction::Up || direction == Direction::Left ? "HowToPlayPreviousButton"
                                                                            : "HowToPlayNextButton");
    // True even when the arrow button could not be pressed, so the direction is used up and the
    // focus stays put.
    return true;
}

void ScreenNavigationManager::Focus(Engine::Selectable* control) {
    // The old control gets its unpulsed scale back before focusedScale_ is overwritten. This also
    // holds when the same control is focused again: its resting scale is read, not a pulsed one.
    if (Engine::Selectable* old = focused_.get(); old != nullptr) {
        old->transform().SetLocalScale(focusedScale_);
    }
    focused_ = control;
    if (control != nullptr) {
        focusedScale_ = control->transform().localScale();
    }
}

void ScreenNavigationManager::Pulse(float now) {
    Engine::Selectable* control = focused_.get();
    if (control == nullptr) {
        return;
    }
    // The wave runs from 0 to 1, so with FocusPulse at 0.06 the factor runs from 1.0 to 1.06.
    const float wave = 0.5f + 0.5f * std::sin(now * FocusPulsesPerSecond * 2.0f * Engine::Mathf::PI);
    const float grow = 1.0f + FocusPulse * wave;
    // Scaled from the stored resting size, not the current one, so the growth does not add up from
    // frame to frame.
    control->transform().SetLocalScale({focusedScale_.x * grow, focusedScale_.y * grow, focusedScale_.z});
}
