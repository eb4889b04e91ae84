/*
 * Keeps the topic map and the scene signal connection in a per-Runtime State, and runs the
 * scene-switch clean-up. Creating a non-persistent topic queues its erasure under RemoveTopics;
 * subscribing a scene-bound listener queues its removal under RemoveListenersFromTopics. Both
 * queues are ordinary topics, invoked when scenes are replaced.
 */
#include "game/framework/EVM.hpp"

#include "engine/core/SceneManager.hpp"

EVM::State::State(Engine::Runtime& /*runtime*/)
    : scenesReplaced(&Engine::SceneManager::scenesReplaced()),
      scenesReplacedConnection(scenesReplaced->Connect([] { CleanUpAfterSceneSwitch("Scene Switch"); })) {}

EVM::State::~State() {
    scenesReplaced->Disconnect(scenesReplacedConnection);
}

EVM::State& EVM::GetState() {
    return Engine::Runtime::Current().GetSubsystem<State>();
}

const EVM::EventCollection& EVM::eventCollection() {
    return GetState().eventCollection;
}

bool& EVM::debugMode() {
    return GetState().debugMode;
}

void EVM::AddInternalListener(const EVMEnumCollection& enumCollection, const CustomDelegate<>& function,
                              EVMClassInstance /*classInstance*/, std::string_view methodName,
                              bool persistent) {
    using TopicType = CustomTopic<>;
    const TopicKey key = TopicKeyOf<CustomDelegate<>>(enumCollection);
    TopicType* topic = Find<TopicType>(key);
    if (topic != nullptr && ListenerExistsExperimental(*topic->topicDelegate, function)) {
        Engine::Log::Warning("Listener to Add: " + std::string(methodName) +
                             " to this topic: " + topic->displayName + " already registered\n");
        return;
    }
    if (topic == nullptr) {
        topic = &Create<TopicType>(key, persistent);
    }
    topic->Writable().push_back(function);
}

// The first call creates RemoveTopics, which registers its own removal through a nested call;
// Create has already stored it, so the nested lookup finds it and the recursion ends.
void EVM::RegisterTopicRemoval(const CustomTopicBase& topic) {
    AddInternalListener(
        Concat(Topic::RemoveTopics),
        CustomDelegate<>::Named(topic.displayName, [key = topic.topicName] { RemoveTopic(key); }), nullptr,
        topic.displayName, false);
}

void EVM::RemoveTopic(const TopicKey& innerTopicToRemove) {
    // This can erase RemoveTopics itself mid-invocation; the invocation's shared list keeps the
    // remaining removals alive.
    GetState().eventCollection.erase(innerTopicToRemove);
}

void EVM::ReportNoListeners() {
    Engine::Log::Error("Topic found but  no delegates attached\n");
}

void EVM::CleanUpAfterSceneSwitch(EVMClassInstance caller) {
    // Listeners go first: RemoveTopics also erases the RemoveListenersFromTopics topic, so the
    // reverse order would leave scene-bound listeners in persistent topics.
    for (const Topic cleanUp : {Topic::RemoveListenersFromTopics, Topic::RemoveTopics}) {
        if (FindTopic<void>(Concat(cleanUp)) != nullptr) {
            Invoke(caller, Concat(cleanUp));
        }
    }
}
