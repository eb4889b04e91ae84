#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class ViewNavigator;

// Opens the menu on the gameplay scene's first frame, when the run starts on the menu rather than
// straight into a match. Only the views open: "Menu View Opened" is not sent, because every one
// of its listeners already does its menu answer on its own first frame (the player controller asks
// for the menu's music there), and a second answer in the same frame would ask again.
class MenuStartManager : public Engine::Component {
public:
    Engine::Weak<ViewNavigator> navigator;

protected:
    void Start() override;
};
