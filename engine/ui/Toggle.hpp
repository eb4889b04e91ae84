#pragma once

#include "engine/core/Object.hpp"
#include "engine/core/Signal.hpp"
#include "engine/ui/Selectable.hpp"

namespace Engine {

class Graphic;

// An on / off switch: a click flips isOn. onValueChanged is emitted only on a real change (setting
// the value it already has sends nothing), after the check graphic (shown only while on) follows.
class Toggle : public Selectable {
public:
    Signal<bool> onValueChanged;
    Weak<Graphic> checkGraphic;
    bool playsPressSound = true;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    // For loading a saved state: no notification.
    void SetIsOnWithoutNotify(bool value);

protected:
    void Awake() override;
    // The check graphic is usually set after the toggle is made: show it right from the first frame.
    void Start() override;
    void OnClick() override;

private:
    void ShowCheck() const;

    bool isOn_ = false;
};

}  // namespace Engine
