#include "engine/bus/UIEventBusState.hpp"

#include <algorithm>

namespace Engine {

UIEventBusState::UIEventBusState(Runtime& /*runtime*/) {}

void UIEventBusState::AddListener(std::string_view name, void* owner, Invoker invoke) {
    auto found = listeners_.find(name);
    if (found == listeners_.end()) {
        found = listeners_.emplace(std::string(name), HandlerList{}).first;
    }
    found->second.Add(owner, invoke);
}

bool UIEventBusState::RemoveListener(std::string_view name, void* owner, Invoker invoke) {
    const auto found = listeners_.find(name);
    return found != listeners_.end() && found->second.Remove(owner, invoke);
}

void UIEventBusState::AddObserver(void* owner, Invoker invoke) {
    observers_.Add(owner, invoke);
}

bool UIEventBusState::RemoveObserver(void* owner, Invoker invoke) {
    return observers_.Remove(owner, invoke);
}

void UIEventBusState::Send(std::string_view name) {
    const GameEventMessage message{name};
    observers_.Deliver(message);
    // Looked up after the observers ran: one of them may have added the first listener of this name.
    const auto found = listeners_.find(name);
    if (found != listeners_.end()) {
        found->second.Deliver(message);
    }
}

std::size_t UIEventBusState::ListenerCount(std::string_view name) const {
    const auto found = listeners_.find(name);
    return found == listeners_.end() ? 0 : found->second.LiveCount();
}

void UIEventBusState::HandlerList::Add(void* owner, Invoker invoke) {
    handlers.push_back({owner, invoke, true});
}

bool UIEventBusState::HandlerList::Remove(void* owner, Invoker invoke) {
    const auto match = std::find_if(handlers.begin(), handlers.end(), [&](const Handler& handler) {
        return handler.live && handler.owner == owner && handler.invoke == invoke;
    });
    if (match == handlers.end()) {
        return false;
    }
    if (depth > 0) {
        match->live = false;
        hasDead = true;
    } else {
        handlers.erase(match);
    }
    return true;
}

void UIEventBusState::HandlerList::Deliver(const GameEventMessage& message) {
    // Also ends the delivery when a handler throws, so the list is swept and usable afterwards.
    struct Scope {
        HandlerList& list;
        explicit Scope(HandlerList& delivered) : list(delivered) { ++list.depth; }
        ~Scope() {
            --list.depth;
            list.CompactIfIdle();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
    const Scope scope(*this);
    // Handlers added from here on sit past this count and wait for the next send. Indexed, not
    // iterated: an add may reallocate the vector under the loop.
    const std::size_t count = handlers.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Handler handler = handlers[i];
        if (handler.live) {
            handler.invoke(handler.owner, message);
        }
    }
}

std::size_t UIEventBusState::HandlerList::LiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(handlers.begin(), handlers.end(), [](const Handler& handler) { return handler.live; }));
}

void UIEventBusState::HandlerList::CompactIfIdle() {
    if (depth == 0 && hasDead) {
        std::erase_if(handlers, [](const Handler& handler) { return !handler.live; });
        hasDead = false;
    }
}

}  // namespace Engine
