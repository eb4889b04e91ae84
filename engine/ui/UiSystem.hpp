#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Signal.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/ui/Rect.hpp"
#include "engine/ui/UiDrawList.hpp"

namespace Engine {

class Canvas;
class FontAtlas;
class Graphic;
class RectTransform;
class Selectable;
class View;

// The UI of one Runtime: its canvases, their layout, the pointer's hits and presses, and the list of
// quads to draw. Windowed and headless runs go through exactly this code, so a script or a test presses
// what a player would.
//
// Each frame, in the update segment (before components update), the UI is laid out (Refresh), the
// pointer's press and release of the frame reach the controls (Selectable), and the controls take the
// look of their state. Drawing lays out again and fills a UiDrawList (Build): the GL pass uploads and
// draws it, a headless run only counts it. Input::IsPointerOverUI() asks Raycast, once per press and
// before the press is routed, so a press on any element that blocks raycasts (a button, a panel's
// background) never also reaches the game behind, even when its click hides that element at once.
//
// Ours: the layout model, hit testing and batching are small and tied to our renderer and input; no
// packaged library fits.
class UiSystem : public Subsystem {
public:
    // One laid-out element, in drawing order (hits go in reverse order).
    struct Element {
        RectTransform* rect = nullptr;
        Graphic* graphic = nullptr;     // enabled graphic, if any
        Selectable* control = nullptr;  // the control at or above the element, if any
        float alpha = 1.0f;             // canvas groups' alpha
        bool interactable = true;       // canvas groups' and the control's own
        bool blocksRaycasts = true;     // canvas groups'
        bool clipped = false;           // under a RectMask: only clipMin..clipMax shows and is hit
        Vector2 clipMin, clipMax;
    };

    explicit UiSystem(Runtime& runtime);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem& Current();

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(const Canvas& canvas);

    // Lays every enabled canvas out from the current screen and values; allocates nothing once the
    // element list has grown to the UI's size.
    void Refresh();
    const std::vector<Element>& elements() const { return elements_; }

    // The topmost element at a canvas point whose graphic is a raycast target and that the canvas
    // groups let block raycasts (alpha does not matter); -1 when none. Uses the last Refresh.
    int Raycast(Vector2 canvasPoint) const;
    // Lays out, then: whether a press there would land on the UI.
    bool IsPointerOverUi(Vector2 canvasPoint);
    // The control a press at that point would go to (interactable), or nullptr.
    Selectable* ControlAt(Vector2 canvasPoint) const;

    // Forgets the press in progress, so its release clicks nothing (a drag that became a swipe).
    void CancelPress() { pressed_ = nullptr; }

    // The quads of every visible graphic, lays out first. font: the UI's font atlas (nullptr: texts
    // draw nothing, as with no font loaded). What a GL frame would draw: out.batches.size() calls.
    void Build(UiDrawList& out, const FontAtlas* font);

    // The game plays its button sound here; nothing plays without it.
    void SetPressSoundHook(std::function<void(const Selectable&)> hook) { pressSound_ = std::move(hook); }
    void PlayPressSound(const Selectable& control) const;

    // The global notifications of views and popups: a show started, a hide started.
    Signal<View&> viewShown;
    Signal<View&> viewHidden;

private:
    // What an element takes from the ones above it.
    struct Inherited {
        Vector2 origin;
        Vector2 scale{1.0f, 1.0f};
        float alpha = 1.0f;
        bool interactable = true;
        bool blocks = true;
        Selectable* control = nullptr;
        bool clipped = false;
        Vector2 clipMin, clipMax;
    };

    void Visit(RectTransform& rect, const Rect& parentLayout, Inherited above, bool isRoot);
    // The pointer's events of the frame, then the controls' looks.
    void ProcessPointer();

    Runtime& runtime_;
    Runtime::HookId updateHook_ = 0;
    std::vector<Weak<Canvas>> canvases_;
    std::vector<Canvas*> sorted_;
    std::vector<Element> elements_;
    Weak<Selectable> pressed_;
    std::function<void(const Selectable&)> pressSound_;
};

}  // namespace Engine
