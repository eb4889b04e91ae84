#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/bus/GameEventMessage.hpp"
#include "engine/core/Runtime.hpp"

namespace Engine {

// The listener tables of one Runtime behind the UIEventBus facade. A handler is an owner pointer
// and a trampoline that calls one member function on it; the pair is the handler's identity.
// Delivery rules are documented on UIEventBus.
class UIEventBusState : public Subsystem {
public:
    using Invoker = void (*)(void* owner, const GameEventMessage& message);

    explicit UIEventBusState(Runtime& runtime);

    void AddListener(std::string_view name, void* owner, Invoker invoke);
    bool RemoveListener(std::string_view name, void* owner, Invoker invoke);
    void AddObserver(void* owner, Invoker invoke);
    bool RemoveObserver(void* owner, Invoker invoke);

    void Send(std::string_view name);

    std::size_t ListenerCount(std::string_view name) const;

private:
    struct Handler {
        void* owner;
        Invoker invoke;
        bool live;
    };

    // One name's handlers. While a delivery of the list runs (depth > 0) removal only marks, so
    // the indices of a running loop stay valid; the outermost delivery sweeps the marks when it ends.
    struct HandlerList {
        std::vector<Handler> handlers;
        int depth = 0;
        bool hasDead = false;

        void Add(void* owner, Invoker invoke);
        bool Remove(void* owner, Invoker invoke);
        void Deliver(const GameEventMessage& message);
        std::size_t LiveCount() const;
        void CompactIfIdle();
    };

    // Lets find() take a string_view, so a send builds no std::string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept {
            return std::hash<std::string_view>{}(name);
        }
    };

    // Node-based on purpose: a handler may add a name while another name's list is being
    // delivered, and the running delivery holds a reference into this table.
    std::unordered_map<std::string, HandlerList, NameHash, std::equal_to<>> listeners_;
    HandlerList observers_;
};

}  // namespace Engine
