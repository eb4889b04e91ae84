#pragma once

#include <vector>

#include "engine/core/Object.hpp"

namespace Engine {
class Button;
class CanvasGroup;
class TextLabel;
class UiImage;
}  // namespace Engine

// One element a SelectionBehaviour chooses among: its button and its pictures, one of which is
// the outline shown while it is selected. The group and the labels are for derived screens.
struct SelectableElementBase {
    Engine::Weak<Engine::Button> hitbox;
    Engine::Weak<Engine::CanvasGroup> canvasGroup;
    std::vector<Engine::Weak<Engine::UiImage>> imageCollection;
    std::vector<Engine::Weak<Engine::TextLabel>> textCollection;
};
