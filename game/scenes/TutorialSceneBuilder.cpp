/*
 * Turns the tutorial settings into scene objects: one root, a child for each hint, and under each
 * hint a child for each picture and text. The parts and the manager collect plain pointers to
 * components that belong to those objects, so the pointers are good only while the objects live.
 * The order of the settings is kept at each level.
 */
#include "game/scenes/TutorialSceneBuilder.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/ScreenLabel.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/content/GameContent.hpp"
#include "game/level/TutorialManager.hpp"
#include "game/level/TutorialPart.hpp"
#include "game/model/CourseTemplateSettings.hpp"
#include "game/model/TutorialSettings.hpp"

namespace {

// The offset and angles are local to the hint's object, which Build does not move. The index
// serves only for the object's name, so the first picture is "Picture 0".
void AddPicture(TutorialPart& part, const TutorialSettings::Picture& picture, std::size_t index) {
    Engine::GameObject& object =
        Engine::GameObject::Create("Picture " + std::to_string(index), &part.transform());
    object.transform().SetLocalPosition(picture.offset);
    object.transform().SetLocalEulerAngles(picture.eulerAngles);
    Engine::SpriteRenderer& renderer = object.AddComponent<Engine::SpriteRenderer>();
    renderer.sprite = picture.sprite;
    renderer.size = picture.size;
    renderer.color = picture.color;
    part.spriteRendererCollection.push_back(&renderer);
}

void AddText(TutorialPart& part, const TutorialSettings::Text& text, std::size_t index) {
    Engine::GameObject& object =
        Engine::GameObject::Create("Text " + std::to_string(index), &part.transform());
    object.transform().SetLocalPosition(text.offset);
    object.AddComponent<Engine::TextLabel>();
    Engine::ScreenLabel& label = object.AddComponent<Engine::ScreenLabel>();
    label.anchoredInWorld = true;
    label.fontSize = text.fontSize;
    label.pivot = text.pivot;
    label.color = text.color;
    label.outlineColor = text.outlineColor;
    // The two collections run in parallel: entry i of the keys belongs to entry i of the labels,
    // so both must grow together. The label is given no wording here, only its key is passed on.
    part.textCollection.push_back(&label);
    part.textKeyCollection.push_back(text.textKey);
}

}  // namespace

TutorialManager& TutorialSceneBuilder::Build(const GameContent& content) {
    // Checked when the content loaded: exactly one.
    const TutorialSettings& settings = *content.database().All<TutorialSettings>().front();
    Engine::GameObject& root = Engine::GameObject::Create("Tutorial");
    // Setting z on the root moves the whole tutorial into the course plane, so the offsets of
    // pictures and texts count from that plane: an offset with z 0 lies in it.
    root.transform().SetLocalPosition({0.0f, 0.0f, content.courseTemplateSettings().coursePlaneZ});
    TutorialManager& manager = root.AddComponent<TutorialManager>();
    for (const TutorialSettings::Hint& hint : settings.tutorialPartCollection) {
        Engine::GameObject& object = Engine::GameObject::Create(hint.name, &root.transform());
        TutorialPart& part = object.AddComponent<TutorialPart>();
        part.pillarReachedFadeInTrigger = hint.pillarReachedFadeInTrigger;
        part.fadeInTime = hint.fadeInTime;
        part.pillarReachedFadeOutTrigger = hint.pillarReachedFadeOutTrigger;
        part.fadeOutTime = hint.fadeOutTime;
        part.pillarIndex = hint.pillarIndex;
        for (std::size_t i = 0; i < hint.pictures.size(); ++i) {
            AddPicture(part, hint.pictures[i], i);
        }
        for (std::size_t i = 0; i < hint.texts.size(); ++i) {
            AddText(part, hint.texts[i], i);
        }
        // The part joins the manager once its triggers, pictures and texts are complete. A hint
        // without pictures or texts still gets a part, with empty collections.
        manager.tutorialPartCollection.push_back(&part);
    }
    return manager;
}
