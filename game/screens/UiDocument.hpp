#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/Vector2.hpp"
#include "game/model/GameEventTriggerData.hpp"

namespace Engine {
class Sprite;
}

// One slide of an authored carousel: its title and text (keys of the text table) and its picture.
struct UiSlideData {
    std::string titleKey;
    std::string textKey;
    const Engine::Sprite* sprite = nullptr;
};

// One authored UI element of a document under content/ui/, as the content reader checked it.
struct UiElementData {
    enum class Kind { Empty, Image, Label, Button, Toggle, Slider };
    enum class ImageType { Simple, Sliced, Filled };
    enum class ViewKind { None, View, Popup };

    std::string name;
    // Where the element is in its file, for messages about it after load.
    std::string pointer;
    Kind kind = Kind::Empty;

    Engine::Vector2 anchorMin{0.5f, 0.5f};
    Engine::Vector2 anchorMax{0.5f, 0.5f};
    Engine::Vector2 pivot{0.5f, 0.5f};
    Engine::Vector2 position;
    Engine::Vector2 size;
    Engine::Vector2 scale{1.0f, 1.0f};

    // Image, button and toggle: the picture (none: a flat colour) and its tint.
    const Engine::Sprite* sprite = nullptr;
    Engine::Color color = Engine::Color::white();
    ImageType imageType = ImageType::Simple;
    bool raycastTarget = true;
    // Toggle: the child shown only while on, the one shown only while off (either may be empty).
    std::string onGraphic;
    std::string offGraphic;
    // Slider: the children showing its value (the fill stretched from its left edge, the handle),
    // its range, the step of the arrow keys and whether values are whole numbers.
    std::string fill;
    std::string handle;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float stepSize = 0.1f;
    bool wholeNumbers = false;

    // Label: a key of the text table, or a literal text (numbers the game writes over).
    std::string textKey;
    std::string text;
    float fontSize = 64.0f;
    Engine::Vector2 alignment{0.5f, 0.5f};

    // A CanvasGroup on the element (views and popups always have one).
    bool canvasGroup = false;
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // A RectMask: what lies below shows and takes presses only inside the element.
    bool mask = false;

    ViewKind view = ViewKind::None;
    bool fade = true;
    bool scaleIn = false;
    float showDuration = 0.25f;
    float hideDuration = 0.2f;
    float autoHideAfter = 0.0f;

    // A game component on the element ("PlayLevelButtonManager", ...) and its authored values.
    std::string behaviour;
    std::map<std::string, bool> flags;
    std::map<std::string, std::string> values;
    std::map<std::string, float> numbers;
    // Pictures a behaviour is given, by setting ("defaultSprite").
    std::map<std::string, const Engine::Sprite*> sprites;
    // A carousel's slides, in order.
    std::vector<UiSlideData> slides;

    // Button: game events raised in order when it is pressed, each after its delay if it has one.
    std::vector<GameEventTriggerData> triggers;

    std::vector<UiElementData> children;
};

// Which bus names show a view and which hide it.
struct UiNavigationEntry {
    std::string view;
    std::vector<std::string> showOn;
    std::vector<std::string> hideOn;
    std::string pointer;
};

// A document of content/ui/: one canvas (a root with its sort order) holding views and elements,
// and the navigation of its views. Checked at load: sprites, text keys, bus names, layout inside
// the 1080 x 1920 canvas and names unique among siblings.
class UiDocument : public Engine::Asset {
public:
    // The scene the document belongs to: "gameplay" (the default) or "boot".
    std::string scene = "gameplay";
    std::string canvasName;
    int sortOrder = 0;
    bool fitSafeArea = true;
    std::vector<UiElementData> elements;
    std::vector<UiNavigationEntry> navigation;
};
