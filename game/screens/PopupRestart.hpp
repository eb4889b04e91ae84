#pragma once

namespace Engine {
class View;
}

// The show rule of the match's short popups: a popup already showing or shown drops its automatic
// hide and hides at once, then shows again, so every new event restarts it.
class PopupRestart {
public:
    static void Show(Engine::View& view);
};
