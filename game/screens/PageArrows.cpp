/*
 * Ties two optional buttons to a page scroll view: Connect wires the presses and Show sets which
 * button can be pressed. Show does nothing for a button that was not connected or is gone.
 */
#include "game/screens/PageArrows.hpp"

void PageArrows::Connect(const Engine::Weak<Engine::PageScrollView>& pages, Engine::Button* next,
                         Engine::Button* previous) {
    // The press handlers read this member through the captured this, so the object must not move
    // once connected.
    pages_ = pages;
    if (next != nullptr) {
        next_ = Engine::Weak<Engine::Button>(*next);
        nextPress_.Connect(*next, [this] {
            if (Engine::PageScrollView* scroll = pages_.get()) {
                scroll->NextScreen();
            }
        });
    }
    if (previous != nullptr) {
        previous_ = Engine::Weak<Engine::Button>(*previous);
        previousPress_.Connect(*previous, [this] {
            if (Engine::PageScrollView* scroll = pages_.get()) {
                scroll->PreviousScreen();
            }
        });
    }
}

void PageArrows::Show(int page, int pageCount) const {
    if (Engine::Button* next = next_.get()) {
        // Pages count from 0: on page 0 of 3 only next works, on page 2 only previous, and with a
        // single page neither.
        next->SetInteractable(page + 1 < pageCount);
    }
    if (Engine::Button* previous = previous_.get()) {
        previous->SetInteractable(page > 0);
    }
}
