/*
 * Turns whoever a call or listener belongs to into a scene-bound answer and a text for messages.
 * Both read the engine object through its weak reference, so a destroyed one is never
 * dereferenced.
 */
#include "game/framework/EVMClassInstance.hpp"

#include "engine/core/TypeName.hpp"
#include "game/framework/DoNotDestroy.hpp"

const Engine::Component* EVMClassInstance::component() const {
    return dynamic_cast<const Engine::Component*>(engineObject_.get());
}

bool EVMClassInstance::IsSceneBound() const {
    const Engine::Component* subscriber = component();
    return subscriber != nullptr && !DoNotDestroy::IsPersistent(*subscriber);
}

std::string EVMClassInstance::ToString() const {
    // The flag stays set after the object's destruction, which gives "null" here instead of
    // falling through to the remembered address.
    if (isEngineObject_) {
        const Engine::Object* object = engineObject_.get();
        if (object == nullptr) {
            return "null";
        }
        const auto* asComponent = dynamic_cast<const Engine::Component*>(object);
        std::string text = asComponent != nullptr ? asComponent->gameObject().name() : object->name();
        text.append(" (");
        text.append(Engine::ShortTypeName(*type_));
        text.append(")");
        return text;
    }
    if (address_ != nullptr) {
        return Engine::FullTypeName(*type_);
    }
    return std::string(text_);
}
