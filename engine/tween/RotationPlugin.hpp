#pragma once

#include "engine/core/Quaternion.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/tween/TweenTypes.hpp"

namespace Engine {

// Rotations tweened on Euler angles (degrees): the start is the target's current angles, each in
// [0, 360), and the mode decides the path (see RotateMode). A relative end never wraps.
class RotationPlugin {
public:
    using Value = Quaternion;
    using EndValue = Vector3;

    void SetMode(RotateMode mode) { mode_ = mode; }
    void SetEnd(const Vector3& end) {
        end_ = end;
        endIsOffset_ = false;
    }
    void SetStart(const Vector3& start) {
        start_ = start;
        startRotation_ = Quaternion::Euler(start);
    }
    void SetSnapping(bool snapping) { snapping_ = snapping; }

    void Startup(const Quaternion& current, bool relative);
    void Recompute();

    template <class Get, class Set>
    void Write(float eased, int cycles, const Get& /*get*/, const Set& set) const {
        set(RotationAt(static_cast<float>(cycles) + eased));
    }

    void Reset() { *this = RotationPlugin(); }

    // Per axis, the turn the Fast mode takes from start to end angles.
    static Vector3 FastChange(Vector3 start, Vector3 end);

private:
    Quaternion RotationAt(float progress) const;

    Vector3 start_;
    Vector3 end_;
    Vector3 change_;
    Quaternion startRotation_;
    RotateMode mode_ = RotateMode::Fast;
    bool endIsOffset_ = false;
    bool snapping_ = false;
};

}  // namespace Engine
