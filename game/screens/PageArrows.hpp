#pragma once

#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/PageScrollView.hpp"
#include "game/screens/ButtonPress.hpp"

// A paged view's next and previous buttons: they turn its page scroll view, and each is pressable
// only while there is a page that way.
class PageArrows {
public:
    void Connect(const Engine::Weak<Engine::PageScrollView>& pages, Engine::Button* next,
                 Engine::Button* previous);
    void Show(int page, int pageCount) const;

private:
    Engine::Weak<Engine::PageScrollView> pages_;
    Engine::Weak<Engine::Button> next_;
    Engine::Weak<Engine::Button> previous_;
    ButtonPress nextPress_;
    ButtonPress previousPress_;
};
