#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.hpp"
#include "game/framework/EVMClassInstance.hpp"

// A catalogue of event-manager topics, listeners and invokers, for inspection. The manager never
// fills it: code that wants a record calls these operations itself. A topic is described part by
// part by a topicStringCollection: [0] the declaring class, [1] the joined member names, [2] the
// result type, [3...] the argument types.
class EVMDebugger : public Engine::Component {
public:
    // An object as the catalogue keeps it: who it was and how it read.
    struct ObjectRecord {
        const void* address = nullptr;
        std::string text;
        bool operator==(const ObjectRecord& other) const {
            return address == other.address && (address != nullptr || text == other.text);
        }
    };

    struct Function {
        Function(std::string name, ObjectRecord target, bool isPersistent)
            : functionName(std::move(name)), persistent(isPersistent), targetClass(std::move(target)) {}
        std::string functionName;
        bool persistent;
        ObjectRecord targetClass;
    };

    struct Topic {
        Topic(std::string name, ObjectRecord creatorRecord, bool isPersistent)
            : creator(std::move(creatorRecord)), persistent(isPersistent), topicName(std::move(name)) {}
        ObjectRecord creator;
        bool persistent;
        std::string topicName;
        std::string returnType;
        std::vector<std::string> parameterCollection;
        std::vector<ObjectRecord> invokerCollection;
        std::vector<Function> subscriberCollection;
    };

    // The last debugger created in the current Runtime, or null.
    static EVMDebugger* instance();

    // Appends a topic to its class's list, making the list if needed; no duplicate check.
    void AddTopic(const std::vector<std::string>& topicStringCollection,
                  EVMClassInstance creatorInstanceClass, bool persistent);
    void AddListener(const std::vector<std::string>& topicStringCollection, std::string_view functionName,
                     EVMClassInstance targetClass, bool persistent);
    // Removes the first record of that function on that same object; a record that is not there,
    // under a known class, is reported.
    void RemoveListener(const std::vector<std::string>& topicStringCollection, std::string_view functionName,
                        EVMClassInstance targetClass);
    void Invoke(const std::vector<std::string>& topicStringCollection, EVMClassInstance classInstance);
    // Topics stay in the catalogue.
    void RemoveTopic(const std::vector<std::string>& topicStringCollection);

    // Class key -> its topics in the order they were added.
    std::unordered_map<std::string, std::vector<Topic>> topicPerDeclaringTypeCollection;

protected:
    void Awake() override;

private:
    static ObjectRecord Record(const EVMClassInstance& object);
    // The first entry with that name, result and arguments; null, after a warning, when the class
    // key is unknown, and null when the class is known but the topic is not (the catalogue stays
    // as it was).
    Topic* Match(const std::vector<std::string>& topicStringCollection);
};
