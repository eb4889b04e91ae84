#pragma once

#include <cstdint>

#include "engine/ui/View.hpp"

namespace Engine {

// A View that shows over the others for a while: Show starts one frame later (so a popup opened by
// the press of a button does not take that same press), it hides itself autoHideAfter seconds after
// showing (3 s unless changed; 0 keeps it), and its instant hide sends no notification.
class Popup : public View {
public:
    Popup();

    void Show(bool instant = false) override;

protected:
    void Awake() override;
    void Update() override;
    bool NotifiesInstantHide() const override { return false; }

private:
    bool pending_ = false;
    bool pendingInstant_ = false;
    std::int64_t requestedFrame_ = 0;
};

}  // namespace Engine
