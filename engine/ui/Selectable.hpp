#pragma once

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/ui/UiSprite.hpp"

namespace Engine {

class Graphic;
class RectTransform;

// A control the pointer presses: the base of Button and Toggle. A press goes to the nearest control
// at or above the topmost element under the pointer; it counts (OnClick) when the pointer is released
// over the same control, and is cancelled when released elsewhere. A control takes presses only while
// interactable and every canvas group above it is interactable.
//
// Its look follows its state: each state's tint multiplies the target graphic's colour, and a state's
// sprite (when given) replaces the target UiImage's sprite. The target graphic is the object's own
// graphic unless set.
class Selectable : public Component {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    struct Look {
        Color tint = Color::white();
        const UiSprite* sprite = nullptr;
    };

    Look normal;
    Look highlighted{Color{0.96f, 0.96f, 0.96f, 1.0f}, nullptr};
    Look pressed{Color{0.78f, 0.78f, 0.78f, 1.0f}, nullptr};
    Look disabled{Color{0.78f, 0.78f, 0.78f, 0.5f}, nullptr};
    Weak<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    State state() const { return state_; }

    RectTransform& rectTransform() const;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    // A press released over the control.
    virtual void OnClick() = 0;
    // The pointer went down on the control, and (while that press is held) moved: canvas points.
    // Controls that follow the pointer (a slider) take them; a button waits for the click.
    virtual void OnPointerDown(Vector2 /*canvasPoint*/) {}
    virtual void OnPointerDrag(Vector2 /*canvasPoint*/) {}

private:
    friend class UiSystem;
    // Sets the state and applies its look (UiSystem, once a frame after the pointer's events).
    void ApplyState(State state);

    RectTransform* rect_ = nullptr;
    bool interactable_ = true;
    State state_ = State::Normal;
};

}  // namespace Engine
