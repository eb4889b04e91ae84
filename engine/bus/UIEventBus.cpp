/*
 * Connects the static bus calls to the listener tables of the current Runtime, looked up on each
 * call, so a listener hears only sends made under its own Runtime.
 */
#include "engine/bus/UIEventBus.hpp"

#include "engine/core/Exceptions.hpp"

namespace Engine {

void UIEventBus::Send(std::string_view name) {
    State().Send(name);
}

std::size_t UIEventBus::ListenerCount(std::string_view name) {
    return State().ListenerCount(name);
}

UIEventBusState& UIEventBus::State() {
    return Runtime::Current().GetSubsystem<UIEventBusState>();
}

void* UIEventBus::CheckedOwner(void* owner) {
    if (owner == nullptr) {
        throw ArgumentNullException("owner");
    }
    return owner;
}

}  // namespace Engine
