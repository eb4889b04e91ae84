/*
 * Opens the menu view through the navigator at start; without a navigator it does nothing.
 */
#include "game/screens/MenuStartManager.hpp"

#include "game/model/GameEvent.hpp"
#include "game/screens/ViewNavigator.hpp"

void MenuStartManager::Start() {
    if (ViewNavigator* views = navigator.get()) {
        views->Open(ToBusName(GameEvent::MenuViewOpened));
    }
}
