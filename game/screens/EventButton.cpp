/*
 * A press puts busName on the UI event bus.
 */
#include "game/screens/EventButton.hpp"

#include "engine/bus/UIEventBus.hpp"

void EventButton::OnPress() {
    Engine::UIEventBus::Send(busName);
}
