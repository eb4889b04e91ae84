#pragma once

#include "engine/core/Component.hpp"

namespace Engine {

class RectTransform;

// Clips what lies below its element to the element's rect: quads are cut at its edges (textures cut
// with them; a radial fill's quads are kept or dropped whole), and pointer hits outside it miss the
// elements below, so a scroll view's off-screen pages neither show nor take taps. Nested masks clip
// to their overlap.
class RectMask : public Component {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    RectTransform* rect_ = nullptr;
};

}  // namespace Engine
