/*
 * Turns the authored UI documents of one scene into live objects. The build picks the documents
 * whose scene name matches, gives each a canvas under a common root and makes its elements
 * recursively: an object gets its own components first, then its children, then its game
 * behaviour. Views are recorded by name as they are made. A document's navigation entries are
 * resolved right after its elements, while buttons that show a view wait until the last document
 * is done. One builder therefore has to serve the whole scene.
 */
#include "game/scenes/UiSceneBuilder.hpp"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Popup.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiSlider.hpp"
#include "engine/ui/View.hpp"
#include "game/audio/UserFeedbackToggleManager.hpp"
#include "game/content/GameContent.hpp"
#include "game/model/EnumNames.hpp"
#include "game/model/LanguageSettings.hpp"
#include "game/screens/ChallengeLockedManager.hpp"
#include "game/screens/ChallengePopupManager.hpp"
#include "game/screens/CloseViewButton.hpp"
#include "game/screens/EndlessBestLabel.hpp"
#include "game/screens/EventButton.hpp"
#include "game/screens/FeedbackSwitchToggle.hpp"
#include "game/screens/HowToPlayUiManager.hpp"
#include "game/screens/LanguageImmutableText.hpp"
#include "game/screens/MenuButtonManager.hpp"
#include "game/screens/PauseButtonManager.hpp"
#include "game/screens/PlayLevelButtonManager.hpp"
#include "game/screens/ReducedMotionToggle.hpp"
#include "game/screens/RestartButtonManager.hpp"
#include "game/screens/ShowViewButton.hpp"
#include "game/screens/UiDocument.hpp"
#include "game/screens/ViewNavigator.hpp"
#include "game/screens/VolumeSlider.hpp"
#include "game/ui/OnButtonPressTriggerEvent.hpp"

namespace {

using Engine::GameObject;

// A flag the document does not mention reads as false, so only the flags that are switched on need
// authoring.
bool Flag(const UiElementData& element, const char* name) {
    const auto found = element.flags.find(name);
    return found != element.flags.end() && found->second;
}

// A missing entry and one authored as empty give the same result, an empty string, so callers
// treat empty as "not given".
std::string Value(const UiElementData& element, const char* name) {
    const auto found = element.values.find(name);
    return found != element.values.end() ? found->second : std::string();
}

// Holds the name tables while the scene is built. It is a local of the build, so nothing that
// outlives the build may keep a pointer to it.
class Builder {
public:
    explicit Builder(LanguageSettings& texts) : texts_(texts) {}

    // Makes one element and, by calling itself, all those below it. The enclosing view is the
    // nearest view above the element, or null when there is none; it is handed down so that a
    // behaviour deep in a popup can be given that popup without naming it.
    GameObject& Make(const UiElementData& element, Engine::Transform& parent, Engine::View* enclosingView) {
        GameObject& object = GameObject::Create(element.name, &parent);
        Engine::RectTransform& rect = Engine::RectTransform::Of(object);
        rect.SetAnchorMin(element.anchorMin);
        rect.SetAnchorMax(element.anchorMax);
        rect.SetPivot(element.pivot);
        rect.SetAnchoredPosition(element.position);
        rect.SetSizeDelta(element.size);
        object.transform().SetLocalScale({element.scale.x, element.scale.y, 1.0f});
        Engine::UiImage* image = nullptr;
        // Buttons, toggles and sliders carry a picture on their own object, just like plain
        // images. Other kinds get none here, so their colour and sprite data go unused unless they
        // are labels, which take the colour below.
        if (element.kind == UiElementData::Kind::Image || element.kind == UiElementData::Kind::Button ||
            element.kind == UiElementData::Kind::Toggle || element.kind == UiElementData::Kind::Slider) {
            image = &object.AddComponent<Engine::UiImage>();
            // An element without a sprite keeps the image's default one and still takes the
            // authored colour.
            if (element.sprite != nullptr) {
                image->sprite = Engine::UiSprite::Of(*element.sprite);
            }
            image->color = element.color;
            image->raycastTarget = element.raycastTarget;
            image->type =
                element.imageType == UiElementData::ImageType::Sliced   ? Engine::UiImage::Type::Sliced
                : element.imageType == UiElementData::ImageType::Filled ? Engine::UiImage::Type::Filled
                                                                        : Engine::UiImage::Type::Simple;
        }
        if (element.kind == UiElementData::Kind::Label) {
            auto& label = object.AddComponent<Engine::UiLabel>();
            label.fontSize = element.fontSize;
            label.alignment = element.alignment;
            label.color = element.color;
            // A label never takes the pointer itself, whatever its data says, so text lying over a
            // button does not catch the press meant for the button.
            label.raycastTarget = false;
            // The English text until the first frame, when the saved language is known.
            label.label().SetText(element.textKey.empty()
                                      ? element.text
                                      : texts_.Text(element.textKey, Engine::SystemLanguage::English));
            // Only a label with a key gets the component that carries the key; one with literal
            // text keeps that text in every language.
            if (!element.textKey.empty()) {
                auto& localised = object.AddComponent<LanguageImmutableText>();
                localised.value = &label.label();
                localised.languageValue = element.textKey;
            }
        }
        if (element.mask) {
            object.AddComponent<Engine::RectMask>();
        }
        if (element.canvasGroup) {
            auto& group = object.AddComponent<Engine::CanvasGroup>();
            group.SetAlpha(element.alpha);
            group.SetInteractable(element.interactable);
            group.SetBlocksRaycasts(element.blocksRaycasts);
        }
        // An element that is not a view passes on the one it was given. One that is a view
        // replaces it, for its own behaviour as well as for its children: a button inside popup B,
        // itself inside view A, gets B.
        Engine::View* view = enclosingView;
        if (element.view != UiElementData::ViewKind::None) {
            view = element.view == UiElementData::ViewKind::Popup
                       ? static_cast<Engine::View*>(&object.AddComponent<Engine::Popup>())
                       : &object.AddComponent<Engine::View>();
            view->showAnimation.fade = element.fade;
            view->showAnimation.scale = element.scaleIn;
            view->showAnimation.duration = element.showDuration;
            // Hiding always fades and has only its duration authored, while showing takes fade,
            // scale and duration from the data.
            view->hideAnimation.fade = true;
            view->hideAnimation.duration = element.hideDuration;
            view->autoHideAfter = element.autoHideAfter;
            // The two tables treat a repeated name differently: the assignment keeps the view made
            // last in this document, the emplace keeps the first one made in the scene. If two
            // documents each have a view called "Panel", each one's navigation finds its own, and
            // a show button in either gets the first.
            views_[element.name] = view;
            sceneViews_.emplace(element.name, view);
        }
        // An element has one kind, so at most one of these three pointers is set; the code below
        // relies on null to tell which control it has.
        Engine::Button* button =
            element.kind == UiElementData::Kind::Button ? &object.AddComponent<Engine::Button>() : nullptr;
        Engine::Toggle* toggle =
            element.kind == UiElementData::Kind::Toggle ? &object.AddComponent<Engine::Toggle>() : nullptr;
        Engine::UiSlider* slider =
            element.kind == UiElementData::Kind::Slider ? &object.AddComponent<Engine::UiSlider>() : nullptr;
        if (slider != nullptr) {
            slider->minValue = element.minValue;
            slider->maxValue = element.maxValue;
            slider->stepSize = element.stepSize;
            slider->wholeNumbers = element.wholeNumbers;
        }
        // The children are made in authored order, once the control exists, so that its parts can
        // be hooked up as they appear.
        for (const UiElementData& child : element.children) {
            GameObject& made = Make(child, object.transform(), view);
            // Only direct children are compared, so the graphic must sit immediately below the
            // toggle. The same holds for a slider's fill and handle. When several children share
            // the name, the last one made is kept.
            if (toggle != nullptr && child.name == element.onGraphic) {
                toggle->checkGraphic = made.GetComponent<Engine::Graphic>();
            }
            if (slider != nullptr && child.name == element.fill) {
                slider->fillRect = &Engine::RectTransform::Of(made);
            }
            if (slider != nullptr && child.name == element.handle) {
                slider->handleRect = &Engine::RectTransform::Of(made);
            }
        }
        // This has to follow the loop over the children: many behaviours look up labels, images or
        // buttons below the object by name, and would find nothing before those are made.
        AddBehaviour(element, object, button, toggle, view);
        // The hitbox is null unless the element's kind is Button, so triggers belong on button
        // elements.
        if (!element.triggers.empty()) {
            auto& trigger = object.AddComponent<OnButtonPressTriggerEvent>();
            trigger.hitbox = button;
            trigger.gameEventTriggerDataCollection = element.triggers;
        }
        return object;
    }

    // Handed out as a changeable reference because the build empties this table before each
    // document.
    std::unordered_map<std::string, Engine::View*>& views() { return views_; }

    // The views made so far, for the buttons that show one: it may come after them, in a later
    // document of the scene.
    void ConnectShowButtons() {
        // The lookup throws when no document of the scene made a view of that name, so a mistyped
        // name stops the build instead of leaving a button without its view.
        for (auto& [button, name] : toShow_) {
            button->view = sceneViews_.at(name);
        }
        toShow_.clear();
    }

private:
    // Picks the component by the authored behaviour name. Behaviours that are not pressable
    // buttons return from their own branch; the pressable ones run on to the end, where they share
    // the hitbox assignment. A name that matches no branch adds nothing and reports nothing.
    void AddBehaviour(const UiElementData& element, GameObject& object, Engine::Button* button,
                      Engine::Toggle* toggle, Engine::View* view) {
        const std::string& kind = element.behaviour;
        if (kind.empty()) {
            return;
        }
        if (kind == "EndlessBestLabel") {
            auto& component = object.AddComponent<EndlessBestLabel>();
            component.value = object.GetComponent<Engine::TextLabel>();
            component.bestTextLanguageName = Value(element, "bestTextLanguageName");
            return;
        }
        if (kind == "VolumeSlider") {
            auto& component = object.AddComponent<VolumeSlider>();
            component.slider = object.GetComponent<Engine::UiSlider>();
            // The value label is optional: if it is not found, the slider is set up without one.
            if (Engine::Transform* label = object.transform().Find(Value(element, "valueLabel"))) {
                component.valueLabel = label->gameObject().GetComponent<Engine::TextLabel>();
            }
            // Anything but "music", a missing entry included, makes this a sound effect slider.
            component.volume = Value(element, "volume") == "music" ? UserControlledChannelType::Music
                                                                   : UserControlledChannelType::SoundEffect;
            return;
        }
        if (kind == "HowToPlayUiManager") {
            AddHowToPlay(element, object);
            return;
        }
        if (kind == "ChallengePopupManager") {
            auto& component = object.AddComponent<ChallengePopupManager>();
            component.view = view;
            component.icon = Below<Engine::UiImage>(object, element, "icon");
            // The icon may be absent and is then null, but the default sprite has to be authored,
            // as there is no fallback for it.
            component.defaultSprite = Engine::UiSprite::Of(*element.sprites.at("defaultSprite"));
            return;
        }
        if (kind == "ChallengeLockedManager") {
            auto& component = object.AddComponent<ChallengeLockedManager>();
            component.view = view;
            component.description = Below<Engine::TextLabel>(object, element, "description");
            // The data must give a name found in the acquisition type table; the result is used
            // directly, with no default.
            component.panelType =
                *EnumNames::FromName(Value(element, "panelType"), EnumNames::AcquisitionTypes);
            return;
        }
        // This test must stay ahead of the general switch branch, which would take "reducedMotion"
        // for the vibration switch, its choice for any name it does not know.
        if (kind == "SwitchToggle" && Value(element, "switch") == "reducedMotion") {
            object.AddComponent<ReducedMotionToggle>().toggle = toggle;
            return;
        }
        if (kind == "SwitchToggle") {
            auto& component = object.AddComponent<FeedbackSwitchToggle>();
            component.toggle = toggle;
            // An empty name skips the search altogether, and the switch then has no graphic for
            // its off state.
            if (Engine::Transform* off =
                    element.offGraphic.empty() ? nullptr : object.transform().Find(element.offGraphic);
                off != nullptr) {
                component.offGraphic = off->gameObject().GetComponent<Engine::Graphic>();
            }
            const std::string name = Value(element, "switch");
            // Vibration is the fallback, so a missing or misspelt switch name ends up here too.
            component.feedback = name == "music"   ? UserFeedbackType::Music
                                 : name == "sound" ? UserFeedbackType::SoundEffect
                                                   : UserFeedbackType::Vibration;
            // The switch acts on the sound as it is flipped, and applies the saved one on its first
            // frame.
            object.AddComponent<UserFeedbackToggleManager>(component.feedback, component);
            return;
        }
        // Each branch below stores its component here as the common base type. It stays null for
        // an unknown behaviour.
        PressableButton* pressable = nullptr;
        if (kind == "MenuButtonManager") {
            auto& component = object.AddComponent<MenuButtonManager>();
            component.autoIncreaseToNextLevel = Flag(element, "autoIncreaseToNextLevel");
            component.checkAndShowInterstitial = Flag(element, "checkAndShowInterstitial");
            pressable = &component;
        } else if (kind == "PauseButtonManager") {
            pressable = &object.AddComponent<PauseButtonManager>();
        } else if (kind == "RestartButtonManager") {
            auto& component = object.AddComponent<RestartButtonManager>();
            component.withDeathIncluded = Flag(element, "withDeathIncluded");
            pressable = &component;
        } else if (kind == "PlayLevelButtonManager") {
            auto& component = object.AddComponent<PlayLevelButtonManager>();
            component.playLastLevel = Flag(element, "playLastLevel");
            component.playEndless = Flag(element, "playEndless");
            component.autoIncreaseToNextLevel = Flag(element, "autoIncreaseToNextLevel");
            component.checkAndShowInterstitial = Flag(element, "checkAndShowInterstitial");
            component.checkCharacterTriggerBuy = Flag(element, "checkCharacterTriggerBuy");
            component.bestTextLanguageName = Value(element, "bestTextLanguageName");
            component.levelTextLanguageName = Value(element, "levelTextLanguageName");
            // The level label is optional twice over: the name may be left out, and a name that
            // finds no object is ignored.
            if (const std::string labelName = Value(element, "levelValue"); !labelName.empty()) {
                if (Engine::Transform* label = object.transform().Find(labelName)) {
                    component.levelValue = label->gameObject().GetComponent<Engine::TextLabel>();
                }
            }
            pressable = &component;
        } else if (kind == "EventButton") {
            auto& component = object.AddComponent<EventButton>();
            component.busName = Value(element, "event");
            pressable = &component;
        } else if (kind == "CloseViewButton") {
            auto& component = object.AddComponent<CloseViewButton>();
            // This is the element's own view if it has one, otherwise the nearest one above it,
            // and null outside any view.
            component.view = view;
            pressable = &component;
        } else if (kind == "ShowViewButton") {
            auto& component = object.AddComponent<ShowViewButton>();
            // Only the wanted name is noted, since the view may not exist yet. The component must
            // stay alive until the queue is connected.
            toShow_.emplace_back(&component, Value(element, "view"));
            pressable = &component;
        }
        // The hitbox is the button on the same object, so a pressable behaviour needs an element
        // of the Button kind to get one.
        if (pressable != nullptr) {
            pressable->hitbox = button;
        }
    }

    // Works in two steps: the last argument is a key in the element's values, and the value stored
    // there is the name of the object to look for. The result is null when no object has that
    // name, and also when the object has no such component.
    template <class Part>
    static Part* Below(GameObject& object, const UiElementData& element, const char* value) {
        Engine::Transform* found = FindBelow(object.transform(), Value(element, value));
        return found != nullptr ? found->gameObject().GetComponent<Part>() : nullptr;
    }

    // Searches depth first and leaves out the starting object. A child's whole subtree comes
    // before its next sibling: with children A and B, where A holds another B, the inner B is
    // returned. Names looked up this way should therefore be unique below the element.
    static Engine::Transform* FindBelow(Engine::Transform& at, const std::string& name) {
        for (std::size_t index = 0; index < at.childCount(); ++index) {
            Engine::Transform& child = at.GetChild(index);
            if (child.name() == name) {
                return &child;
            }
            if (Engine::Transform* deeper = FindBelow(child, name)) {
                return deeper;
            }
        }
        return nullptr;
    }

    // The counterpart of FindBelow for authored data, with the same depth-first order, used where
    // an element has to be made again rather than found.
    static const UiElementData* DataBelow(const UiElementData& element, const std::string& name) {
        for (const UiElementData& child : element.children) {
            if (child.name == name) {
                return &child;
            }
            if (const UiElementData* deeper = DataBelow(child, name)) {
                return deeper;
            }
        }
        return nullptr;
    }

    // Fills in the carousel from objects that already exist below it, and gives it a factory for
    // further panels.
    void AddHowToPlay(const UiElementData& element, GameObject& object) {
        auto& carousel = object.AddComponent<HowToPlayUiManager>();
        carousel.slides = element.slides;
        carousel.anchorToMove = Below<Engine::RectTransform>(object, element, "anchorToMove");
        carousel.slideDimensionReferenceObject =
            Below<Engine::RectTransform>(object, element, "slideDimensionReferenceObject");
        carousel.centeredPosition = Below<Engine::RectTransform>(object, element, "centeredPosition");
        carousel.upHitbox = Below<Engine::Button>(object, element, "upHitbox");
        carousel.downHitbox = Below<Engine::Button>(object, element, "downHitbox");
        // The arrow's picture and its button share one object, because a button element also gets
        // an image, so the same key serves for both.
        carousel.upButtonImage = Below<Engine::UiImage>(object, element, "upHitbox");
        carousel.downButtonImage = Below<Engine::UiImage>(object, element, "downHitbox");
        carousel.pageLabel = Below<Engine::TextLabel>(object, element, "pageLabel");
        // The speed must be authored: a missing entry throws here.
        carousel.slideSpeed = element.numbers.at("slideSpeed");
        // The second and third panels are made like the first, from its authored data, which lives
        // as long as the content.
        const UiElementData* slide = DataBelow(element, Value(element, "slideDimensionReferenceObject"));
        // The factory keeps this pointer and not the builder, because it can be called after the
        // builder is gone. The language settings must outlive the carousel.
        LanguageSettings* texts = &texts_;
        // The slide must have been found in the authored data, since the factory uses it without a
        // check.
        carousel.groupPrefab = [slide, texts](Engine::Transform& parent) -> GameObject& {
            // A builder of its own keeps the panel's views out of the scene's tables. As no
            // enclosing view is passed, behaviours in the panel get only views that are inside it.
            Builder builder(*texts);
            return builder.Make(*slide, parent, nullptr);
        };
    }

    LanguageSettings& texts_;
    // The document's views, for its navigation, and those of every document of the scene so far.
    std::unordered_map<std::string, Engine::View*> views_;
    // Never emptied between documents, unlike the table above, so that a button can show a view
    // from another document.
    std::unordered_map<std::string, Engine::View*> sceneViews_;
    // Show buttons still waiting for their view, each with the name it asks for.
    std::vector<std::pair<ShowViewButton*, std::string>> toShow_;
};

// Raises the first letter by its distance from 'a', so "gameplay" becomes "Gameplay UI": 'g' is 6
// after 'a', and 6 after 'A' is 'G'. The name must start with a lower-case ASCII letter, as any
// other character would be shifted to a wrong one. An empty name gives just " UI".
std::string RootName(std::string_view scene) {
    std::string name(scene);
    if (!name.empty()) {
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    }
    return name.append(" UI");
}

}  // namespace

// Both objects it returns are made even when no document matches the scene; the root is then
// empty.
UiSceneBuilder::UiScene UiSceneBuilder::Build(const GameContent& content, std::string_view scene) {
    // The navigator gets an object of its own, outside the UI root.
    auto& navigator = GameObject::Create("View Navigator").AddComponent<ViewNavigator>();
    GameObject& uiRoot = GameObject::Create(RootName(scene));
    Builder builder(content.languageSettings());
    for (const UiDocument* document : content.database().All<UiDocument>()) {
        if (document->scene != scene) {
            continue;
        }
        GameObject& root = GameObject::Create(document->canvasName, &uiRoot.transform());
        auto& canvas = root.AddComponent<Engine::Canvas>();
        canvas.sortOrder = document->sortOrder;
        canvas.fitSafeArea = document->fitSafeArea;
        // Starts each document with an empty table, so its navigation cannot pick up a view of the
        // same name from an earlier document.
        builder.views().clear();
        for (const UiElementData& element : document->elements) {
            builder.Make(element, root.transform(), nullptr);
        }
        for (const UiNavigationEntry& entry : document->navigation) {
            // Needs all the document's elements made first. An entry may only name a view of its
            // own document; any other name throws.
            Engine::View& view = *builder.views().at(entry.view);
            for (const std::string& name : entry.showOn) {
                navigator.ShowOn(name, view);
            }
            for (const std::string& name : entry.hideOn) {
                navigator.HideOn(name, view);
            }
        }
    }
    // Has to wait for the end of the loop, when every view of the scene is known.
    builder.ConnectShowButtons();
    return {navigator, uiRoot};
}
