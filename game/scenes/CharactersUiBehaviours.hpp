#pragma once

struct UiElementData;
namespace Engine {
class Button;
class GameObject;
class View;
}  // namespace Engine

// The characters screen's components on authored elements (content/ui/characters.json and the
// menu's characters button): the view with its pages in a page-snapping scroll view, the tiles,
// the acquisition panels, the character offer's buttons and the tutorial hand. Part of the UI
// builder; an element's children are made before its component is attached.
class CharactersUiBehaviours {
public:
    CharactersUiBehaviours() = delete;

    // Attaches the element's component when it is one of the characters screen's; false otherwise.
    // `view` is the element's own view, or the one it lies in.
    static bool Attach(const UiElementData& element, Engine::GameObject& object, Engine::Button* button,
                       Engine::View* view);
};
