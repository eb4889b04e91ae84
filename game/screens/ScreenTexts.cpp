/*
 * Builds a text as a new child object of the given parent, with a TextLabel for the words and a
 * ScreenLabel for anchor, size and colour. The localised form goes through the plain one with no
 * text, then adds a component that is handed the label and the key.
 */
#include "game/screens/ScreenTexts.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/ScreenLabel.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/screens/LanguageImmutableText.hpp"

Engine::TextLabel& ScreenTexts::Create(std::string_view name, Engine::Transform& parent,
                                       const Placement& placement, std::string_view text) {
    Engine::GameObject& object = Engine::GameObject::Create(std::string(name), &parent);
    Engine::TextLabel& label = object.AddComponent<Engine::TextLabel>();
    label.SetText(text);
    auto& screen = object.AddComponent<Engine::ScreenLabel>();
    screen.anchor = placement.anchor;
    screen.fontSize = placement.fontSize;
    screen.color = placement.color;
    return label;
}

Engine::GameObject& ScreenTexts::CreateLocalised(std::string_view name, Engine::Transform& parent,
                                                 const Placement& placement, std::string key) {
    Engine::TextLabel& label = Create(name, parent, placement);
    auto& localised = label.gameObject().AddComponent<LanguageImmutableText>();
    // The component and the label it points to sit on the same object.
    localised.value = &label;
    localised.languageValue = std::move(key);
    return label.gameObject();
}
