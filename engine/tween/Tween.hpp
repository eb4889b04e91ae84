#pragma once

#include "engine/tween/BasicTween.hpp"

namespace Engine {

// A handle to any tween or sequence; every typed handle converts to it.
class Tween : public BasicTween<Tween> {
public:
    Tween() = default;
    template <class D>
    Tween(const BasicTween<D>& other) : BasicTween<Tween>(other.core_, other.generation_) {}  // NOLINT

private:
    friend class TweenManager;
    explicit Tween(TweenCore* core) : BasicTween<Tween>(core) {}
};

}  // namespace Engine
