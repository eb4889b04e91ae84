#pragma once

namespace Engine {
class CanvasGroup;
class View;
}  // namespace Engine

// Shows or hides a HUD at once. A HUD laid out as a view goes through the view, so its state
// stays what the navigation sees (a view shown behind its back would ignore the next Hide);
// otherwise its canvas group is switched.
class HudPanel {
public:
    static void Set(Engine::CanvasGroup* canvasGroup, Engine::View* view, bool shown);
};
