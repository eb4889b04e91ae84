#pragma once

#include <optional>
#include <string_view>

namespace Engine {

// Easing curves. The numbering matches the tween library the content was authored for, so a
// serialised ease index reads back as the same curve; an out-of-range value eases as OutQuad.
enum class Ease {
    Unset = 0,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Default overshoot of the Back eases (about 10% past the end) and the Elastic amplitude.
inline constexpr float DefaultOvershoot = 1.70158f;

// Eased progress in [0, 1] at `elapsed` of `duration` seconds (Back and Elastic leave the range).
// overshootOrAmplitude drives Back (overshoot) and Elastic (amplitude, below 1 counts as 1);
// period is the Elastic period in seconds, 0 picking 0.3 x duration (0.45 x for InOutElastic).
float EvaluateEase(Ease ease, float elapsed, float duration, float overshootOrAmplitude = DefaultOvershoot,
                   float period = 0.0f);

// The ease named as in authored content ("OutQuad"); nullopt for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);
std::string_view ToString(Ease ease);

}  // namespace Engine
