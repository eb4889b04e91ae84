#pragma once

#include <string>

#include "engine/assets/Asset.hpp"
#include "engine/physics/ForceMode.hpp"

// The bird's jump, landing and sound settings.
class PlayerGeneralSettings : public Engine::Asset {
public:
    // A landing whose centredness is strictly greater is perfect (0..1).
    float perfectLandingMinPercent = 0.0f;
    // Seconds during which taps are ignored after each landing.
    float landingInputDisableTime = 0.0f;
    // A bird that has lost its input and whose core moves slower than inputLostRestSpeed for
    // inputLostRestTime seconds is lost, as if it had fallen out of view.
    float inputLostRestSpeed = 0.0f;
    float inputLostRestTime = 0.0f;
    float gravity = 0.0f;
    float upForceModule = 0.0f;
    float maxUpVelocityValue = 0.0f;
    float maxDownVelocityValue = 0.0f;
    Engine::ForceMode upForceMode = Engine::ForceMode::Impulse;
    float frontForceModule = 0.0f;
    float maxFrontVelocityValue = 0.0f;
    Engine::ForceMode frontForceMode = Engine::ForceMode::Impulse;
    float verticalTorqueModule = 0.0f;
    float maxAngularVelocityValue = 0.0f;
    Engine::ForceMode verticalTorqueMode = Engine::ForceMode::Impulse;
    // Sound-group names.
    std::string tapSound;
    std::string tapUiCharacterSound;
    std::string pillarReachedSound;
    std::string perfectLandingSound;
    std::string perfectLandingProSound;
    std::string playerDeathSound;
    std::string collectibleTakenSound;
};
