#pragma once

#include <cstdint>
#include <map>

#include "engine/assets/Asset.hpp"
#include "engine/assets/ObjectTemplate.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/Exceptions.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/physics/SoftBody.hpp"
#include "engine/render/Gradient.hpp"
#include "engine/render/ParticleSystemSettings.hpp"

// How the bird, the camera rig and the tap effect of the gameplay scene are put together: the
// values an editor would have stored in the scene itself.
class PlayerSceneSettings : public Engine::Asset {
public:
    struct CameraRig {
        // The camera's pose when the scene opens (rotation in Euler degrees).
        Engine::Vector3 position;
        Engine::Vector3 rotation;
        float fieldOfView = 0.0f;
        // Looks down by sliding the view instead of pitching it, so pillars stand upright at the
        // view's sides (fractions of the view's width and height, Engine::Camera::lensShift).
        Engine::Vector2 lensShift;
        float nearClipPlane = 0.0f;
        float farClipPlane = 0.0f;
        // The camera's pose on the characters screen.
        Engine::Vector3 characterSelectionPosition;
        Engine::Vector3 characterSelectionRotation;
    };

    struct TapEffect {
        Engine::ParticleSystemSettings particles;
        // Where the effect sits relative to the bird it follows.
        Engine::Vector3 followOffset;
        bool toBeStopped = false;
        float stopAfter = 0.0f;
        bool onPlace = false;
        Engine::Vector3 onPlaceOffset;
    };

    // What a trail template builds: a ribbon that follows the bird.
    struct TrailLook {
        float time = 0.0f;
        float startWidth = 0.0f;
        float endWidth = 0.0f;
        Engine::Gradient color;
        int maxPoints = 0;
        Engine::Vector3 followOffset;
    };

    Engine::SoftBody::Settings softBody;
    // Where the bird rests in the menus (on the menu pillar).
    Engine::Vector3 startingPosition;
    CameraRig cameraRig;
    TapEffect tapEffect;
    std::map<const Engine::ObjectTemplate*, TrailLook> trailCollection;

    // KeyNotFoundException for a template no look is authored for.
    const TrailLook& TrailFor(const Engine::ObjectTemplate& trailTemplate) const {
        const auto found = trailCollection.find(&trailTemplate);
        if (found == trailCollection.end()) {
            throw Engine::KeyNotFoundException(trailTemplate.name());
        }
        return found->second;
    }
};
