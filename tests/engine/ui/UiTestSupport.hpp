/*
 * Builds small UI trees for tests and compares rectangles with a tolerance. MakeCanvas gives the
 * root, MakeElement hangs children below it, and MakeButton combines MakeElement and AddImage with
 * a button component on the same object. The makers that return a reference return the live
 * component, so a test can go on changing it.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Rect.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiImage.hpp"

namespace UiTestSupport {

// A root canvas filling the safe area.
inline Engine::RectTransform& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
    Engine::GameObject& object = Engine::GameObject::Create(name);
    Engine::Canvas& canvas = object.AddComponent<Engine::Canvas>();
    canvas.sortOrder = sortOrder;
    return canvas.rectTransform();
}

// An element of size `size` with both anchors and the pivot at the given points.
inline Engine::RectTransform& MakeElement(const std::string& name, Engine::RectTransform& parent,
                                          Engine::Vector2 anchor, Engine::Vector2 position,
                                          Engine::Vector2 size, Engine::Vector2 pivot = {0.5f, 0.5f}) {
    Engine::GameObject& object = Engine::GameObject::Create(name, &parent.transform());
    Engine::RectTransform& rect = Engine::RectTransform::Of(object);
    // Both anchors get the same point, so the size delta is the element's own size and does not
    // depend on the parent's.
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

inline Engine::UiImage& AddImage(Engine::RectTransform& rect, Engine::Color color = Engine::Color::white()) {
    Engine::UiImage& image = rect.gameObject().AddComponent<Engine::UiImage>();
    image.color = color;
    return image;
}

// An image with a button on it, counting its clicks.
struct CountedButton {
    Engine::Button* button = nullptr;
    int clicks = 0;
};

// The click handler keeps a reference to `out`, so the CountedButton must stay at its address for
// as long as the button can be clicked; a copy would not see the clicks.
inline void MakeButton(CountedButton& out, const std::string& name, Engine::RectTransform& parent,
                       Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size) {
    Engine::RectTransform& rect = MakeElement(name, parent, anchor, position, size);
    AddImage(rect);
    out.button = &rect.gameObject().AddComponent<Engine::Button>();
    out.button->onClick.Connect([&out] { ++out.clicks; });
}

inline ::testing::AssertionResult RectNear(const Engine::Rect& actual, const Engine::Rect& expected,
                                           float tolerance = 0.01f) {
    // Bounding both differences is the same as |a - b| <= tolerance: 100.005 matches 100, 100.02
    // does not. A NaN fails both comparisons and so counts as different.
    const auto near = [tolerance](float a, float b) { return a - b <= tolerance && b - a <= tolerance; };
    if (near(actual.x, expected.x) && near(actual.y, expected.y) && near(actual.width, expected.width) &&
        near(actual.height, expected.height)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.width << " x " << actual.height
           << ") is not (" << expected.x << ", " << expected.y << ", " << expected.width << " x "
           << expected.height << ")";
}

}  // namespace UiTestSupport
