/*
 * Turns elapsed time into eased progress and maps ease names to and from the enum. EvaluateEase
 * normalises time to t = elapsed / duration and picks a formula, handing the longer curves to
 * helpers; the elastic helpers take raw seconds and normalise for themselves. Nothing here keeps
 * state, so a result depends on the arguments alone. ParseEase and ToString search one shared
 * table.
 */
#include "engine/tween/Ease.hpp"

#include <array>
#include <cmath>
#include <utility>

#include "engine/core/Mathf.hpp"

namespace Engine {

namespace {

constexpr float HalfPi = Mathf::PI * 0.5f;
constexpr float TwoPi = Mathf::PI * 2.0f;

float OutBounce(float t) {
    constexpr float k = 7.5625f;
    if (t < 1.0f / 2.75f) {
        return k * t * t;
    }
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

// The elastic curves work in seconds, so that the period keeps its meaning whatever the duration.
struct Elastic {
    float amplitude;
    float period;
    float shift;

    Elastic(float amplitudeIn, float periodIn) : amplitude(amplitudeIn), period(periodIn) {
        // asin needs 1 / amplitude to be at most 1, hence the floor. The shift makes Wave(0) equal
        // -1 / amplitude, so amplitude x wave is -1 there and OutElastic leaves from -1 + 1 = 0.
        // At amplitude 1 that shift is a quarter period.
        if (amplitude < 1.0f) {
            amplitude = 1.0f;
            shift = period / 4.0f;
        } else {
            shift = period / TwoPi * std::asin(1.0f / amplitude);
        }
    }

    float Wave(float seconds) const { return std::sin((seconds - shift) * TwoPi / period); }
};

float InElastic(float elapsed, float duration, float amplitude, float period) {
    const float t = elapsed / duration;
    // The ends are pinned because the decay never reaches zero: at t = 0 the factor is still
    // 2^-10, about 0.001.
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    const Elastic e(amplitude, period != 0.0f ? period : duration * 0.3f);
    const float u = t - 1.0f;
    return -(e.amplitude * std::exp2(10.0f * u) * e.Wave(u * duration));
}

float OutElastic(float elapsed, float duration, float amplitude, float period) {
    const float t = elapsed / duration;
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    const Elastic e(amplitude, period != 0.0f ? period : duration * 0.3f);
    return e.amplitude * std::exp2(-10.0f * t) * e.Wave(t * duration) + 1.0f;
}

float InOutElastic(float elapsed, float duration, float amplitude, float period) {
    const float t = elapsed / (duration * 0.5f);
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 2.0f) {
        return 1.0f;
    }
    const Elastic e(amplitude, period != 0.0f ? period : duration * 0.45f);
    // Recentred to run from -1 to 1. Both halves give 0.5 at u = 0, where amplitude x wave is -1:
    // -0.5 x -1, and -1 x 0.5 + 1.
    const float u = t - 1.0f;
    if (u < 0.0f) {
        return -0.5f * (e.amplitude * std::exp2(10.0f * u) * e.Wave(u * duration));
    }
    return e.amplitude * std::exp2(-10.0f * u) * e.Wave(u * duration) * 0.5f + 1.0f;
}

float InOutBack(float t, float s) {
    // Both halves must share the scaled s to join at 0.5: at doubled t = 1 the first gives 0.5 x
    // (s + 1 - s), and the second, shifted to t = -1, gives 0.5 x (-1 + 2).
    s *= 1.525f;
    t *= 2.0f;
    if (t < 1.0f) {
        return 0.5f * (t * t * ((s + 1.0f) * t - s));
    }
    t -= 2.0f;
    return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
}

float Cube(float v) {
    return v * v * v;
}

float Fourth(float v) {
    return v * v * v * v;
}

float Fifth(float v) {
    return v * v * v * v * v;
}

// A new ease needs a row here and a larger array size. Without a row ParseEase rejects its name
// and ToString reports it as OutQuad.
constexpr std::array<std::pair<Ease, std::string_view>, 32> names{{
    {Ease::Unset, "Unset"},           {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},   {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

float EvaluateEase(Ease ease, float elapsed, float duration, float overshootOrAmplitude, float period) {
    // Comes before every division by duration, those in the elastic helpers included; a tween of
    // no length counts as finished.
    if (duration <= 0.0f) {
        return 1.0f;
    }
    // Not clamped: Linear at 3 of 2 seconds returns 1.5, so callers keep elapsed within the
    // duration.
    const float t = elapsed / duration;
    const float s = overshootOrAmplitude;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * HalfPi);
        case Ease::OutSine:
            return std::sin(t * HalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(Mathf::PI * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return Cube(t);
        case Ease::OutCubic:
            // Odd powers keep the sign of t - 1, so 1 is added (t = 0.5 gives -0.125 + 1 = 0.875);
            // even powers lose it, so OutQuart subtracts from 1.
            return Cube(t - 1.0f) + 1.0f;
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * Cube(t) : 0.5f * (Cube(2.0f * t - 2.0f) + 2.0f);
        case Ease::InQuart:
            return Fourth(t);
        case Ease::OutQuart:
            return 1.0f - Fourth(t - 1.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * Fourth(t) : 1.0f - 0.5f * Fourth(2.0f * t - 2.0f);
        case Ease::InQuint:
            return Fifth(t);
        case Ease::OutQuint:
            return Fifth(t - 1.0f) + 1.0f;
        case Ease::InOutQuint:
            return t < 0.5f ? 16.0f * Fifth(t) : 0.5f * (Fifth(2.0f * t - 2.0f) + 2.0f);
        case Ease::InExpo:
            return t <= 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) {
                return 0.0f;
            }
            if (t >= 1.0f) {
                return 1.0f;
            }
            return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::exp2(-20.0f * t + 10.0f);
        case Ease::InCirc:
            // The max keeps the root's argument from going negative, and the result from being
            // NaN, when t lands slightly above 1.
            return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Ease::OutCirc:
            return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
        case Ease::InOutCirc:
            return t < 0.5f
                       ? 0.5f * (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t)))
                       : 0.5f *
                             (std::sqrt(std::max(0.0f, 1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f))) + 1.0f);
        case Ease::InElastic:
            return InElastic(elapsed, duration, s, period);
        case Ease::OutElastic:
            return OutElastic(elapsed, duration, s, period);
        case Ease::InOutElastic:
            return InOutElastic(elapsed, duration, s, period);
        case Ease::InBack:
            // Dips below zero before rising: with s = 1.70158, t = 0.5 gives about -0.088.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack:
            return InOutBack(t, s);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? InBounce(t * 2.0f) * 0.5f : OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
        // Leaves the switch for the shared OutQuad formula, which also serves values outside the
        // enum.
        case Ease::OutQuad:
        case Ease::Unset:
            break;
    }
    return t * (2.0f - t);
}

// The match is exact and case-sensitive; "Unset" is a known name and returns Ease::Unset, not
// nullopt.
std::optional<Ease> ParseEase(std::string_view name) {
    for (const auto& [ease, text] : names) {
        if (text == name) {
            return ease;
        }
    }
    return std::nullopt;
}

std::string_view ToString(Ease ease) {
    for (const auto& [value, text] : names) {
        if (value == ease) {
            return text;
        }
    }
    return "OutQuad";
}

}  // namespace Engine
