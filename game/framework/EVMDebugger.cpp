/*
 * Keeps a catalogue of topics with their listeners and invokers, and gives access to the debugger
 * that woke last in the current runtime. A topic must be added first: the other operations look it
 * up by class, name, result and arguments, and record nothing when it is not found. Objects are
 * stored as an address and a text taken at that moment, so the entries stay readable after the
 * objects are gone.
 */
#include "game/framework/EVMDebugger.hpp"

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "game/framework/EVM.hpp"

namespace {

// Held per runtime, with a weak reference, so a destroyed debugger reads as null.
struct LastDebugger : Engine::Subsystem {
    explicit LastDebugger(Engine::Runtime& /*runtime*/) {}
    Engine::Weak<EVMDebugger> debugger;
};

// A missing part reads as empty, so a short description is stored and matched as if padded with
// empty strings.
std::string Part(const std::vector<std::string>& parts, std::size_t index) {
    return index < parts.size() ? parts[index] : std::string();
}

// With parts Game, Start, void, int, float this gives int, float. Three parts or fewer give an
// empty list, and the size check also keeps begin() + 3 inside the vector.
std::vector<std::string> ArgumentParts(const std::vector<std::string>& parts) {
    return parts.size() > 3 ? std::vector<std::string>(parts.begin() + 3, parts.end())
                            : std::vector<std::string>();
}

}  // namespace

EVMDebugger* EVMDebugger::instance() {
    Engine::Runtime* runtime = Engine::Runtime::TryCurrent();
    // With no current runtime, or no holder in it, the result is null.
    LastDebugger* last = runtime != nullptr ? runtime->FindSubsystem<LastDebugger>() : nullptr;
    return last != nullptr ? last->debugger.get() : nullptr;
}

void EVMDebugger::Awake() {
    // A later debugger replaces an earlier one here; the earlier keeps its own catalogue.
    Engine::Runtime::Current().GetSubsystem<LastDebugger>().debugger = this;
    EVM::debugMode() = true;
}

EVMDebugger::ObjectRecord EVMDebugger::Record(const EVMClassInstance& object) {
    return {object.address(), object.ToString()};
}

void EVMDebugger::AddTopic(const std::vector<std::string>& topicStringCollection,
                           EVMClassInstance creatorInstanceClass, bool persistent) {
    std::vector<Topic>& topics = topicPerDeclaringTypeCollection[Part(topicStringCollection, 0)];
    // The new entry can move the class's whole list, so a Topic pointer from Match must not be
    // kept across this call.
    Topic& topic =
        topics.emplace_back(Part(topicStringCollection, 1), Record(creatorInstanceClass), persistent);
    topic.returnType = Part(topicStringCollection, 2);
    topic.parameterCollection = ArgumentParts(topicStringCollection);
}

// Result and argument types count as well as the name, so overloads of one topic stay apart. With
// duplicates, the first added gets all the records.
EVMDebugger::Topic* EVMDebugger::Match(const std::vector<std::string>& topicStringCollection) {
    const auto found = topicPerDeclaringTypeCollection.find(Part(topicStringCollection, 0));
    if (found == topicPerDeclaringTypeCollection.end()) {
        Engine::Log::Warning("Event Manager can't find the Declaring Class Key for this topic\n");
        return nullptr;
    }
    const std::string name = Part(topicStringCollection, 1);
    const std::string returnType = Part(topicStringCollection, 2);
    const std::vector<std::string> arguments = ArgumentParts(topicStringCollection);
    for (Topic& topic : found->second) {
        if (topic.topicName == name && topic.returnType == returnType &&
            topic.parameterCollection == arguments) {
            return &topic;
        }
    }
    return nullptr;
}

void EVMDebugger::AddListener(const std::vector<std::string>& topicStringCollection,
                              std::string_view functionName, EVMClassInstance targetClass, bool persistent) {
    if (Topic* topic = Match(topicStringCollection)) {
        topic->subscriberCollection.emplace_back(std::string(functionName), Record(targetClass), persistent);
    }
}

void EVMDebugger::RemoveListener(const std::vector<std::string>& topicStringCollection,
                                 std::string_view functionName, EVMClassInstance targetClass) {
    // Looked up separately because Match returns null both for an unknown class and for an unknown
    // topic, and the warning below depends on which it was.
    const auto known = topicPerDeclaringTypeCollection.find(Part(topicStringCollection, 0));
    Topic* topic = Match(topicStringCollection);
    if (topic != nullptr) {
        const ObjectRecord target = Record(targetClass);
        auto& subscribers = topic->subscriberCollection;
        const auto match =
            std::find_if(subscribers.begin(), subscribers.end(), [&](const Function& function) {
                // A non-null address decides alone, so an object renamed since it subscribed still
                // matches. Texts are compared only when both addresses are null.
                return function.targetClass == target && function.functionName == functionName;
            });
        if (match != subscribers.end()) {
            subscribers.erase(match);
            return;
        }
    }
    // For an unknown class Match has already warned, so a second message is left out.
    if (known != topicPerDeclaringTypeCollection.end()) {
        Engine::Log::Warning("Subscriber with this name " + std::string(functionName) +
                             "\nand this target class " + targetClass.ToString() +
                             " non found on Debugger\n");
    }
}

void EVMDebugger::Invoke(const std::vector<std::string>& topicStringCollection,
                         EVMClassInstance classInstance) {
    if (Topic* topic = Match(topicStringCollection)) {
        topic->invokerCollection.push_back(Record(classInstance));
    }
}

// Does nothing, so a topic's listener and invoker records remain for inspection.
void EVMDebugger::RemoveTopic(const std::vector<std::string>& /*topicStringCollection*/) {}
