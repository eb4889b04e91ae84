/*
 * Holds start, end and the cached difference of one tween, and writes the interpolated value
 * through the caller's setter. The setters only store; Startup takes the live value as start,
 * settles a relative end and fills the cache that Write reads. Rounding and the axis choice are
 * applied at write time, so they can change without recomputing.
 */
#pragma once

#include <type_traits>

#include "engine/core/Color.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/tween/TweenTypes.hpp"

namespace Engine {

// start + change x progress, per component: floats, vectors and colours. Vectors can write a
// single axis (the others keep the target's current values), and snapping rounds half-to-even.
template <class T>
class LinearPlugin {
public:
    using Value = T;
    using EndValue = T;

    void SetEnd(const T& end) { end_ = end; }
    void SetStart(const T& start) { start_ = start; }
    void SetSnapping(bool snapping) { snapping_ = snapping; }
    void SetAxis(AxisConstraint axis) { axis_ = axis; }

    // Replaces any start set earlier. A relative end becomes absolute in place (start 10, end 3
    // gives 13), so a second relative call would add the start again.
    void Startup(const T& current, bool relative) {
        start_ = current;
        if (relative) {
            end_ = start_ + end_;
        }
        Recompute();
    }
    // Must follow SetStart or SetEnd on a started tween, as Write uses change_ and not end_.
    void Recompute() { change_ = end_ - start_; }

    template <class Get, class Set>
    void Write(float eased, int cycles, const Get& get, const Set& set) const {
        // Completed cycles add whole changes: start 10, change 5, cycles 2 and eased 0.5 give 10 +
        // 5 x 2.5 = 22.5.
        T value = start_ + change_ * (static_cast<float>(cycles) + eased);
        if (snapping_) {
            value = Snap(value);
        }
        if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3>) {
            // Runs after snapping, so only the constrained axis is rounded; the others pass
            // through as the getter returns them now.
            if (axis_ != AxisConstraint::None) {
                value = KeepOtherAxes(get(), value);
            }
        }
        set(value);
    }

    void Reset() { *this = LinearPlugin(); }

private:
    static T Snap(const T& v) {
        if constexpr (std::is_same_v<T, float>) {
            return Mathf::Round(v);
        } else if constexpr (std::is_same_v<T, Vector2>) {
            return {Mathf::Round(v.x), Mathf::Round(v.y)};
        } else if constexpr (std::is_same_v<T, Vector3>) {
            return {Mathf::Round(v.x), Mathf::Round(v.y), Mathf::Round(v.z)};
        } else {
            return {Mathf::Round(v.r), Mathf::Round(v.g), Mathf::Round(v.b), Mathf::Round(v.a)};
        }
    }

    T KeepOtherAxes(T current, const T& computed) const {
        switch (axis_) {
            case AxisConstraint::X:
                current.x = computed.x;
                break;
            case AxisConstraint::Y:
                current.y = computed.y;
                break;
            case AxisConstraint::Z:
                // Vector2 has no z, so a Z constraint on it writes the current value back
                // unchanged.
                if constexpr (std::is_same_v<T, Vector3>) {
                    current.z = computed.z;
                }
                break;
            case AxisConstraint::None:
                return computed;
        }
        return current;
    }

    T start_{};
    T end_{};
    T change_{};
    bool snapping_ = false;
    AxisConstraint axis_ = AxisConstraint::None;
};

}  // namespace Engine
