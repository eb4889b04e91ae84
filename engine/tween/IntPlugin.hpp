#pragma once

#include "engine/core/Mathf.hpp"

namespace Engine {

// Integer tweens: the value is computed in floats and always rounded half-to-even.
class IntPlugin {
public:
    using Value = int;
    using EndValue = int;

    void SetEnd(int end) { end_ = end; }
    void SetStart(int start) { start_ = start; }
    void SetSnapping(bool /*always rounded*/) {}

    void Startup(int current, bool relative) {
        start_ = current;
        if (relative) {
            end_ = start_ + end_;
        }
    }
    void Recompute() {}

    template <class Get, class Set>
    void Write(float eased, int cycles, const Get& /*get*/, const Set& set) const {
        const float change = static_cast<float>(end_ - start_);
        set(Mathf::RoundToInt(static_cast<float>(start_) + change * (static_cast<float>(cycles) + eased)));
    }

    void Reset() { *this = IntPlugin(); }

private:
    int start_ = 0;
    int end_ = 0;
};

}  // namespace Engine
