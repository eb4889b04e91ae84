#pragma once

#include <vector>

#include "engine/core/Quaternion.hpp"
#include "engine/core/Vector3.hpp"

namespace Engine {

class TweenRandom;

// A rotation shake: a path of random Euler offsets around the start angles, walked linearly
// segment by segment and ending on the start, so the target comes back to where it was.
class ShakePlugin {
public:
    using Value = Quaternion;
    using EndValue = Vector3;

    struct Settings {
        float duration = 1.0f;
        Vector3 strength{90.0f, 90.0f, 90.0f};
        // A vector strength also caps each axis at its own component.
        bool vectorStrength = false;
        int vibrato = 10;
        float randomness = 90.0f;
        bool fadeOut = true;
    };

    // Draws the waypoints; the offsets are added to the start angles at startup.
    void Build(const Settings& settings, TweenRandom& random);

    void SetEnd(const Vector3& /*the path is the end*/) {}
    void SetStart(const Vector3& start) { start_ = start; }
    void SetSnapping(bool /*unused*/) {}
    void Startup(const Quaternion& current, bool /*relative*/) { start_ = current.eulerAngles(); }
    void Recompute() {}

    template <class Get, class Set>
    void Write(float eased, int /*cycles*/, const Get& /*get*/, const Set& set) const {
        set(Quaternion::Euler(start_ + OffsetAt(eased)));
    }

    void Reset();

private:
    Vector3 OffsetAt(float progress) const;

    std::vector<Vector3> offsets_;
    // Where each segment ends, as a fraction of the whole shake.
    std::vector<float> ends_;
    Vector3 start_;
};

}  // namespace Engine
