/*
 * Builds UI documents, which are trees of elements with behaviours, triggers and navigation, and
 * refuses those that could not work. ReadDocument reads the tree through the recursive
 * ReadElement, which hands each element's computed box down to its children, so layout is checked
 * while the tree grows. Rules that depend on other assets wait for CheckUiDocuments, which walks
 * the finished trees and tests sprites, text keys, view names and named parts. ReadElement stores
 * a pointer to each element's place in the file, and the later walk uses it to say where a problem
 * lies.
 */
#include "game/content/UiContentTypes.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/AssetReader.hpp"
#include "engine/render/Sprite.hpp"
#include "game/content/GameContent.hpp"
#include "game/model/EnumNames.hpp"
#include "game/model/GameEvent.hpp"
#include "game/model/LanguageSettings.hpp"
#include "game/screens/UiDocument.hpp"

namespace {

using Engine::AssetReader;
using Engine::Vector2;

// The box in which top-level elements are placed. The message in ReadElement spells both numbers
// out, so a change here needs one there.
constexpr float CanvasWidth = 1080.0f;
constexpr float CanvasHeight = 1920.0f;
// Layout is checked to a tenth of a unit, so an element flush with the edge passes.
constexpr float Slack = 0.1f;

// The spellings an asset may use. The array length is written out, so adding a row means raising
// it too.
constexpr std::array<std::pair<UiElementData::Kind, std::string_view>, 6> KindNames{{
    {UiElementData::Kind::Empty, "empty"},
    {UiElementData::Kind::Image, "image"},
    {UiElementData::Kind::Label, "label"},
    {UiElementData::Kind::Button, "button"},
    {UiElementData::Kind::Toggle, "toggle"},
    {UiElementData::Kind::Slider, "slider"},
}};
constexpr std::array<std::pair<UiElementData::ImageType, std::string_view>, 3> ImageTypeNames{{
    {UiElementData::ImageType::Simple, "simple"},
    {UiElementData::ImageType::Sliced, "sliced"},
    {UiElementData::ImageType::Filled, "filled"},
}};
constexpr std::array<std::pair<UiElementData::ViewKind, std::string_view>, 2> ViewKindNames{{
    {UiElementData::ViewKind::View, "view"},
    {UiElementData::ViewKind::Popup, "popup"},
}};

// The game components an element may carry, with the authored switches each one reads.
struct Behaviour {
    // Compared with the behaviour's "type" letter for letter.
    std::string_view name;
    // The lists sort the allowed settings by how ReadBehaviour reads them, flags as booleans. A
    // setting found in none of them is refused.
    std::vector<std::string_view> flags;
    // Read as strings, whatever they stand for: text keys, views, events or names of other
    // elements.
    std::vector<std::string_view> values;
    // Read as floats of 0 or more. This list and the next have defaults, so table rows may leave
    // them out.
    std::vector<std::string_view> numbers = {};
    std::vector<std::string_view> sprites = {};
};
// Built at the first call and kept for the rest of the program, so the returned reference stays
// valid. The string views point at literals, which live as long.
const std::vector<Behaviour>& Behaviours() {
    static const std::vector<Behaviour> behaviours{
        {"MenuButtonManager", {"autoIncreaseToNextLevel", "checkAndShowInterstitial"}, {}},
        {"PauseButtonManager", {}, {}},
        {"RestartButtonManager", {"withDeathIncluded"}, {}},
        {"PlayLevelButtonManager",
         {"playLastLevel", "playEndless", "autoIncreaseToNextLevel", "checkAndShowInterstitial",
          "checkCharacterTriggerBuy"},
         {"levelValue", "bestTextLanguageName", "levelTextLanguageName"}},
        {"EventButton", {}, {"event"}},
        {"CloseViewButton", {}, {}},
        {"ShowViewButton", {}, {"view"}},
        {"SwitchToggle", {}, {"switch"}},
        {"EndlessBestLabel", {}, {"bestTextLanguageName"}},
        {"VolumeSlider", {}, {"volume", "valueLabel"}},
        // Its values name elements below it; its slides are read apart.
        {"HowToPlayUiManager",
         {},
         {"anchorToMove", "slideDimensionReferenceObject", "centeredPosition", "upHitbox", "downHitbox",
          "pageLabel"},
         {"slideSpeed"}},
        // Their values name elements below them, but the panel's way of acquisition.
        {"ChallengePopupManager", {}, {"icon"}, {}, {"defaultSprite"}},
        {"ChallengeLockedManager", {}, {"description", "panelType"}},
    };
    return behaviours;
}

// Bus names are a separate vocabulary from the member names that triggers use. EventButton and the
// navigation lists are checked against this one.
bool IsBusName(std::string_view name) {
    return std::any_of(std::begin(GameEventTable), std::end(GameEventTable),
                       [name](const GameEventEntry& entry) { return entry.busName == name; });
}

// Callers pass the element's present value as the fallback, so a missing key leaves the default as
// it was.
Vector2 OptionalVector(const AssetReader& reader, std::string_view key, Vector2 fallback) {
    return reader.Has(key) ? reader.Vector2Value(key) : fallback;
}

struct Box {
    // x and y give the corner with the lowest coordinates, in canvas units and not relative to the
    // parent.
    float x, y, width, height;
};

// Where the element lands in its parent's box, as the UI layer lays it out.
Box Place(const UiElementData& element, const Box& parent) {
    // The anchors are fractions of the parent and span a rectangle inside it; when both are equal
    // it shrinks to a point.
    const Vector2 lo{parent.x + element.anchorMin.x * parent.width,
                     parent.y + element.anchorMin.y * parent.height};
    const Vector2 hi{parent.x + element.anchorMax.x * parent.width,
                     parent.y + element.anchorMax.y * parent.height};
    // The size is added to the anchored span. In a parent 1080 wide, anchors 0 and 1 with a size
    // of -80 give 1000, while two anchors at 0.5 with a size of 200 give 200.
    const float width = hi.x - lo.x + element.size.x;
    const float height = hi.y - lo.y + element.size.y;
    // The pivot sits at its fraction of the span, moved by the position. With that width of 1000,
    // a pivot of 0.5, a position of 0 and a parent at 0, pivotX is 540 and the box starts at 540 -
    // 500 = 40.
    const float pivotX = lo.x + (hi.x - lo.x) * element.pivot.x + element.position.x;
    const float pivotY = lo.y + (hi.y - lo.y) * element.pivot.y + element.position.y;
    // The element's scale takes no part, so the box is that of the unscaled element.
    return {pivotX - width * element.pivot.x, pivotY - height * element.pivot.y, width, height};
}

// [{"title": key, "text": key, "sprite": id}, ...]; the keys are checked with the others.
void ReadSlides(UiElementData& element, const AssetReader& behaviour) {
    for (const AssetReader& entry : behaviour.Array("slides")) {
        UiSlideData slide;
        slide.titleKey = entry.String("title");
        slide.textKey = entry.String("text");
        slide.sprite = entry.Reference<Engine::Sprite>("sprite", true);
        element.slides.push_back(slide);
    }
}

// Works in two steps. The loop stores the settings that are present, sorted by type, and refuses
// unknown ones; the blocks after it then enforce what a particular behaviour requires. The
// element's kind and view must already be set, as some of those blocks test them.
void ReadBehaviour(UiElementData& element, const AssetReader& reader) {
    const AssetReader behaviour = reader.Object("behaviour");
    element.behaviour = behaviour.String("type");
    const auto& known = Behaviours();
    const auto found = std::find_if(known.begin(), known.end(),
                                    [&](const Behaviour& entry) { return entry.name == element.behaviour; });
    // The code below dereferences found, so it relies on Fail not returning.
    if (found == known.end()) {
        std::string names;
        for (const Behaviour& entry : known) {
            names += (names.empty() ? "" : ", ") + std::string(entry.name);
        }
        behaviour.Fail("type", "'" + element.behaviour + "' is not one of " + names);
    }
    // Goes over the keys written in the asset and not those the table allows, so a misspelt
    // setting fails instead of being ignored.
    for (const auto& [key, value] : behaviour.node().items()) {
        if (key == "type") {
            continue;
        }
        const bool isFlag = std::find(found->flags.begin(), found->flags.end(), key) != found->flags.end();
        const bool isValue =
            std::find(found->values.begin(), found->values.end(), key) != found->values.end();
        const bool isNumber =
            std::find(found->numbers.begin(), found->numbers.end(), key) != found->numbers.end();
        const bool isSprite =
            std::find(found->sprites.begin(), found->sprites.end(), key) != found->sprites.end();
        // No row of the table puts one name in two lists, so the order of these branches does not
        // affect the result.
        if (isSprite) {
            element.sprites[key] = behaviour.Reference<Engine::Sprite>(key);
        } else if (isFlag) {
            element.flags[key] = behaviour.Bool(key);
        } else if (isValue) {
            element.values[key] = behaviour.String(key);
        } else if (isNumber) {
            element.numbers[key] = behaviour.NonNegativeFloat(key);
        } else if (key == "slides" && element.behaviour == "HowToPlayUiManager") {
            // Slides are a list of objects and fit none of the four lists, so the behaviour that
            // may have them is named outright.
            ReadSlides(element, behaviour);
        } else {
            behaviour.Fail(key, "a " + element.behaviour + " has no setting '" + key + "'");
        }
    }
    // The loop stores the view only if the key is there. This read makes it required, and
    // CheckElements depends on that when it calls values.at("view").
    if (element.behaviour == "ShowViewButton") {
        element.values["view"] = behaviour.String("view");
    }
    // The loop has stored the event if present; reading it again also catches a missing key.
    if (element.behaviour == "EventButton") {
        const std::string event = behaviour.String("event");
        if (!IsBusName(event)) {
            behaviour.Fail("event", "'" + event + "' is not the name of a game event");
        }
    }
    if (element.behaviour == "VolumeSlider") {
        if (element.kind != UiElementData::Kind::Slider) {
            behaviour.Fail("type", "a VolumeSlider goes on a slider");
        }
        const std::string name = behaviour.String("volume");
        if (name != "music" && name != "sound") {
            behaviour.Fail("volume", "'" + name + "' is not one of music, sound");
        }
    }
    // The results of these reads are dropped: they are made for the failure a missing key raises.
    // All of this behaviour's values are required, while slideSpeed may be left out.
    if (element.behaviour == "HowToPlayUiManager") {
        for (std::string_view key : found->values) {
            behaviour.String(key);
        }
        if (element.slides.empty()) {
            behaviour.Fail("slides", "a carousel needs at least one slide");
        }
    }
    if (element.behaviour == "ChallengePopupManager" || element.behaviour == "ChallengeLockedManager") {
        const bool popup = element.behaviour == "ChallengePopupManager";
        // The popup manager needs a popup and the locked manager a plain view, so an element
        // without a "view" object fails here too.
        if (element.view != (popup ? UiElementData::ViewKind::Popup : UiElementData::ViewKind::View)) {
            behaviour.Fail(
                "type", std::string("a ") + element.behaviour + " goes on a " + (popup ? "popup" : "view"));
        }
        // Read again only to require them, as for the carousel above; the loop has already stored
        // those present.
        for (std::string_view key : found->values) {
            behaviour.String(key);
        }
        for (std::string_view key : found->sprites) {
            behaviour.Reference<Engine::Sprite>(key);
        }
    }
    if (element.behaviour == "ChallengeLockedManager") {
        const std::string name = behaviour.String("panelType");
        if (!EnumNames::FromName(name, EnumNames::AcquisitionTypes)) {
            behaviour.Fail("panelType",
                           "'" + name + "' is not one of Free, ByCoin, ByChallenge, ByAdVideoSeen");
        }
    }
    if (element.behaviour == "SwitchToggle") {
        // The message below repeats this list, so the two have to be changed together.
        static constexpr std::array<std::string_view, 4> switches{"music", "sound", "vibration",
                                                                  "reducedMotion"};
        const std::string name = behaviour.String("switch");
        if (std::find(switches.begin(), switches.end(), name) == switches.end()) {
            behaviour.Fail("switch", "'" + name + "' is not one of music, sound, vibration, reducedMotion");
        }
    }
}

// A button's "triggers": [{"event": "OptionsViewOpened"}, {"event": "MatchPaused", "delay": 0.5}],
// events named by their members; a delay makes the entry wait that many seconds first.
void ReadTriggers(UiElementData& element, const AssetReader& reader) {
    if (element.kind != UiElementData::Kind::Button) {
        reader.Fail("triggers", "only a button raises game events when pressed");
    }
    for (const AssetReader& entry : reader.Array("triggers")) {
        GameEventTriggerData trigger;
        const std::string event = entry.String("event");
        // Each entry pairs an enum value with its name: the search matches the name, and the value
        // is what the trigger stores.
        const auto found = std::find_if(EnumNames::GameEvents.begin(), EnumNames::GameEvents.end(),
                                        [&](const auto& named) { return named.second == event; });
        if (found == EnumNames::GameEvents.end()) {
            entry.Fail("event", "'" + event + "' is not a member of the game events");
        }
        trigger.gameEvent = found->first;
        // The presence of the key decides, so a delay of 0 still sets inDelay.
        if (entry.Has("delay")) {
            trigger.inDelay = true;
            trigger.delay = entry.NonNegativeFloat("delay");
        }
        // Unknown keys are refused, so a misspelt "delay" cannot pass as a trigger that fires at
        // once.
        for (const auto& [key, value] : entry.node().items()) {
            if (key != "event" && key != "delay") {
                entry.Fail(key, "a trigger has only an event and a delay, not '" + key + "'");
            }
        }
        element.triggers.push_back(trigger);
    }
}

// Reads one element, places it in the parent's box and then reads its children against its own
// box. The order of the blocks matters: the kind comes before the keys that depend on it, kind and
// view before the behaviour, and the children before the tests that look them up by name.
UiElementData ReadElement(const AssetReader& reader, const Box& parent) {
    UiElementData element;
    element.name = reader.String("name");
    // An empty key gives the path of the element itself. It is stored because CheckElements has no
    // reader to ask.
    element.pointer = reader.PointerTo({});
    element.kind = reader.Enum("kind", KindNames);
    // A single anchor puts both corners on one point; anchorMin and anchorMax are then not read.
    if (reader.Has("anchor")) {
        element.anchorMin = element.anchorMax = reader.Vector2Value("anchor");
    } else {
        element.anchorMin = OptionalVector(reader, "anchorMin", element.anchorMin);
        element.anchorMax = OptionalVector(reader, "anchorMax", element.anchorMax);
    }
    element.pivot = OptionalVector(reader, "pivot", element.pivot);
    element.position = OptionalVector(reader, "position", element.position);
    element.size = OptionalVector(reader, "size", element.size);
    element.scale = OptionalVector(reader, "scale", element.scale);
    // Empty elements and labels are left out, so sprite, image and raycastTarget are not read for
    // them.
    const bool graphic =
        element.kind == UiElementData::Kind::Image || element.kind == UiElementData::Kind::Button ||
        element.kind == UiElementData::Kind::Toggle || element.kind == UiElementData::Kind::Slider;
    if (graphic) {
        if (reader.Has("sprite")) {
            element.sprite = reader.Reference<Engine::Sprite>("sprite", true);
        }
        if (reader.Has("image")) {
            element.imageType = reader.Enum("image", ImageTypeNames);
        }
        if (reader.Has("raycastTarget")) {
            element.raycastTarget = reader.Bool("raycastTarget");
        }
    }
    if (reader.Has("color")) {
        element.color = reader.ColorValue("color");
    }
    if (element.kind == UiElementData::Kind::Toggle) {
        // Both graphics are optional. An empty name stands for none and skips the child test
        // further down.
        element.onGraphic = reader.Has("onGraphic") ? reader.String("onGraphic") : "";
        element.offGraphic = reader.Has("offGraphic") ? reader.String("offGraphic") : "";
    }
    if (element.kind == UiElementData::Kind::Slider) {
        // Unlike the toggle's graphics, a slider's fill, handle, range and step are read without
        // asking whether they are there.
        element.fill = reader.String("fill");
        element.handle = reader.String("handle");
        const AssetReader range = reader.Object("range");
        element.minValue = range.Float("min");
        element.maxValue = range.Float("max");
        // Equal ends are refused as well, so a range always has some length.
        if (element.maxValue <= element.minValue) {
            reader.Fail("range", "the highest value is not above the lowest");
        }
        element.stepSize = reader.PositiveFloat("step");
        // Has comes first so that a missing key means false and is never read.
        element.wholeNumbers = reader.Has("wholeNumbers") && reader.Bool("wholeNumbers");
    }
    if (element.kind == UiElementData::Kind::Label) {
        // Equal answers mean that both keys are there or neither is, so one comparison refuses
        // both cases.
        if (reader.Has("textKey") == reader.Has("text")) {
            reader.Fail({}, "a label has either a textKey or a literal text");
        }
        element.textKey = reader.Has("textKey") ? reader.String("textKey") : "";
        element.text = reader.Has("text") ? reader.String("text") : "";
        element.fontSize = reader.PositiveFloat("fontSize");
        element.alignment = OptionalVector(reader, "alignment", element.alignment);
        // A label's raycastTarget key is not read, so this value stands whatever the asset says.
        element.raycastTarget = false;
    }
    element.mask = reader.Has("mask") && reader.Bool("mask");
    if (reader.Has("group")) {
        const AssetReader group = reader.Object("group");
        element.canvasGroup = true;
        // Keys left out of the group give a fully opaque element that reacts to input and blocks
        // raycasts.
        element.alpha = group.Has("alpha") ? group.Float("alpha") : 1.0f;
        element.interactable = group.Has("interactable") ? group.Bool("interactable") : true;
        element.blocksRaycasts = group.Has("blocksRaycasts") ? group.Bool("blocksRaycasts") : true;
    }
    if (reader.Has("view")) {
        const AssetReader view = reader.Object("view");
        element.view = view.Enum("kind", ViewKindNames);
        // A view gets a canvas group even without a "group" object; when there is one, the values
        // read from it above are kept.
        element.canvasGroup = true;
        element.fade = view.Has("fade") ? view.Bool("fade") : true;
        element.scaleIn = view.Has("scale") ? view.Bool("scale") : false;
        // Durations that are left out keep the element's defaults, while a missing autoHideAfter
        // becomes 0.
        element.showDuration = view.Has("show") ? view.NonNegativeFloat("show") : element.showDuration;
        element.hideDuration = view.Has("hide") ? view.NonNegativeFloat("hide") : element.hideDuration;
        element.autoHideAfter = view.Has("autoHideAfter") ? view.NonNegativeFloat("autoHideAfter") : 0.0f;
    }
    if (reader.Has("behaviour")) {
        ReadBehaviour(element, reader);
    }
    if (reader.Has("triggers")) {
        ReadTriggers(element, reader);
    }
    const Box box = Place(element, parent);
    // Stretched anchors can cause this: a span of 100 with a size of -120 gives a width of -20.
    if (box.width < 0.0f || box.height < 0.0f) {
        reader.Fail("size", "the element '" + element.name + "' has a negative size");
    }
    // The limit is the canvas and not the parent, so a child may stick out of its parent. A right
    // edge at 1080.05 passes and one at 1080.2 fails.
    if (box.x < -Slack || box.y < -Slack || box.x + box.width > CanvasWidth + Slack ||
        box.y + box.height > CanvasHeight + Slack) {
        reader.Fail({}, "the element '" + element.name + "' lies outside the 1080 x 1920 canvas");
    }
    if (reader.Has("children")) {
        // Names must differ only among siblings; the same name may appear again elsewhere in the
        // tree.
        std::set<std::string> names;
        const std::vector<AssetReader> children = reader.Array("children");
        for (const AssetReader& child : children) {
            // Passing the box just computed makes the child's anchors fractions of this element.
            // The name is known only once the child is read, so the duplicate test comes after the
            // push.
            element.children.push_back(ReadElement(child, box));
            if (!names.insert(element.children.back().name).second) {
                child.Fail("name", "'" + element.children.back().name + "' is already the name of a sibling");
            }
        }
    }
    // Looks at direct children only, unlike HasNamed and NamedBelow, which search the whole
    // subtree.
    const auto hasChild = [&element](const std::string& child) {
        return std::any_of(element.children.begin(), element.children.end(),
                           [&](const UiElementData& made) { return made.name == child; });
    };
    for (const char* key : {"onGraphic", "offGraphic"}) {
        // The second letter tells the keys apart: 'n' in onGraphic, 'f' in offGraphic.
        const std::string& child = key[1] == 'n' ? element.onGraphic : element.offGraphic;
        if (!child.empty() && !hasChild(child)) {
            reader.Fail(key, "the toggle has no child '" + child + "'");
        }
    }
    for (const auto& [key, child] :
         {std::pair{"fill", &element.fill}, std::pair{"handle", &element.handle}}) {
        // The kind is tested first because fill and handle are not read for other elements, which
        // would otherwise fail for lacking such children.
        if (element.kind == UiElementData::Kind::Slider && !hasChild(*child)) {
            reader.Fail(key, "the slider has no child '" + *child + "'");
        }
    }
    // The label is optional, but once named it must be a direct child.
    if (const auto label = element.values.find("valueLabel");
        label != element.values.end() && !hasChild(label->second)) {
        reader.Fail("behaviour", "the slider has no child '" + label->second + "' to show its value");
    }
    return element;
}

// Searches the whole tree. A plain element of that name does not count, and the search goes on
// past it and into its children.
bool HasView(const std::vector<UiElementData>& elements, const std::string& name) {
    return std::any_of(elements.begin(), elements.end(), [&](const UiElementData& element) {
        return (element.name == name && element.view != UiElementData::ViewKind::None) ||
               HasView(element.children, name);
    });
}

// The elements must be read before the navigation, as each navigation entry is checked against the
// finished tree.
void ReadDocument(UiDocument& document, const AssetReader& reader) {
    document.canvasName = reader.String("canvas");
    // Without the key the document keeps its default scene, which CheckUiDocuments compares like
    // any other.
    if (reader.Has("scene")) {
        document.scene = reader.String("scene");
        if (document.scene != "gameplay" && document.scene != "boot") {
            reader.Fail("scene", "'" + document.scene + "' is not one of gameplay, boot");
        }
    }
    document.sortOrder = reader.Int("sortOrder");
    document.fitSafeArea = reader.Has("fitSafeArea") ? reader.Bool("fitSafeArea") : true;
    const Box canvas{0.0f, 0.0f, CanvasWidth, CanvasHeight};
    std::set<std::string> names;
    for (const AssetReader& child : reader.Array("elements")) {
        // Top-level elements get the whole canvas as their parent's box.
        document.elements.push_back(ReadElement(child, canvas));
        if (!names.insert(document.elements.back().name).second) {
            child.Fail("name", "'" + document.elements.back().name + "' is already the name of a sibling");
        }
    }
    if (!reader.Has("navigation")) {
        return;
    }
    for (const AssetReader& entryReader : reader.Array("navigation")) {
        UiNavigationEntry entry;
        entry.view = entryReader.String("view");
        entry.pointer = entryReader.PointerTo({});
        // Only this document's own tree is searched, whereas a ShowViewButton may name a view in
        // any document of its scene.
        if (!HasView(document.elements, entry.view)) {
            entryReader.Fail("view", "this document has no view or popup '" + entry.view + "'");
        }
        // The pairs hold pointers to the entry's two lists, so one loop fills both. Either key may
        // be missing, which leaves its list empty.
        for (auto [key, list] : {std::pair{"showOn", &entry.showOn}, std::pair{"hideOn", &entry.hideOn}}) {
            if (!entryReader.Has(key)) {
                continue;
            }
            for (const AssetReader& nameReader : entryReader.Array(key)) {
                const std::string name = nameReader.AsString();
                if (!IsBusName(name)) {
                    nameReader.Fail({}, "'" + name + "' is not the name of a game event");
                }
                list->push_back(name);
            }
        }
        // Moving has to wait until here, because the pointers in the loop above refer to this
        // entry.
        document.navigation.push_back(std::move(entry));
    }
}

// Callers pass an element's children, so the element itself is not a match for its own settings.
bool HasNamed(const std::vector<UiElementData>& elements, const std::string& name) {
    return std::any_of(elements.begin(), elements.end(), [&](const UiElementData& element) {
        return element.name == name || HasNamed(element.children, name);
    });
}

// Tests an element before its children and its children before its next sibling, so the first
// match in that order wins when a name occurs twice. The result points into the tree and stays
// valid only while the tree is unchanged.
const UiElementData* NamedBelow(const std::vector<UiElementData>& elements, const std::string& name) {
    for (const UiElementData& element : elements) {
        if (element.name == name) {
            return &element;
        }
        if (const UiElementData* deeper = NamedBelow(element.children, name)) {
            return deeper;
        }
    }
    return nullptr;
}

// The documents a document's buttons may show views of: those of its own scene.
struct Scene {
    // The scene does not own these; they come from the list the database returned.
    std::vector<const UiDocument*> documents;

    bool HasView(const std::string& name) const {
        // The leading :: picks the free function; the bare name would find this member instead.
        return std::any_of(documents.begin(), documents.end(),
                           [&](const UiDocument* document) { return ::HasView(document->elements, name); });
    }
};

// A null sprite passes, so an element or a slide without a picture is accepted.
void CheckSprite(const UiDocument& document, const Engine::Sprite* sprite, const std::string& pointer) {
    // Checked once every sprite is read: a document may be read before the atlas's list.
    if (sprite != nullptr && !sprite->hasPiece) {
        throw Engine::ContentError(document.sourceFile(), pointer,
                                   "'" + sprite->id() + "' is not a piece of an atlas (it has no rect)");
    }
}

// Walks the tree from each element down to its children and throws at the first problem, so one
// call reports at most one.
void CheckElements(const UiDocument& document, const Scene& scene, const std::vector<UiElementData>& elements,
                   LanguageSettings& texts) {
    for (const UiElementData& element : elements) {
        // Pairs of a path below the element and a text key. Collecting them first lets a single
        // loop at the end test labels, behaviours and slides alike.
        std::vector<std::pair<std::string, std::string>> keys;
        if (!element.textKey.empty()) {
            keys.emplace_back("/textKey", element.textKey);
        }
        // Looked up by setting name, whichever behaviour stored them; an element without them adds
        // nothing.
        for (const char* value : {"bestTextLanguageName", "levelTextLanguageName"}) {
            if (const auto found = element.values.find(value); found != element.values.end()) {
                keys.emplace_back(std::string("/behaviour/") + value, found->second);
            }
        }
        CheckSprite(document, element.sprite, element.pointer + "/sprite");
        for (std::size_t index = 0; index < element.slides.size(); ++index) {
            const std::string at = "/behaviour/slides/" + std::to_string(index);
            keys.emplace_back(at + "/title", element.slides[index].titleKey);
            keys.emplace_back(at + "/text", element.slides[index].textKey);
            CheckSprite(document, element.slides[index].sprite, element.pointer + at + "/sprite");
        }
        if (element.behaviour == "ShowViewButton") {
            // at() cannot miss here, as ReadBehaviour requires the view of a ShowViewButton.
            const std::string& view = element.values.at("view");
            // This needs all documents of the scene, so it could not be tested while a single one
            // was being read.
            if (!scene.HasView(view)) {
                throw Engine::ContentError(document.sourceFile(), element.pointer + "/behaviour/view",
                                           "no document of this scene has a view or popup '" + view + "'");
            }
        }
        for (const auto& [key, sprite] : element.sprites) {
            CheckSprite(document, sprite, element.pointer + "/behaviour/" + key);
        }
        // In the behaviour table only the two challenge managers have these settings, one each.
        // The part may lie at any depth, but its kind must fit: an icon that names a label fails.
        for (const auto& [key, kind] : {std::pair{"icon", UiElementData::Kind::Image},
                                        std::pair{"description", UiElementData::Kind::Label}}) {
            if (const auto found = element.values.find(key); found != element.values.end()) {
                const UiElementData* part = NamedBelow(element.children, found->second);
                // NamedBelow gives only the first match, so an earlier element of the same name
                // but another kind fails even if a fitting one follows.
                if (part == nullptr || part->kind != kind) {
                    throw Engine::ContentError(
                        document.sourceFile(), element.pointer + "/behaviour/" + key,
                        "the element has no " +
                            std::string(kind == UiElementData::Kind::Image ? "image" : "label") + " '" +
                            found->second + "' below it");
                }
            }
        }
        if (element.behaviour == "HowToPlayUiManager") {
            // All values of this behaviour name elements, so the whole map can be walked. A new
            // value with another meaning would need an exception here.
            for (const auto& [key, name] : element.values) {
                if (!HasNamed(element.children, name)) {
                    throw Engine::ContentError(document.sourceFile(), element.pointer + "/behaviour/" + key,
                                               "the element has no '" + name + "' below it");
                }
            }
        }
        // A missing title of the second slide is reported at the element's pointer followed by
        // /behaviour/slides/1/title.
        for (const auto& [field, key] : keys) {
            for (const Engine::SystemLanguage language : LanguageSettings::Languages) {
                if (!texts.textDatabase.ContainsKey(key, language)) {
                    throw Engine::ContentError(document.sourceFile(), element.pointer + field,
                                               "the text table has no " +
                                                   std::string(Engine::ToString(language)) +
                                                   " text for the key '" + key + "'");
                }
            }
        }
        CheckElements(document, scene, element.children, texts);
    }
}

}  // namespace

void RegisterUiContentTypes(Engine::AssetDatabase& database) {
    database.RegisterType<UiDocument>("UiDocument", ReadDocument);
}

// Must run once all assets are read, since it looks into sprites, the text table and other
// documents.
void CheckUiDocuments(const GameContent& content) {
    const std::vector<UiDocument*> documents = content.database().All<UiDocument>();
    for (const UiDocument* document : documents) {
        Scene scene;
        // The document matches its own scene and is therefore in the list, so its buttons may show
        // its own views.
        std::copy_if(documents.begin(), documents.end(), std::back_inserter(scene.documents),
                     [&](const UiDocument* other) { return other->scene == document->scene; });
        CheckElements(*document, scene, document->elements, content.languageSettings());
    }
}
