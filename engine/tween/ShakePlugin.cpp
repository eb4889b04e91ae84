/*
 * Precomputes a random zigzag of rotation offsets and reads it back by progress. Build fills two
 * parallel vectors, the offset reached at the end of each segment and the fraction of the shake at
 * which that segment ends. OffsetAt finds the segment for a progress and interpolates inside it,
 * starting from zero offset. Before Build or after Reset both vectors are empty and the offset is
 * zero.
 */
#include "engine/tween/ShakePlugin.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.hpp"
#include "engine/tween/TweenRandom.hpp"

namespace Engine {

void ShakePlugin::Build(const Settings& settings, TweenRandom& random) {
    // A vibrato of 10 over 0.5 seconds gives 5 segments. The last one only returns to zero, so at
    // least 2 are needed for any movement.
    const int count =
        std::max(2, static_cast<int>(std::floor(static_cast<float>(settings.vibrato) * settings.duration)));
    const float strength = settings.vectorStrength ? settings.strength.magnitude() : settings.strength.x;
    offsets_.clear();
    ends_.clear();

    // With fade-out the later segments last longer, (i + 1) / count each before rescaling.
    float total = 0.0f;
    for (int i = 0; i < count; ++i) {
        total += settings.fadeOut ? static_cast<float>(i + 1) / static_cast<float>(count) : 1.0f;
        ends_.push_back(total);
    }
    // Rescales the ends so that the last is 1. Four fading segments add up to 0.25, 0.75, 1.5 and
    // 2.5, which become 0.1, 0.3, 0.6 and 1.
    for (float& end : ends_) {
        end /= total;
    }

    float angle = random.Range(0.0f, 360.0f);
    for (int i = 0; i < count; ++i) {
        if (i == count - 1) {
            offsets_.push_back(Vector3::zero());
            break;
        }
        if (i > 0) {
            // Swings to roughly the opposite side, give or take the randomness; with a randomness
            // of 0 the direction flips exactly.
            angle = angle - 180.0f + random.Range(-settings.randomness, settings.randomness);
        }
        // A fading strength of 90 over 5 segments gives 90, 72, 54 and 36 before the closing zero.
        const float magnitude = settings.fadeOut
                                    ? strength - static_cast<float>(i) * strength / static_cast<float>(count)
                                    : strength;
        const float radians = angle * Mathf::Deg2Rad;
        const Vector3 direction{std::cos(radians), std::sin(radians), 0.0f};
        const Quaternion spin =
            Quaternion::AngleAxis(random.Range(-settings.randomness, settings.randomness), Vector3::up());
        Vector3 offset = spin * (direction * magnitude);
        if (settings.vectorStrength) {
            const float fade = strength > 0.0f ? magnitude / strength : 0.0f;
            // The caps shrink along with the magnitude. Absolute values keep the lower bound of
            // std::clamp below the upper one when a component is negative.
            const Vector3 cap{std::fabs(settings.strength.x) * fade, std::fabs(settings.strength.y) * fade,
                              std::fabs(settings.strength.z) * fade};
            offset = {std::clamp(offset.x, -cap.x, cap.x), std::clamp(offset.y, -cap.y, cap.y),
                      std::clamp(offset.z, -cap.z, cap.z)};
        }
        offsets_.push_back(offset);
    }
}

Vector3 ShakePlugin::OffsetAt(float progress) const {
    if (offsets_.empty()) {
        return Vector3::zero();
    }
    progress = Mathf::Clamp01(progress);
    std::size_t segment = 0;
    // With ends of 0.1, 0.3, 0.6 and 1, a progress of 0.2 stops at segment 1 and gives t = 0.5,
    // halfway between the first two offsets.
    while (segment + 1 < ends_.size() && ends_[segment] < progress) {
        ++segment;
    }
    const float from = segment == 0 ? 0.0f : ends_[segment - 1];
    const Vector3 previous = segment == 0 ? Vector3::zero() : offsets_[segment - 1];
    const float span = ends_[segment] - from;
    const float t = span > 0.0f ? (progress - from) / span : 1.0f;
    return Vector3::LerpUnclamped(previous, offsets_[segment], t);
}

void ShakePlugin::Reset() {
    // The vectors keep their capacity for the next shake drawn from the pool.
    offsets_.clear();
    ends_.clear();
    start_ = Vector3::zero();
}

}  // namespace Engine
