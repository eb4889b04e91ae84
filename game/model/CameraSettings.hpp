#pragma once

#include "engine/assets/Asset.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/tween/Ease.hpp"

class CameraSettings : public Engine::Asset {
public:
    Engine::Vector3 startMatchPosition;
    Engine::Vector3 menuPosition;
    // Euler degrees: the ghost's orientation for the menu.
    Engine::Vector3 startMatchRotation;
    float frontDistanceToKeep = 0.0f;
    bool verticalDistanceEnabled = false;
    float verticalDistanceToKeep = 0.0f;
    // Seconds of every camera glide.
    float lerpDuration = 0.0f;
    Engine::Ease followEase = Engine::Ease::Linear;
    float shakeDuration = 0.0f;
    float shakeStrength = 0.0f;
    int shakeVibration = 0;
    float shakeRandomness = 0.0f;
    // Viewport units (0..1 across the view).
    float deathRightBound = 0.0f;
    float deathTopBound = 0.0f;
    float deathBottomBound = 0.0f;
};
