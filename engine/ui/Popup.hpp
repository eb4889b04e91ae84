#pragma once

#include <cstdint>

#include "engine/core/Object.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/ui/View.hpp"

namespace Engine {

// A View that shows over the others for a while: Show starts one frame later (so a popup opened by
// the press of a button does not take that same press), it hides itself autoHideAfter seconds after
// showing (3 s unless changed; 0 keeps it), and its instant hide sends no notification.
//
// While Visible, a click (a press released) hides it: on the overlay (a dimming element behind it,
// when given) with hideOnOverlayClick, on the popup itself (not on one of its controls) with
// hideOnContainerClick, anywhere with hideOnAnyClick.
class Popup : public View {
public:
    Popup();

    Weak<RectTransform> overlay;
    bool hideOnOverlayClick = true;
    bool hideOnContainerClick = true;
    bool hideOnAnyClick = false;

    void Show(bool instant = false) override;

protected:
    void Awake() override;
    void Update() override;
    bool NotifiesInstantHide() const override { return false; }

private:
    bool HidesOnClickAt(Vector2 point) const;

    bool pending_ = false;
    bool pendingInstant_ = false;
    std::int64_t requestedFrame_ = 0;
};

}  // namespace Engine
