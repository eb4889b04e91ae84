/*
 * Each click starts a coroutine that walks the authored events and sends them to the bus, and the
 * tag and the connection let OnDestroy undo both. Awake has to set the tag before Start connects
 * the click that uses it.
 */
#include "game/ui/OnButtonPressTriggerEvent.hpp"

#include <cstdint>
#include <string>

#include "engine/bus/UIEventBus.hpp"
#include "engine/routines/Timing.hpp"
#include "engine/ui/Button.hpp"

void OnButtonPressTriggerEvent::Awake() {
    routineTag_ = "OnButtonPressTriggerEvent ";
    // The address keeps the tags of live components apart, so killing by tag ends only this one's
    // routines.
    routineTag_.append(std::to_string(reinterpret_cast<std::uintptr_t>(this)));
}

void OnButtonPressTriggerEvent::Start() {
    if (Engine::Button* button = hitbox.get()) {
        connection_ = button->onClick.Connect(
            [this] { Engine::Timing::RunCoroutine(ExecuteAction(), Engine::Segment::Update, routineTag_); });
        connected_ = true;
    }
}

void OnButtonPressTriggerEvent::OnDestroy() {
    if (connected_) {
        if (Engine::Button* button = hitbox.get()) {
            button->onClick.Disconnect(connection_);
        }
        connected_ = false;
    }
    Engine::Timing::KillCoroutines(routineTag_);
}

Engine::Routine OnButtonPressTriggerEvent::ExecuteAction() {
    for (std::size_t index = 0; index < gameEventTriggerDataCollection.size(); ++index) {
        // Read again after each wait: the list is authored data and may have been changed since.
        if (gameEventTriggerDataCollection[index].inDelay) {
            co_yield Engine::Timing::WaitForSeconds(gameEventTriggerDataCollection[index].delay);
        }
        // The list may have shrunk during the wait: at index 2 with two entries left, nothing is
        // sent and the walk ends.
        if (index < gameEventTriggerDataCollection.size()) {
            Engine::UIEventBus::Send(ToBusName(gameEventTriggerDataCollection[index].gameEvent));
        }
    }
}
