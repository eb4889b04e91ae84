#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/Object.hpp"
#include "engine/core/TypeName.hpp"
#include "game/framework/EVMClassInstance.hpp"

// One listener of an event-manager topic: R(A...) with zero to five arguments, R void for an
// action. Three kinds:
//
//   EVMListener<void, int>::Bind<&Score::AnswerToPoints>(this)   a member function bound to an object
//   EVMListener<void, int>::Unbound<&LogPoints>()                a plain function
//   EVMListener<void, int>::Anonymous([&](int points) { ... })   a lambda; each one made is its own
//
// Two listeners are equal when they are the same function bound to the same object (or both
// unbound); an anonymous listener equals only its copies. A listener bound to an engine object
// watches it: once the object is destroyed the listener is dead and is never called. A listener
// bound to any other object relies on its owner to unsubscribe before going away.
// Arguments reach the function as const references, so a dispatch copies nothing.
template <class R, class... A>
class EVMListener {
    static_assert(sizeof...(A) <= 5, "A topic's listeners take zero to five arguments");
    static_assert((std::is_same_v<A, std::remove_cvref_t<A>> && ...),
                  "Argument types of a topic are plain value types (no references or const)");

public:
    using Result = R;

    template <auto Method, class Owner>
    static EVMListener Bind(Owner* owner) {
        static_assert(std::is_member_function_pointer_v<decltype(Method)>, "Bind takes a member function");
        EVMListener listener(&Call<Method, Owner>, &identity<Method>, FunctionName<Method>());
        listener.target_ = owner;
        listener.boundObject_ = EVMClassInstance(owner);
        if constexpr (std::is_base_of_v<Engine::Object, Owner>) {
            listener.life_ = Engine::Weak<const Engine::Object>(owner);
            listener.watched_ = true;
        }
        return listener;
    }

    template <auto Function>
    static EVMListener Unbound() {
        return EVMListener(&CallFree<Function>, &identity<Function>, FunctionName<Function>());
    }

    template <class Callable>
    static EVMListener Anonymous(Callable callable) {
        auto state = std::make_shared<Callable>(std::move(callable));
        EVMListener listener(&CallState<Callable>, state.get(), std::string_view());
        listener.generatedName_ = &typeid(Callable);
        listener.state_ = std::move(state);
        return listener;
    }

    // A lambda given a name for messages (the event manager's own clean-up actions).
    template <class Callable>
    static EVMListener Named(std::string name, Callable callable) {
        auto state = std::make_shared<NamedState<Callable>>(std::move(name), std::move(callable));
        EVMListener listener(&CallNamed<Callable>, state.get(), state->name);
        listener.state_ = std::move(state);
        return listener;
    }

    R operator()(const A&... values) const { return invoke_(*this, values...); }

    bool operator==(const EVMListener& other) const {
        return identity_ == other.identity_ && target_ == other.target_;
    }

    bool IsBound() const { return target_ != nullptr; }
    // False once the engine object it is bound to has been destroyed.
    bool IsAlive() const { return !watched_ || life_.get() != nullptr; }
    // The object it is bound to; nobody for an unbound listener.
    const EVMClassInstance& boundObject() const { return boundObject_; }
    // The function's own name; empty for an anonymous listener.
    std::string_view functionName() const { return name_; }

    // The name messages give it: the function's name, or for an anonymous listener the caller's
    // text, " Anonymous Method " and the lambda's number within its enclosing function.
    std::string DisplayName(const EVMClassInstance& classInstance) const {
        if (generatedName_ == nullptr) {
            return std::string(name_);
        }
        const std::string generated = Engine::FullTypeName(*generatedName_);
        const std::size_t number = generated.rfind('#');
        std::string display = classInstance.ToString();
        display.append(" Anonymous Method ");
        if (number != std::string::npos) {
            display.append(generated, number + 1, generated.size() - number - 2);
        }
        return display;
    }

private:
    using Invoker = R (*)(const EVMListener&, const A&...);

    template <class Callable>
    struct NamedState {
        NamedState(std::string stateName, Callable stateCallable)
            : name(std::move(stateName)), callable(std::move(stateCallable)) {}
        std::string name;
        Callable callable;
    };

    EVMListener(Invoker invoke, const void* identityAddress, std::string_view name)
        : invoke_(invoke), identity_(identityAddress), name_(name) {}

    // One address per function: with the bound object, the listener's identity.
    template <auto Function>
    static constexpr char identity = 0;

    // "&Class::Method" or "Function", as the compiler spells the template argument, cut to the name.
    template <auto Function>
    static constexpr std::string_view FunctionName() {
        constexpr std::string_view signature = __PRETTY_FUNCTION__;
        constexpr std::size_t start = signature.find("Function = ") + 11;
        constexpr std::string_view spelled =
            signature.substr(start, signature.find_first_of(";]", start) - start);
        constexpr std::size_t scope = spelled.rfind("::");
        if constexpr (scope != std::string_view::npos) {
            return spelled.substr(scope + 2);
        } else if constexpr (!spelled.empty() && spelled.front() == '&') {
            return spelled.substr(1);
        } else {
            return spelled;
        }
    }

    template <auto Method, class Owner>
    static R Call(const EVMListener& listener, const A&... values) {
        return (static_cast<Owner*>(listener.target_)->*Method)(values...);
    }

    template <auto Function>
    static R CallFree(const EVMListener& /*listener*/, const A&... values) {
        return Function(values...);
    }

    template <class Callable>
    static R CallState(const EVMListener& listener, const A&... values) {
        return (*static_cast<Callable*>(listener.state_.get()))(values...);
    }

    template <class Callable>
    static R CallNamed(const EVMListener& listener, const A&... values) {
        return static_cast<NamedState<Callable>*>(listener.state_.get())->callable(values...);
    }

    Invoker invoke_;
    const void* identity_;
    std::string_view name_;
    const std::type_info* generatedName_ = nullptr;
    void* target_ = nullptr;
    EVMClassInstance boundObject_;
    Engine::Weak<const Engine::Object> life_;
    bool watched_ = false;
    std::shared_ptr<void> state_;
};
