/*
 * Slides a row of pages until one of them rests in the view, moved by calls or by the pointer.
 * Update runs Drag first, then eases the content towards page_ unless a drag holds it. GoToScreen
 * and Settle choose page_ and set moving_, leaving the travel itself to Update. changing_ lasts
 * from changeStarted to changeEnded, so a call or drag that interrupts a move joins the same
 * change.
 */
#include "engine/ui/PageScrollView.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace Engine {

namespace {

// Easing covers only a share of the gap each frame and would creep at the end, so the last bit is
// jumped.
constexpr float kSnapDistance = 0.2f;
constexpr float kSpeed = 7.5f;

}  // namespace

void PageScrollView::Awake() {
    rect_ = &RectTransform::Of(gameObject());
    EnableUpdate();
}

int PageScrollView::pageCount() const {
    const RectTransform* pages = content.get();
    return pages != nullptr ? static_cast<int>(pages->transform().childCount()) : 0;
}

float PageScrollView::PageWidth() const {
    return pageWidth > 0.0f ? pageWidth : rect_->rect().width;
}

float PageScrollView::Position() const {
    const RectTransform* pages = content.get();
    return pages != nullptr ? pages->anchoredPosition().x : 0.0f;
}

void PageScrollView::SetPosition(float x) const {
    if (RectTransform* pages = content.get()) {
        pages->SetAnchoredPosition({x, pages->anchoredPosition().y});
    }
}

void PageScrollView::SetCurrentPage(int page) {
    // The current page is turned away here because GoToScreen would send pageChanged for it again.
    if (page < 0 || page >= pageCount() || page == page_) {
        return;
    }
    GoToScreen(page);
}

void PageScrollView::GoToScreen(int page) {
    if (page < 0 || page >= pageCount()) {
        return;
    }
    if (!changing_) {
        changing_ = true;
        changeStarted.Emit();
    }
    // The new state is in place before the signal goes out, so a listener that reads currentPage()
    // sees this page.
    page_ = page;
    moving_ = true;
    pageChanged.Emit(page);
}

void PageScrollView::NextScreen() {
    const int count = pageCount();
    if (page_ + 1 < count) {
        GoToScreen(page_ + 1);
    } else if (infinite && count > 0) {
        GoToScreen(0);
    }
}

void PageScrollView::PreviousScreen() {
    const int count = pageCount();
    if (page_ > 0) {
        GoToScreen(page_ - 1);
    } else if (infinite && count > 0) {
        // From page 0 of 4 this goes to page 3, and the content slides back across the pages
        // between.
        GoToScreen(count - 1);
    }
}

void PageScrollView::Update() {
    Drag();
    // A press that never passes the threshold only pauses a running move: moving_ stays set, and
    // the easing resumes after the release.
    if (dragging_ || !moving_) {
        return;
    }
    const float target = -static_cast<float>(page_) * PageWidth();
    const float at = Position();
    // At 1/60 s a frame closes 0.125 of the gap. The cap matters on long frames: 0.2 s would give
    // 1.5 and overshoot the target.
    const float next = at + (target - at) * std::min(1.0f, kSpeed * Time::unscaledDeltaTime());
    if (std::abs(target - next) <= kSnapDistance) {
        SetPosition(target);
        // Both flags are cleared before the signal, so a listener that starts another move gets a
        // changeStarted of its own.
        moving_ = false;
        changing_ = false;
        changeEnded.Emit(page_);
    } else {
        SetPosition(next);
    }
}

void PageScrollView::Drag() {
    UiSystem& ui = UiSystem::Current();
    if (Input::GetPointerDown() && !dragging_) {
        // Only a press that lands on the view or inside it drags it.
        const int hit = ui.Raycast(Input::pointerDownPosition());
        if (hit >= 0 &&
            ui.elements()[static_cast<std::size_t>(hit)].rect->transform().IsChildOf(transform())) {
            dragging_ = true;
            dragPassedThreshold_ = false;
            dragStartPointer_ = Input::pointerDownPosition().x;
            dragStartPosition_ = Position();
            dragSeconds_ = 0.0f;
        }
    }
    if (!dragging_) {
        return;
    }
    dragSeconds_ += Time::unscaledDeltaTime();
    const float moved = Input::pointerPosition().x - dragStartPointer_;
    // Once passed, the threshold stays passed for this drag, even if the pointer comes back to
    // where it started.
    if (!dragPassedThreshold_ && std::abs(moved) >= dragThreshold) {
        dragPassedThreshold_ = true;
        ui.CancelPress();
        if (!changing_) {
            changing_ = true;
            changeStarted.Emit();
        }
    }
    if (dragPassedThreshold_) {
        // Placed from the drag's start rather than by adding up frame steps, so the content
        // follows the pointer's total travel.
        SetPosition(dragStartPosition_ + moved);
        const float width = PageWidth();
        const int last = pageCount() - 1;
        // With pages 1000 wide, a content x of -1600 gives 1.6 and so page 2. Without a width
        // there is nothing to divide by, and the page stays.
        const int under = width > 0.0f ? static_cast<int>(std::lround(-Position() / width)) : page_;
        // With no pages last is -1 and clamped can be too; the test below keeps that out of page_.
        const int clamped = under < 0 ? 0 : (under > last ? last : under);
        if (clamped != page_ && clamped >= 0) {
            page_ = clamped;
            pageChanged.Emit(page_);
        }
    }
    if (!Input::GetPointerHeld() || Input::GetPointerUp()) {
        dragging_ = false;
        if (dragPassedThreshold_) {
            Settle();
        }
    }
}

void PageScrollView::Settle() {
    const float moved = Position() - dragStartPosition_;
    int page = page_;
    const bool swiped = fastSwipe && dragSeconds_ <= fastSwipeSeconds;
    // Drag may already have moved page_ on, and then a swipe adds no second step. With pages 1000
    // wide, a quick drag of -200 from page 1 still rounds to page 1 and is pushed to 2; one of
    // -600 has reached 2 by itself.
    const int startPage = static_cast<int>(std::lround(-dragStartPosition_ / std::max(PageWidth(), 1.0f)));
    if (swiped && page == startPage) {
        page = moved < 0.0f ? page + 1 : page - 1;
    }
    const int last = pageCount() - 1;
    // A swipe past either end comes back to the end page; infinite plays no part in a drag.
    page = page < 0 ? 0 : (page > last ? last : page);
    // Settling sends the change's end when it arrives; pageChanged only if the swipe moved it on.
    if (page != page_) {
        page_ = page;
        pageChanged.Emit(page_);
    }
    // Needed even when the page is unchanged, as the drag has left the content off its resting
    // place.
    moving_ = true;
}

}  // namespace Engine
