#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Signal.hpp"
#include "engine/core/Vector2.hpp"

namespace Engine {

class RectTransform;

// Pages side by side in a content element that slides horizontally inside this element (the
// viewport), snapping to one page at a time. Page i sits at content x = -i * pageWidth (the viewport's
// width unless set); the pages are content's children.
//
//   currentPage       0-based; setting it goes to that page (GoToScreen), ignoring a value out of range
//                     or equal to the current one.
//   GoToScreen(i)     ignores i out of range; sends changeStarted (once until its changeEnded) and
//                     pageChanged(i), even when i is the current page; each frame the content moves
//                     pos = lerp(pos, target, 7.5 * delta) on real time, and within 0.2 units of the
//                     target it snaps there and sends changeEnded(page).
//   Next / Previous   nothing at the ends, unless infinite (then they wrap round).
//   Dragging          a press on the view (on it or on one of its pages) drags the content with the
//                     pointer; past dragThreshold units the press no longer counts as a click on what
//                     it started on. While dragging, page = round(offset / pageWidth), sending
//                     pageChanged as it changes; the release settles on the nearest page, or on the next
//                     one in the swipe's direction when fastSwipe is on and the swipe was quick.
class PageScrollView : public Component {
public:
    Weak<RectTransform> content;
    float pageWidth = 0.0f;  // 0: the viewport's width
    bool infinite = false;
    bool fastSwipe = true;
    float dragThreshold = 20.0f;
    // A release within this many seconds of the press, having moved at least dragThreshold, is a swipe.
    float fastSwipeSeconds = 0.3f;

    Signal<> changeStarted;
    Signal<int> pageChanged;
    Signal<int> changeEnded;

    int currentPage() const { return page_; }
    void SetCurrentPage(int page);
    int pageCount() const;
    bool isMoving() const { return moving_; }

    void GoToScreen(int page);
    void NextScreen();
    void PreviousScreen();

protected:
    void Awake() override;
    void Update() override;

private:
    float PageWidth() const;
    float Position() const;
    void SetPosition(float x) const;
    void Drag();
    void Settle();

    RectTransform* rect_ = nullptr;
    int page_ = 0;
    bool moving_ = false;
    bool changing_ = false;
    bool dragging_ = false;
    bool dragPassedThreshold_ = false;
    float dragStartPointer_ = 0.0f;
    float dragStartPosition_ = 0.0f;
    float dragSeconds_ = 0.0f;
};

}  // namespace Engine
