/*
 * Subscribes for exactly its own lifetime and latches on the first equal name, so no later message
 * can clear it.
 */
#include "game/tools/EventWatch.hpp"

#include "engine/bus/UIEventBus.hpp"

EventWatch::EventWatch(std::string event) : event_(std::move(event)) {
    Engine::UIEventBus::AddObserver<&EventWatch::Record>(this);
}

EventWatch::~EventWatch() {
    Engine::UIEventBus::RemoveObserver<&EventWatch::Record>(this);
}

void EventWatch::Record(const Engine::GameEventMessage& message) {
    seen_ = seen_ || message.name == event_;
}
