#pragma once

#include "engine/core/Signal.hpp"

// A view's show-start notification as the sound hooks need it: the view raises Emit each time it
// starts to show. The screens' views carry one; the hooks only listen.
class ViewShowHook {
public:
    Engine::Signal<>& showStarted() { return showStarted_; }
    void Emit() { showStarted_.Emit(); }

private:
    Engine::Signal<> showStarted_;
};
