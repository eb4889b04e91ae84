/*
 * Remembers in connected_ whether Start found a button, so OnDestroy disconnects only a connection
 * that was made, and only while the weakly held button still exists.
 */
#include "game/screens/PressableButton.hpp"

#include "engine/ui/Button.hpp"

void PressableButton::Start() {
    if (Engine::Button* button = hitbox.get()) {
        connection_ = button->onClick.Connect([this] { OnPress(); });
        connected_ = true;
    }
}

void PressableButton::OnDestroy() {
    if (Engine::Button* button = hitbox.get(); button != nullptr && connected_) {
        button->onClick.Disconnect(connection_);
    }
    connected_ = false;
}
