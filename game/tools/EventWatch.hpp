#pragma once

#include <string>

#include "engine/bus/GameEventMessage.hpp"

// Notes whether one event name has been sent on the UI event bus (the --until condition).
class EventWatch {
public:
    explicit EventWatch(std::string event);
    ~EventWatch();
    EventWatch(const EventWatch&) = delete;
    EventWatch& operator=(const EventWatch&) = delete;

    bool seen() const { return seen_; }

private:
    void Record(const Engine::GameEventMessage& message);

    std::string event_;
    bool seen_ = false;
};
