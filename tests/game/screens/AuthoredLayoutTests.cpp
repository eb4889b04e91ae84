#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/FontAtlas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Rect.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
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

// The visible labels under a view: each one's text fits its rect and lies on the canvas, and no two
// overlap.
void CheckLabels(const Engine::Transform& view, const Engine::FontAtlas& font) {
    std::vector<TextBox> texts;
    for (const Engine::UiSystem::Element& element : Engine::UiSystem::Current().elements()) {
        auto* label = dynamic_cast<Engine::UiLabel*>(element.graphic);
        if (label == nullptr || element.alpha <= 0.0f || label->label().text().empty() ||
            !Under(label->transform(), view) || MaskedOut(element)) {
            continue;
        }
        const std::string& labelName = label->gameObject().name();
        const Engine::Rect& rect = element.rect->worldRect();
        const Engine::Vector2 size = label->PreferredSize(font);
        EXPECT_LE(size.x, rect.width + 0.5f) << labelName << " '" << label->label().text() << "' is cut";
        EXPECT_LE(size.y, rect.height + 0.5f) << labelName << " '" << label->label().text() << "' is cut";
        const Engine::Rect box{rect.x + (rect.width - size.x) * label->alignment.x,
                               rect.y + (rect.height - size.y) * label->alignment.y, size.x, size.y};
        const Engine::Vector2 canvas = Engine::CanvasScaler::canvasSize();
        EXPECT_TRUE(box.x >= -0.5f && box.y >= -0.5f && box.x + box.width <= canvas.x + 0.5f &&
                    box.y + box.height <= canvas.y + 0.5f)
            << labelName << " leaves the canvas";
        for (const TextBox& seen : texts) {
            EXPECT_FALSE(Overlap(seen.box, box)) << labelName << " overlaps " << seen.name;
        }
        texts.push_back({labelName, box});
    }
}

// Every view shown alone, in a window of that size: each visible label's text fits its rect (no
// clipping), lies on the canvas, and no two visible texts of the view overlap.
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
        CheckLabels(view.transform(), font);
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
        CheckLabels(view.transform(), font);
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
                                           ShapedWindow{"Phone_9x19_5", {1080, 2340, 60}},
                                           ShapedWindow{"Phone_9x20", {1080, 2400, 60}}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
