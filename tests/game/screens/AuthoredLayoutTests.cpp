#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/FontAtlas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Rect.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiInput.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/View.hpp"
#include "game/content/GameContent.hpp"
#include "game/screens/UiDocument.hpp"
#include "game/tools/GameHarness.hpp"

namespace {

struct TextBox {
    std::string name;
    Engine::Rect box;
};

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    // A unit of slack: boxes that touch do not overlap.
    return a.x + 1.0f < b.x + b.width && b.x + 1.0f < a.x + a.width && a.y + 1.0f < b.y + b.height &&
           b.y + 1.0f < a.y + a.height;
}

void CollectViews(const std::vector<UiElementData>& elements, std::vector<std::string>& out) {
    for (const UiElementData& element : elements) {
        if (element.view != UiElementData::ViewKind::None) {
            out.push_back(element.name);
        }
        CollectViews(element.children, out);
    }
}

bool Under(const Engine::Transform& at, const Engine::Transform& root) {
    return &at == &root || at.IsChildOf(root);
}

// Whether a mask hides the element whole (a carousel's panels off its viewport).
bool MaskedOut(const Engine::UiSystem::Element& element) {
    const Engine::Rect& rect = element.rect->worldRect();
    return element.clipped && (rect.x >= element.clipMax.x || rect.x + rect.width <= element.clipMin.x ||
                               rect.y >= element.clipMax.y || rect.y + rect.height <= element.clipMin.y);
}

bool OnCanvas(const Engine::Rect& box) {
    const Engine::Vector2 canvas = Engine::CanvasScaler::canvasSize();
    return box.x >= -0.5f && box.y >= -0.5f && box.x + box.width <= canvas.x + 0.5f &&
           box.y + box.height <= canvas.y + 0.5f;
}

// Whether the control that took a tap meant for another lies on a panel that blocks presses over the
// whole of the other (a locked world's panel over its tiles, with its own buttons on it).
bool BlockedOnPurpose(const Engine::Selectable& covered, const Engine::Selectable& reached) {
    const Engine::Rect& under = covered.rectTransform().worldRect();
    for (const Engine::Transform* at = reached.transform().parent(); at != nullptr; at = at->parent()) {
        if (covered.transform().IsChildOf(*at)) {
            return false;
        }
        const auto* panel = at->gameObject().GetComponent<Engine::Graphic>();
        const Engine::Rect& rect = Engine::RectTransform::Of(at->gameObject()).worldRect();
        if (panel != nullptr && panel->raycastTarget && under.x >= rect.x - 0.5f &&
            under.y >= rect.y - 0.5f && under.x + under.width <= rect.x + rect.width + 0.5f &&
            under.y + under.height <= rect.y + rect.height + 0.5f) {
            return true;
        }
    }
    return false;
}

// What is wrong with the layout of a view as it shows, one line a fault: a visible label whose text
// does not fit its rect, leaves the canvas or overlaps another label's text; a visible control that
// leaves the canvas, or that a tap at its centre gives to another control.
std::vector<std::string> LayoutFaults(const Engine::Transform& view, const Engine::FontAtlas& font) {
    std::vector<std::string> faults;
    std::vector<TextBox> texts;
    Engine::UiSystem& ui = Engine::UiSystem::Current();
    for (const Engine::UiSystem::Element& element : ui.elements()) {
        if (element.alpha <= 0.0f || !Under(element.rect->transform(), view) || MaskedOut(element)) {
            continue;
        }
        const Engine::Rect& rect = element.rect->worldRect();
        if (element.control != nullptr && &element.control->gameObject() == &element.rect->gameObject()) {
            const std::string& controlName = element.control->gameObject().name();
            if (!OnCanvas(rect)) {
                faults.push_back(controlName + " leaves the canvas");
            }
            const Engine::Selectable* reached = ui.ControlAt(Engine::UiInput::PressPoint(*element.control));
            if (element.interactable && reached != nullptr && reached != element.control &&
                !BlockedOnPurpose(*element.control, *reached)) {
                faults.push_back(controlName + " is covered by " + reached->gameObject().name());
            }
        }
        auto* label = dynamic_cast<Engine::UiLabel*>(element.graphic);
        if (label == nullptr || label->label().text().empty()) {
            continue;
        }
        const std::string named = label->gameObject().name() + " '" + label->label().text() + "'";
        const Engine::Vector2 size = label->PreferredSize(font);
        if (size.x > rect.width + 0.5f || size.y > rect.height + 0.5f) {
            faults.push_back(named + " is cut");
        }
        const Engine::Rect box{rect.x + (rect.width - size.x) * label->alignment.x,
                               rect.y + (rect.height - size.y) * label->alignment.y, size.x, size.y};
        if (!OnCanvas(box)) {
            faults.push_back(named + " leaves the canvas");
        }
        for (const TextBox& seen : texts) {
            if (Overlap(seen.box, box)) {
                faults.push_back(named + " overlaps " + seen.name);
            }
        }
        texts.push_back({label->gameObject().name(), box});
    }
    return faults;
}

void CheckLayout(const Engine::Transform& view, const Engine::FontAtlas& font) {
    EXPECT_THAT(LayoutFaults(view, font), ::testing::IsEmpty());
}

// Every view shown alone, in a window of that size: each visible label's text fits its rect (no
// clipping), lies on the canvas, and no two visible texts of the view overlap; each visible control
// lies on the canvas and takes the taps at its centre.
void CheckEveryView(Engine::SystemLanguage language, Engine::Resolution window) {
    Engine::LogCapture quiet;
    SessionOptions options;
    options.language = language;
    GameHarness game{options};
    Engine::Screen::ReportResolution(window);
    ASSERT_TRUE(game.BootToGameplay());
    game.Step(2);
    const GameContent& content = game.session().content();
    const Engine::FontAtlas font(game.session().contentFolder() / content.screenFont().file);
    std::vector<std::string> views;
    for (const UiDocument* document : content.database().All<UiDocument>()) {
        CollectViews(document->elements, views);
    }
    ASSERT_FALSE(views.empty());
    for (const std::string& name : views) {
        SCOPED_TRACE(name);
        for (const std::string& other : views) {
            Engine::GameObject::Find(other)->GetComponent<Engine::View>()->InstantHide();
        }
        Engine::View& view = *Engine::GameObject::Find(name)->GetComponent<Engine::View>();
        view.Show(true);
        game.Step(2);
        Engine::UiSystem::Current().Refresh();
        CheckLayout(view.transform(), font);
    }
}

class AuthoredLayout : public ::testing::TestWithParam<Engine::SystemLanguage> {};

TEST_P(AuthoredLayout, EveryLabelOfEveryViewFitsItsRectAndOverlapsNoOther) {
    CheckEveryView(GetParam(), {Engine::Screen::DefaultWidth, Engine::Screen::DefaultHeight, 60});
}

// The slides of the "How to play" view are filled as they come: each one is checked centred.
TEST_P(AuthoredLayout, EverySlideOfHowToPlayFits) {
    Engine::LogCapture quiet;
    SessionOptions options;
    options.language = GetParam();
    GameHarness game{options};
    ASSERT_TRUE(game.BootToGameplay());
    game.Step(2);
    const GameContent& content = game.session().content();
    const Engine::FontAtlas font(game.session().contentFolder() / content.screenFont().file);
    Engine::View& view = *Engine::GameObject::Find("HowToPlayView")->GetComponent<Engine::View>();
    view.Show(true);
    game.Step(2);
    int slides = 0;
    for (;;) {
        SCOPED_TRACE(slides);
        Engine::UiSystem::Current().Refresh();
        CheckLayout(view.transform(), font);
        ++slides;
        // The last slide hides and locks the next arrow.
        if (!game.Press("HowToPlayNextButton")) {
            break;
        }
        game.Step(40);
    }
    EXPECT_EQ(slides, 4);
}

INSTANTIATE_TEST_SUITE_P(Languages, AuthoredLayout,
                         ::testing::Values(Engine::SystemLanguage::English, Engine::SystemLanguage::French),
                         [](const auto& tested) { return std::string(Engine::ToString(tested.param)); });

struct ShapedWindow {
    const char* name;
    Engine::Resolution window;
};

class AuthoredLayoutInShapes : public ::testing::TestWithParam<ShapedWindow> {};

// Each supported screen shape lays the views out on its own canvas with its own placements.
TEST_P(AuthoredLayoutInShapes, EveryLabelOfEveryViewFitsItsRectAndOverlapsNoOther) {
    CheckEveryView(Engine::SystemLanguage::French, GetParam().window);
}

INSTANTIATE_TEST_SUITE_P(Shapes, AuthoredLayoutInShapes,
                         ::testing::Values(ShapedWindow{"Tablet_3x4", {1200, 1600, 60}},
                                           ShapedWindow{"Phone_9x18", {1080, 2160, 60}},
                                           ShapedWindow{"Phone_9x18_5", {1080, 2220, 60}},
                                           ShapedWindow{"Phone_9x19_5", {1080, 2340, 60}},
                                           ShapedWindow{"Phone_9x20", {1080, 2400, 60}}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The shapes of the progression views' table: the reference, two phones and the tablet.
class ProgressionLayoutInShapes : public ::testing::TestWithParam<ShapedWindow> {};

// Where the bird wearing the displayed character is seen, in canvas units.
Engine::Vector2 BirdOnCanvas() {
    const Engine::Vector3 seen = Engine::Camera::main()->WorldToViewportPoint(
        Engine::GameObject::Find("Player")->transform().position());
    const Engine::Vector2 canvas = Engine::CanvasScaler::canvasSize();
    return {seen.x * canvas.x, seen.y * canvas.y};
}

// The characters view keeps the bird in sight: it is on the canvas, below the title, and no visible
// graphic of the view lies over it.
std::vector<std::string> BirdFaults(const Engine::Transform& view) {
    const Engine::Vector2 bird = BirdOnCanvas();
    if (!OnCanvas({bird.x, bird.y, 0.0f, 0.0f})) {
        return {"the bird is off the canvas"};
    }
    std::vector<std::string> faults;
    const Engine::Rect& title =
        Engine::RectTransform::Of(*Engine::GameObject::Find("CharactersTitle")).worldRect();
    if (bird.y > title.y) {
        faults.push_back("the bird is above the title's foot");
    }
    for (const Engine::UiSystem::Element& element : Engine::UiSystem::Current().elements()) {
        const Engine::Rect& rect = element.rect->worldRect();
        if (element.graphic != nullptr && element.alpha > 0.0f && element.graphic->color.a > 0.0f &&
            Under(element.rect->transform(), view) && !MaskedOut(element) && bird.x >= rect.x &&
            bird.x <= rect.x + rect.width && bird.y >= rect.y && bird.y <= rect.y + rect.height) {
            faults.push_back("the bird is under " + element.rect->gameObject().name());
        }
    }
    return faults;
}

struct OpenedView {
    const char* button;
    const char* view;
};

// Each progression view as the menu opens it (the camera glides to its pose for the characters),
// in each shape: its layout has no fault, and the characters view leaves the bird in sight.
TEST_P(ProgressionLayoutInShapes, EachViewOpenedFromTheMenuIsLaidOutWithoutFault) {
    for (const OpenedView opened :
         {OpenedView{"CharactersButton", "CharactersView"}, OpenedView{"LevelsButton", "LevelsView"},
          OpenedView{"OptionsButton", "OptionsView"}}) {
        SCOPED_TRACE(opened.view);
        Engine::LogCapture quiet;
        SessionOptions options;
        options.language = Engine::SystemLanguage::French;
        GameHarness game{options};
        Engine::Screen::ReportResolution(GetParam().window);
        ASSERT_TRUE(game.BootToGameplay());
        // The menu has shown.
        game.Step(30);
        const Engine::FontAtlas font(game.session().contentFolder() /
                                     game.session().content().screenFont().file);
        ASSERT_TRUE(game.Press(opened.button));
        game.Step(120);
        const Engine::Transform& view = Engine::GameObject::Find(opened.view)->transform();
        Engine::UiSystem::Current().Refresh();
        CheckLayout(view, font);
        if (std::string_view(opened.view) == "CharactersView") {
            EXPECT_THAT(BirdFaults(view), ::testing::IsEmpty());
        }
    }
}

bool Inside(const Engine::Rect& inner, const Engine::Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

// A locked world's page in each shape: its locked panel covers every tile of the page (none shows
// past its edge), and the page is laid out without fault.
TEST_P(ProgressionLayoutInShapes, TheLockedPanelOfAWorldCoversItsTiles) {
    Engine::LogCapture quiet;
    GameHarness game;
    Engine::Screen::ReportResolution(GetParam().window);
    ASSERT_TRUE(game.BootToGameplay());
    game.Step(30);
    const Engine::FontAtlas font(game.session().contentFolder() / game.session().content().screenFont().file);
    ASSERT_TRUE(game.Press("LevelsButton"));
    game.Step(60);
    ASSERT_TRUE(game.Press("NextPageButton"));
    game.Step(90);
    Engine::UiSystem::Current().Refresh();
    const Engine::Transform& page = Engine::GameObject::Find("WorldPage 1")->transform();
    const Engine::Transform* locked = page.Find("LockedPanel");
    ASSERT_NE(locked, nullptr);
    const Engine::Rect& panel = Engine::RectTransform::Of(locked->gameObject()).worldRect();
    for (int level = 0; level < 8; ++level) {
        const std::string tile = "LevelTile 1:" + std::to_string(level);
        EXPECT_TRUE(Inside(Engine::RectTransform::Of(*Engine::GameObject::Find(tile)).worldRect(), panel))
            << tile << " shows past the locked panel";
    }
    CheckLayout(Engine::GameObject::Find("LevelsView")->transform(), font);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ProgressionLayoutInShapes,
                         ::testing::Values(ShapedWindow{"Phone_9x16", {1080, 1920, 60}},
                                           ShapedWindow{"Phone_9x18_5", {1080, 2220, 60}},
                                           ShapedWindow{"Phone_9x20", {1080, 2400, 60}},
                                           ShapedWindow{"Tablet_3x4", {1200, 1600, 60}}),
                         [](const auto& tested) { return std::string(tested.param.name); });

struct BrokenPlacement {
    const char* element;
    Engine::Vector2 anchor;
    Engine::Vector2 position;
    const char* fault;         // found in a fault line together with the element's name
    bool overTheBird = false;  // position is from the bird's place on the canvas
};

// A placement gone wrong in the characters view of the 3:4 tablet (the shape whose canvas is wider
// than the reference) is caught: the check is not one that passes whatever the layout.
TEST(AuthoredLayoutCheck, FindsEachBrokenPlacementOfTheCharactersView) {
    Engine::LogCapture quiet;
    GameHarness game;
    Engine::Screen::ReportResolution({1200, 1600, 60});
    ASSERT_TRUE(game.BootToGameplay());
    game.Step(30);
    const Engine::FontAtlas font(game.session().contentFolder() / game.session().content().screenFont().file);
    ASSERT_TRUE(game.Press("CharactersButton"));
    game.Step(120);
    const Engine::Transform& view = Engine::GameObject::Find("CharactersView")->transform();
    const auto faults = [&] {
        Engine::UiSystem::Current().Refresh();
        std::vector<std::string> found = LayoutFaults(view, font);
        const std::vector<std::string> bird = BirdFaults(view);
        found.insert(found.end(), bird.begin(), bird.end());
        return found;
    };
    ASSERT_THAT(faults(), ::testing::IsEmpty());
    for (const BrokenPlacement& broken : {
             // x from the left of the reference canvas, past the tablet's right edge
             BrokenPlacement{"NextPageButton", {1, 0}, {140, 150}, "NextPageButton leaves the canvas"},
             BrokenPlacement{"NextPageButton", {0.5f, 0}, {0, 150}, "is covered by"},
             BrokenPlacement{"CharactersTitle", {0.5f, 0}, {40, 154}, "overlaps"},
             BrokenPlacement{"CharactersTitle", {0, 1}, {-100, -330}, "leaves the canvas"},
             BrokenPlacement{"CharactersCloseButton", {0, 0}, {0, 0}, "the bird is under", true},
         }) {
        SCOPED_TRACE(broken.element);
        Engine::RectTransform& rect = Engine::RectTransform::Of(*Engine::GameObject::Find(broken.element));
        const Engine::Vector2 anchorMin = rect.anchorMin();
        const Engine::Vector2 anchorMax = rect.anchorMax();
        const Engine::Vector2 position = rect.anchoredPosition();
        rect.SetAnchorMin(broken.anchor);
        rect.SetAnchorMax(broken.anchor);
        rect.SetAnchoredPosition(broken.overTheBird ? broken.position + BirdOnCanvas() : broken.position);
        EXPECT_THAT(faults(), ::testing::Contains(::testing::AllOf(::testing::HasSubstr(broken.element),
                                                                   ::testing::HasSubstr(broken.fault))));
        rect.SetAnchorMin(anchorMin);
        rect.SetAnchorMax(anchorMax);
        rect.SetAnchoredPosition(position);
    }
    EXPECT_THAT(faults(), ::testing::IsEmpty());
}

}  // namespace
