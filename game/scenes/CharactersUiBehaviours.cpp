/*
 * Turns the behaviour names and values of a UI document's elements into components for the
 * character screen. Attach picks the branch by the element's behaviour name, adds the component
 * and links it to parts found by name below the element, or to the button and view passed in.
 * Pages collect the tiles on their children, and the view collects the pages, so child elements
 * must be attached before their parents: tiles, then pages, then the view. An absent text value
 * reads as empty and an absent number as 0.
 */
#include "game/scenes/CharactersUiBehaviours.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/PageScrollView.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/View.hpp"
#include "game/model/EnumNames.hpp"
#include "game/screens/AdLockedButtonManager.hpp"
#include "game/screens/BuyCharacterWithCoinManager.hpp"
#include "game/screens/CharacterSelectionElement.hpp"
#include "game/screens/CharacterSelectionManager.hpp"
#include "game/screens/CharacterTriggerBuyDenyManager.hpp"
#include "game/screens/CharactersButtonManager.hpp"
#include "game/screens/CharactersViewManager.hpp"
#include "game/screens/CheckCharactersOutManager.hpp"
#include "game/screens/TutorialCharactersHandManager.hpp"
#include "game/screens/UiDocument.hpp"

namespace {

using Engine::GameObject;

std::string Value(const UiElementData& element, const char* name) {
    const auto found = element.values.find(name);
    return found != element.values.end() ? found->second : std::string();
}

float Number(const UiElementData& element, const char* name) {
    const auto found = element.numbers.find(name);
    return found != element.numbers.end() ? found->second : 0.0f;
}

// Searches depth-first: a child is tested, then everything below it, before its next sibling, so
// the first match in that order wins when a name occurs twice. The starting element itself is not
// tested.
Engine::Transform* FindBelow(Engine::Transform& at, const std::string& name) {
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

// The part on the element named by the value `key`, below `object`; nullptr when there is none (the
// content reader has checked the names).
template <class Part>
Part* Below(GameObject& object, const UiElementData& element, const char* key) {
    Engine::Transform* found = FindBelow(object.transform(), Value(element, key));
    return found != nullptr ? found->gameObject().GetComponent<Part>() : nullptr;
}

// Maps a member name from the content to its enumerator by exact, case-sensitive comparison; an
// unknown name gives the fallback.
template <class Enum, std::size_t N>
Enum Member(const std::pair<Enum, std::string_view> (&names)[N], const std::string& name, Enum fallback) {
    for (const auto& [member, text] : names) {
        if (text == name) {
            return member;
        }
    }
    return fallback;
}

// Reuses a group the element already has, so that a second one is not added beside it.
Engine::CanvasGroup& GroupOf(GameObject& object) {
    Engine::CanvasGroup* group = object.GetComponent<Engine::CanvasGroup>();
    return group != nullptr ? *group : object.AddComponent<Engine::CanvasGroup>();
}

void AttachTile(const UiElementData& element, GameObject& object, Engine::Button* button) {
    auto& tile = object.AddComponent<CharacterSelectionElement>();
    tile.ownCanvasGroup = &GroupOf(object);
    tile.hitbox = button;
    tile.backgroundImage = object.GetComponent<Engine::UiImage>();
    tile.mainImage = Below<Engine::UiImage>(object, element, "mainImage");
    tile.lockBackgroundImage = Below<Engine::UiImage>(object, element, "lockBackgroundImage");
    tile.lockImage = Below<Engine::UiImage>(object, element, "lockImage");
    tile.notificationImage = Below<Engine::UiImage>(object, element, "notificationImage");
    if (button != nullptr) {
        // The tile on display cannot be pressed again, and must not look faded for it.
        button->disabled = button->normal;
    }
}

void AttachPage(const UiElementData& element, GameObject& object) {
    auto& page = object.AddComponent<CharacterSelectionManager>();
    page.interactionBlockerImage = Below<Engine::UiImage>(object, element, "interactionBlockerImage");
    // Only direct children that already carry a tile component are collected, in child order;
    // others are passed over.
    for (std::size_t index = 0; index < object.transform().childCount(); ++index) {
        if (auto* tile =
                object.transform().GetChild(index).gameObject().GetComponent<CharacterSelectionElement>()) {
            page.characterSelectionElementCollection.push_back(tile);
        }
    }
}

// The viewport gets the page-snapping scroll view; its one child holds the pages, authored one
// over the other and laid side by side here, a viewport's width apart.
void AttachView(const UiElementData& element, GameObject& object, Engine::View* view) {
    auto& manager = object.AddComponent<CharactersViewManager>();
    manager.view = view;
    // The content stores numbers as floats; the cast drops any fraction.
    manager.perGroupQuantity = static_cast<int>(Number(element, "perGroupQuantity"));
    manager.nextPageHitbox = Below<Engine::Button>(object, element, "nextPageButton");
    manager.previousPageHitbox = Below<Engine::Button>(object, element, "previousPageButton");
    Engine::Transform* viewport = FindBelow(object.transform(), Value(element, "pageScrollView"));
    // Without a viewport holding a content child there is nothing to page: the manager stays
    // attached with its buttons, but pageScrollView and the page collection are left as they were.
    if (viewport == nullptr || viewport->childCount() == 0) {
        return;
    }
    auto& pages = viewport->gameObject().AddComponent<Engine::PageScrollView>();
    Engine::RectTransform& content = Engine::RectTransform::Of(viewport->GetChild(0).gameObject());
    pages.content = &content;
    // Taken from the viewport, not from the content, and needed by the placement loop below.
    pages.pageWidth = Engine::RectTransform::Of(viewport->gameObject()).sizeDelta().x;
    for (std::size_t index = 0; index < content.transform().childCount(); ++index) {
        GameObject& pageObject = content.transform().GetChild(index).gameObject();
        auto* page = pageObject.GetComponent<CharacterSelectionManager>();
        if (page == nullptr) {
            continue;
        }
        Engine::RectTransform& rect = Engine::RectTransform::Of(pageObject);
        // Shifts by whole page widths from the authored position: with a width of 600, the child
        // at index 2 authored at x 10 moves to 1210. The index counts children that are not pages
        // too, so such a child still takes up a slot.
        rect.SetAnchoredPosition({rect.anchoredPosition().x + static_cast<float>(index) * pages.pageWidth,
                                  rect.anchoredPosition().y});
        // Read before the push, so the first page gets 0 and groupIndex matches the page's
        // position in the collection.
        page->groupIndex = static_cast<int>(manager.characterSelectionGroupCollection.size());
        manager.characterSelectionGroupCollection.push_back(page);
    }
    manager.pageScrollView = &pages;
}

// Shared by the coin and the ad panel, so both types must offer view, hitbox, value and panelType.
template <class Panel>
void AttachPanel(const UiElementData& element, GameObject& object, Engine::View* view) {
    auto& panel = object.AddComponent<Panel>();
    panel.view = view;
    panel.hitbox = Below<Engine::Button>(object, element, "hitbox");
    panel.value = Below<Engine::TextLabel>(object, element, "value");
    // The component's own initial value is the fallback, so an unrecognised name leaves the type
    // unchanged.
    panel.panelType = Member(EnumNames::AcquisitionTypes, Value(element, "panelType"), panel.panelType);
    if (Engine::Button* buy = panel.hitbox.get()) {
        // The purchase plays its own sounds: the failure, or the jingle and the click.
        buy->playsPressSound = false;
    }
}

void AttachHand(const UiElementData& element, GameObject& object, Engine::View* view) {
    auto& hand = object.AddComponent<TutorialCharactersHandManager>();
    hand.view = view;
    hand.image = object.GetComponent<Engine::UiImage>();
    // Absent numbers become 0 here and replace the component's initial values, unlike the loop and
    // ease types below, which keep theirs.
    hand.scaleMultiplier = Number(element, "scaleMultiplier");
    hand.loopDuration = Number(element, "loopDuration");
    hand.startingDelay = Number(element, "startingDelay");
    hand.loopType = Member(EnumNames::LoopTypes, Value(element, "loopType"), hand.loopType);
    hand.easeType = Engine::ParseEase(Value(element, "easeType")).value_or(hand.easeType);
}

}  // namespace

// Returns true once a component was added, and false with the object untouched when the behaviour
// name is not one handled here.
bool CharactersUiBehaviours::Attach(const UiElementData& element, GameObject& object, Engine::Button* button,
                                    Engine::View* view) {
    const std::string& kind = element.behaviour;
    if (kind == "CharactersViewManager") {
        AttachView(element, object, view);
    } else if (kind == "CharacterSelectionManager") {
        AttachPage(element, object);
    } else if (kind == "CharacterSelectionElement") {
        AttachTile(element, object, button);
    } else if (kind == "CharactersButtonManager") {
        auto& component = object.AddComponent<CharactersButtonManager>();
        component.hitbox = button;
        component.notificationImage = Below<Engine::UiImage>(object, element, "notificationImage");
        // The sprite authored on the dot is remembered as the standard one; without a dot the
        // field keeps its initial value.
        if (const Engine::UiImage* dot = component.notificationImage.get()) {
            component.standardNotificationSprite = dot->sprite;
        }
    } else if (kind == "BuyCharacterWithCoinManager") {
        AttachPanel<BuyCharacterWithCoinManager>(element, object, view);
    } else if (kind == "AdLockedButtonManager") {
        AttachPanel<AdLockedButtonManager>(element, object, view);
    } else if (kind == "CharacterTriggerBuyDenyManager") {
        object.AddComponent<CharacterTriggerBuyDenyManager>().hitBox = button;
    } else if (kind == "CheckCharactersOutManager") {
        object.AddComponent<CheckCharactersOutManager>().hitbox = button;
    } else if (kind == "TutorialCharactersHandManager") {
        AttachHand(element, object, view);
    } else {
        return false;
    }
    return true;
}
