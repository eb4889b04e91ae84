#pragma once
// Our own code: no packaged library keys typed topics by enumeration members and cleans them up
// at a scene switch.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Signal.hpp"
#include "game/framework/EVMClassInstance.hpp"
#include "game/framework/EVMEnumCollection.hpp"
#include "game/framework/EVMListener.hpp"

// The studio's event manager, apart from the UI event bus. A topic is named by enumeration
// members (EVM::Concat) and typed by its listeners' signature; it comes into being with its first
// subscription and calls its listeners in subscription order.
//
//   using Points = EVM::CustomDelegate<int>;
//   EVM::SubscribeTo(this, EVM::Concat(Topic::Scored), Points::Bind<&Hud::OnScored>(this), false);
//   EVM::Invoke(this, EVM::Concat(Topic::Scored), 10);
//   const int best = EVM::Invoke<int>(this, EVM::Concat(Topic::Best));
//
// - A topic's identity is its members and its signature: invoking with a value of another type
//   addresses another topic.
// - An invocation calls the list of listeners as it was when it began: a listener added or removed
//   meanwhile (by a listener) counts from the next invocation. A listener whose engine object has
//   been destroyed is never called. A function topic answers the last listener's result.
// - A listener's failure ends the invocation and reaches the caller.
// - At a scene switch the listeners of scene-bound components (components without a DoNotDestroy
//   root) leave their topics, and topics not created as persistent go away. The engine's Single
//   loads run this clean-up by themselves, once the old scenes are unloaded; an additive switch
//   (GeneralRuntimeUtilities) runs it through CleanUpAfterSceneSwitch before it activates the new
//   scene.
// - Problems are written to the log; the manager raises nothing of its own.
// - Invoking allocates nothing; creating a topic or changing a list does.
//
// The state belongs to the current Runtime and ends with it.
class EVM {
public:
    EVM() = delete;

    enum class Topic : std::int32_t { RemoveTopics = 0, RemoveListenersFromTopics = 1 };
    friend constexpr std::string_view ToMemberName(Topic topic) {
        return topic == Topic::RemoveTopics ? "RemoveTopics" : "RemoveListenersFromTopics";
    }

    template <class... A>
    using CustomDelegate = EVMListener<void, A...>;
    template <class R, class... A>
    using CustomFunction = EVMListener<R, A...>;

    struct TopicKey {
        EVMEnumCollection members;
        // One address per listener signature (result and argument types).
        const void* signature = nullptr;
        bool operator==(const TopicKey& other) const {
            return signature == other.signature && members == other.members;
        }
    };

    struct TopicKeyHash {
        std::size_t operator()(const TopicKey& key) const noexcept {
            return key.members.Hash() ^ (std::hash<const void*>{}(key.signature) << 1);
        }
    };

    class CustomTopicBase {
    public:
        virtual ~CustomTopicBase() = default;
        CustomTopicBase(const CustomTopicBase&) = delete;
        CustomTopicBase& operator=(const CustomTopicBase&) = delete;

        // The key the topic is stored under.
        TopicKey topicName;
        // The joined member names, as messages show the topic.
        std::string displayName;

    protected:
        CustomTopicBase(const TopicKey& key, std::string name)
            : topicName(key), displayName(std::move(name)) {}
    };

    template <class R, class... A>
    class TopicOf final : public CustomTopicBase {
    public:
        using Listener = EVMListener<R, A...>;
        using ListenerList = std::vector<Listener>;

        TopicOf(const TopicKey& key, std::string name)
            : CustomTopicBase(key, std::move(name)), topicDelegate(std::make_shared<ListenerList>()) {}

        // The subscribed listeners in order. The placeholder that the entry count includes does
        // nothing and is not stored. A running invocation shares the list; a change made meanwhile
        // copies it first.
        std::shared_ptr<ListenerList> topicDelegate;

        // Subscribed listeners plus the placeholder.
        std::size_t EntryCount() const { return topicDelegate->size() + 1; }

        ListenerList& Writable() {
            if (topicDelegate.use_count() > 1) {
                topicDelegate = std::make_shared<ListenerList>(*topicDelegate);
            }
            return *topicDelegate;
        }
    };

    template <class... A>
    using CustomTopic = TopicOf<void, A...>;
    template <class R, class... A>
    using CustomFunctionTopic = TopicOf<R, A...>;

    using EventCollection = std::unordered_map<TopicKey, std::unique_ptr<CustomTopicBase>, TopicKeyHash>;

    static const EventCollection& eventCollection();
    // Set by EVMDebugger at its creation; the manager does not read it.
    static bool& debugMode();

    template <class E, class... More>
    static EVMEnumCollection Concat(E classEnum, More... enumsToConcat) {
        static_assert(sizeof...(More) < EVMEnumCollection::capacity, "A topic is named by at most 8 members");
        EVMEnumCollection collection;
        collection.Append(classEnum);
        (collection.Append(enumsToConcat), ...);
        return collection;
    }

    template <class E>
    static std::vector<std::string> ConcatString(
        E classEnum, std::initializer_list<std::string_view> stringsToConcat = {}) {
        std::vector<std::string> result;
        result.reserve(stringsToConcat.size() + 1);
        result.emplace_back(ToMemberName(classEnum));
        for (const std::string_view text : stringsToConcat) {
            result.emplace_back(text);
        }
        return result;
    }

    template <class Listener>
    static TopicKey TopicKeyOf(const EVMEnumCollection& enumCollection) {
        return {enumCollection, Signature<Listener>()};
    }

    // The topic of that listener type under those members, or null.
    template <class R, class... A>
    static TopicOf<R, A...>* FindTopic(const EVMEnumCollection& enumCollection) {
        return Find<TopicOf<R, A...>>(TopicKeyOf<EVMListener<R, A...>>(enumCollection));
    }

    // A listener already present is refused with a warning. persistent counts only when this call
    // creates the topic.
    template <class R, class... A>
    static void SubscribeTo(EVMClassInstance classInstance, const EVMEnumCollection& enumCollection,
                            const EVMListener<R, A...>& function, bool persistent) {
        using TopicType = TopicOf<R, A...>;
        const TopicKey key = TopicKeyOf<EVMListener<R, A...>>(enumCollection);
        TopicType* topic = Find<TopicType>(key);
        const EVMClassInstance& subscriber = function.IsBound() ? function.boundObject() : classInstance;
        const std::string displayName = function.DisplayName(classInstance);
        if (topic != nullptr && ListenerExistsExperimental(*topic->topicDelegate, function)) {
            Engine::Log::Warning("Listener to Add: " + displayName + " to this topic: " + topic->displayName +
                                 " already registered\n");
            return;
        }
        if (topic == nullptr) {
            topic = &Create<TopicType>(key, persistent);
        }
        const bool sceneBound = subscriber.IsSceneBound();
        topic->Writable().push_back(function);
        if (sceneBound) {
            AddInternalListener(Concat(Topic::RemoveListenersFromTopics),
                                CustomDelegate<>::Named(
                                    displayName,
                                    [enumCollection, function, text = subscriber.ToString(), displayName] {
                                        RemoveInternalListener(enumCollection, function,
                                                               EVMClassInstance(text), displayName);
                                    }),
                                nullptr, displayName, false);
        }
    }

    template <class R, class... A>
    static void UnSubscribeBy(EVMClassInstance classInstance, const EVMEnumCollection& enumCollection,
                              const EVMListener<R, A...>& function) {
        const EVMClassInstance& subscriber = function.IsBound() ? function.boundObject() : classInstance;
        Remove(enumCollection, function, subscriber, function.DisplayName(classInstance), true);
    }

    // The clean-up's own removal. A listener missing from an existing topic is reported, except by
    // the no-argument action form.
    template <class R, class... A>
    static void RemoveInternalListener(const EVMEnumCollection& enumCollection,
                                       const EVMListener<R, A...>& function, EVMClassInstance classInstance,
                                       std::string_view methodName) {
        constexpr bool reportMissing = !(std::is_void_v<R> && sizeof...(A) == 0);
        Remove(enumCollection, function, classInstance, std::string(methodName), reportMissing);
    }

    // The manager's own subscription of a no-argument action (its clean-up listeners).
    static void AddInternalListener(const EVMEnumCollection& enumCollection, const CustomDelegate<>& function,
                                    EVMClassInstance classInstance, std::string_view methodName,
                                    bool persistent);

    // Calls the topic R(V...) named by the members; R void for an action. The caller is named
    // for the record only.
    template <class R = void, class... V>
    static R Invoke(EVMClassInstance /*classInstance*/, const EVMEnumCollection& enumCollection,
                    const V&... values) {
        using TopicType = TopicOf<R, std::decay_t<V>...>;
        TopicType* topic = Find<TopicType>(TopicKeyOf<EVMListener<R, std::decay_t<V>...>>(enumCollection));
        if (topic == nullptr) {
            if (Engine::Log::Enabled(Engine::LogLevel::Warning)) {
                Engine::Log::Warning("Topic: " + enumCollection.JoinedNames() +
                                     " not found, cannot invoke it\n");
            }
            return DefaultResult<R>();
        }
        DropDeadListeners(*topic);
        // The invocation keeps its own reference: a listener may change the list or remove the topic.
        const std::shared_ptr<const typename TopicType::ListenerList> running = topic->topicDelegate;
        return CallAll<R>(*running, values...);
    }

    // The scene-switch clean-up: invokes RemoveListenersFromTopics, then RemoveTopics, each only
    // when it exists (nothing subscribed since the last clean-up is nothing to clean, not a
    // problem to warn about). The engine's Single loads run it by themselves once the old scenes
    // are unloaded; an additive switch calls it before the new scene is activated.
    static void CleanUpAfterSceneSwitch(EVMClassInstance caller);

    // Removes the topic stored under that key; an absent key is ignored.
    static void RemoveTopic(const TopicKey& innerTopicToRemove);

    // True when the list holds a listener equal to functionToCompare.
    template <class R, class... A>
    static bool ListenerExistsExperimental(const std::vector<EVMListener<R, A...>>& functionCollection,
                                           const EVMListener<R, A...>& functionToCompare) {
        for (const EVMListener<R, A...>& listener : functionCollection) {
            if (listener == functionToCompare) {
                return true;
            }
        }
        return false;
    }

    // True when the list holds a listener bound to that object whose function has that name.
    template <class R, class... A>
    static bool ListenerExists(const std::vector<EVMListener<R, A...>>& functionCollection,
                               EVMClassInstance classInstance, std::string_view methodName) {
        for (const EVMListener<R, A...>& listener : functionCollection) {
            if (listener.IsBound() && listener.boundObject().address() == classInstance.address() &&
                listener.functionName() == methodName) {
                return true;
            }
        }
        return false;
    }

private:
    struct State : Engine::Subsystem {
        explicit State(Engine::Runtime& runtime);
        ~State() override;
        State(const State&) = delete;
        State& operator=(const State&) = delete;

        EventCollection eventCollection;
        bool debugMode = false;
        Engine::Signal<>* scenesReplaced = nullptr;
        Engine::Signal<>::Id scenesReplacedConnection = 0;
    };

    static State& GetState();

    template <class Listener>
    static const void* Signature() {
        return &signatureTag<Listener>;
    }
    template <class Listener>
    static constexpr char signatureTag = 0;

    template <class TopicType>
    static TopicType* Find(const TopicKey& key) {
        State& state = GetState();
        const auto found = state.eventCollection.find(key);
        return found == state.eventCollection.end() ? nullptr : static_cast<TopicType*>(found->second.get());
    }

    template <class TopicType>
    static TopicType& Create(const TopicKey& key, bool persistent) {
        auto created = std::make_unique<TopicType>(key, key.members.JoinedNames());
        TopicType& topic = *created;
        GetState().eventCollection.emplace(key, std::move(created));
        if (!persistent) {
            RegisterTopicRemoval(topic);
        }
        return topic;
    }

    static void RegisterTopicRemoval(const CustomTopicBase& topic);

    template <class R, class... A>
    static void Remove(const EVMEnumCollection& enumCollection, const EVMListener<R, A...>& function,
                       const EVMClassInstance& subscriber, const std::string& displayName,
                       bool reportMissing) {
        TopicOf<R, A...>* topic = FindTopic<R, A...>(enumCollection);
        if (topic == nullptr) {
            Engine::Log::Warning("Topic not found for the Listener to Remove: " + displayName + "\n");
            return;
        }
        if (!ListenerExistsExperimental(*topic->topicDelegate, function)) {
            if (reportMissing) {
                Engine::Log::Warning("Listener to Remove: " + subscriber.ToString() + " " + displayName +
                                     " not found\n");
            }
            return;
        }
        auto& listeners = topic->Writable();
        for (auto it = listeners.end(); it != listeners.begin();) {
            --it;
            if (*it == function) {
                listeners.erase(it);
                return;
            }
        }
    }

    // Listeners of destroyed objects leave the list when no invocation is using it.
    template <class R, class... A>
    static void DropDeadListeners(TopicOf<R, A...>& topic) {
        if (topic.topicDelegate.use_count() == 1) {
            std::erase_if(*topic.topicDelegate,
                          [](const EVMListener<R, A...>& listener) { return !listener.IsAlive(); });
        }
    }

    template <class R>
    static R DefaultResult() {
        if constexpr (!std::is_void_v<R>) {
            return R{};
        }
    }

    template <class R, class List, class... V>
    static R CallAll(const List& listeners, const V&... values) {
        bool called = false;
        if constexpr (std::is_void_v<R>) {
            for (const auto& listener : listeners) {
                if (listener.IsAlive()) {
                    called = true;
                    listener(values...);
                }
            }
            if (!called) {
                ReportNoListeners();
            }
        } else {
            R result{};
            for (const auto& listener : listeners) {
                if (listener.IsAlive()) {
                    called = true;
                    result = listener(values...);
                }
            }
            if (!called) {
                ReportNoListeners();
            }
            return result;
        }
    }

    static void ReportNoListeners();
};
