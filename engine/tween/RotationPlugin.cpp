/*
 * Turns a start rotation and an end in Euler degrees into the rotation at a given progress.
 * Startup captures the start both as a quaternion and as angles, Recompute derives the change for
 * the current mode, and RotationAt scales that change. RotationAt never looks at the end itself,
 * so Recompute has to run after the start, end or mode is altered.
 */
#include "engine/tween/RotationPlugin.hpp"

#include <cmath>

#include "engine/core/Mathf.hpp"

namespace Engine {

namespace {

float FastAxisChange(float start, float end) {
    // The end is reduced only past a full turn, keeping its sign: exactly 360 stays 360.
    if (std::fabs(end) > 360.0f) {
        end = std::fmod(end, 360.0f);
    }
    float change = end - start;
    // A raw change beyond half a turn goes round the other way: from 350 to 10, -340 becomes 20.
    // Exactly 180 in either direction is kept.
    if (change > 180.0f) {
        change -= 360.0f;
    } else if (change < -180.0f) {
        change += 360.0f;
    }
    return change;
}

}  // namespace

Vector3 RotationPlugin::FastChange(Vector3 start, Vector3 end) {
    return {FastAxisChange(start.x, end.x), FastAxisChange(start.y, end.y), FastAxisChange(start.z, end.z)};
}

void RotationPlugin::Startup(const Quaternion& current, bool relative) {
    startRotation_ = current;
    start_ = current.eulerAngles();
    if (relative && mode_ != RotateMode::WorldAxisAdd && mode_ != RotateMode::LocalAxisAdd) {
        end_ = start_ + end_;
        endIsOffset_ = true;
    }
    Recompute();
}

void RotationPlugin::Recompute() {
    switch (mode_) {
        case RotateMode::WorldAxisAdd:
        case RotateMode::LocalAxisAdd:
            change_ = end_;
            return;
        case RotateMode::FastBeyond360:
            change_ = end_ - start_;
            return;
        case RotateMode::Fast:
            // A relative end skips the wrapping: from 10 with an offset of 270, end_ is 280 and
            // the turn stays 270 instead of becoming -90.
            change_ = endIsOffset_ ? end_ - start_ : FastChange(start_, end_);
            return;
    }
}

Quaternion RotationPlugin::RotationAt(float progress) const {
    const Vector3 turned = change_ * progress;
    switch (mode_) {
        case RotateMode::WorldAxisAdd:
            // The turn on the left is about the fixed axes the start is expressed in; on the
            // right, about the start's own axes.
            return Quaternion::Euler(turned) * startRotation_;
        case RotateMode::LocalAxisAdd:
            return startRotation_ * Quaternion::Euler(turned);
        case RotateMode::Fast:
        case RotateMode::FastBeyond360:
            break;
    }
    Vector3 angles = start_ + turned;
    if (snapping_) {
        angles = {Mathf::Round(angles.x), Mathf::Round(angles.y), Mathf::Round(angles.z)};
    }
    return Quaternion::Euler(angles);
}

}  // namespace Engine
