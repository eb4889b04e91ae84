#pragma once

#include "engine/render/Gradient.hpp"

// The tap particles of one tap-effect level.
struct ParticleOnLandingData {
    Engine::Gradient colorOverLifeTimeGradient;
    float sizeCurveMultiplier = 1.0f;
};
