#pragma once
// Our own code: no packaged bus delivers synchronously, re-entrantly, allocation-free, by (owner, method).

#include <cstddef>
#include <string_view>
#include <type_traits>

#include "engine/bus/GameEventMessage.hpp"
#include "engine/bus/UIEventBusState.hpp"

namespace Engine {

// The UI framework's global message bus, keyed by event name, on the current Runtime.
//
//   UIEventBus::AddListener<&PillarManager::AnswerToMatchPaused>("Match Paused", this);
//   UIEventBus::Send("Match Paused");
//   UIEventBus::RemoveListener<&PillarManager::AnswerToMatchPaused>("Match Paused", this);
//
// - Names are exact and case-sensitive. Sending a name nobody listens to is not an error.
// - Send delivers synchronously: every handler of the name has run when it returns, in
//   registration order. A handler registered twice runs twice.
// - A handler is its owner and its member function. RemoveListener takes exactly what
//   AddListener gave and removes the first match; removing what was never added does nothing.
// - A handler may send: the nested send is delivered completely before the handler goes on.
// - A handler added during a delivery is first called by the next send of that name (a nested
//   send of the same name is such a next send); the running delivery does not reach it.
// - A handler removed during a delivery is not called once the remove has returned, not even by
//   the delivery that is running (a pooled object disabled mid-send hears nothing more).
// - Observers hear every send, before the listeners of its name, so a log they write lists the
//   sends in the order they were made, nested ones after the send that caused them.
// - The bus does not watch owners: an owner removes its handlers before it goes away (pooled
//   objects when disabled, the others when destroyed).
// - Sending allocates nothing; the first listener of a name and a growing list do.
//
// A handler method returns void and takes either `const GameEventMessage&` or nothing. The owner
// may be of a class derived from the method's class; the bus keeps the converted pointer.
class UIEventBus {
private:
    template <class Method>
    struct MethodTraits {
        static_assert(sizeof(Method) == 0, "A bus handler is a non-const member function returning void");
    };
    template <class Owner, class... Args>
    struct MethodTraits<void (Owner::*)(Args...)> {
        using OwnerType = Owner;
    };
    template <class Owner, class... Args>
    struct MethodTraits<void (Owner::*)(Args...) noexcept> {
        using OwnerType = Owner;
    };

    template <auto Method>
    using OwnerOf = typename MethodTraits<decltype(Method)>::OwnerType;

public:
    UIEventBus() = delete;

    // Throws ArgumentNullException for a null owner.
    template <auto Method>
    static void AddListener(std::string_view name, OwnerOf<Method>* owner) {
        State().AddListener(name, CheckedOwner(owner), &Invoke<Method>);
    }

    // True when a handler was removed.
    template <auto Method>
    static bool RemoveListener(std::string_view name, OwnerOf<Method>* owner) {
        return State().RemoveListener(name, owner, &Invoke<Method>);
    }

    // Observers hear every name sent (event logs, test recorders).
    template <auto Method>
    static void AddObserver(OwnerOf<Method>* owner) {
        State().AddObserver(CheckedOwner(owner), &Invoke<Method>);
    }

    template <auto Method>
    static bool RemoveObserver(OwnerOf<Method>* owner) {
        return State().RemoveObserver(owner, &Invoke<Method>);
    }

    static void Send(std::string_view name);

    // Handlers registered under the name and not removed.
    static std::size_t ListenerCount(std::string_view name);

private:
    static UIEventBusState& State();
    static void* CheckedOwner(void* owner);

    // One instantiation per member function: its address, with the owner, identifies a handler.
    template <auto Method>
    static void Invoke(void* owner, const GameEventMessage& message) {
        using Owner = OwnerOf<Method>;
        Owner& target = *static_cast<Owner*>(owner);
        if constexpr (std::is_invocable_v<decltype(Method), Owner&, const GameEventMessage&>) {
            (target.*Method)(message);
        } else {
            static_assert(std::is_invocable_v<decltype(Method), Owner&>,
                          "A bus handler takes const GameEventMessage& or nothing");
            (target.*Method)();
        }
    }
};

}  // namespace Engine
