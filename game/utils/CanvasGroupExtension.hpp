#pragma once

#include "engine/ui/CanvasGroup.hpp"
#include "game/utils/Visibility.hpp"

namespace VeltranUtils::CanvasGroup {

class CanvasGroupExtension {
public:
    CanvasGroupExtension() = delete;

    // Immediate, no fade: Hidden makes the panel fully transparent, deaf to input and lets taps
    // through to what lies beneath; Visible makes it opaque (alpha exactly 1), interactable and
    // blocking. Any other value changes nothing. A null group throws NullReferenceException.
    static void SetStatus(Engine::CanvasGroup* canvasGroup, Visibility visibility);
};

}  // namespace VeltranUtils::CanvasGroup
