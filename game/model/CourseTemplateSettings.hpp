#pragma once

#include <string>
#include <vector>

#include "engine/assets/Asset.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/render/ParticleSystemSettings.hpp"

namespace Engine {
class Mesh;
class ObjectTemplate;
}  // namespace Engine

// The authored shapes of the course objects and of the two scene-long course objects (the death
// strip and the menu pillar). Pillars, obstacles and coins are unit shapes that the loader scales
// per record, so sizes here are in the object's own units; every collider and trigger of a
// course object is deep in z, so it reaches the bird's plane (z = 20) wherever the course stands.
class CourseTemplateSettings : public Engine::Asset {
public:
    // Where the course loader stands in z. Course objects spawn at z = 0 of the loader; standing
    // the loader in the bird's plane draws them where the bird flies, so it lands on what it sees.
    float coursePlaneZ = 0.0f;

    struct Box {
        Engine::Vector3 center;
        Engine::Vector3 size;
    };

    struct PillarShape {
        Engine::Mesh* mesh = nullptr;
        // The solid body the bird bounces off.
        Box collider;
        // The thin landing trigger over the top face (the top is at y = 0.5).
        Box landingZone;
        // Pillars the bird is put on rather than lands on (the first pillar of every course):
        // a landing trigger there would count a landing at the start of the match.
        std::vector<const Engine::ObjectTemplate*> templatesWithoutLandingZone;
    };

    // One child of an obstacle: a drawn shape, and a trigger that kills when it has one.
    struct ObstaclePart {
        std::string name;
        Engine::Mesh* mesh = nullptr;
        Engine::Vector3 localPosition;
        Engine::Vector3 localEulerAngles;
        Engine::Vector3 localScale = Engine::Vector3::one();
        bool killing = false;
        Box trigger;
    };

    struct CoinShape {
        // The drawn body is a child, turned to face the camera.
        Engine::Mesh* mesh = nullptr;
        Engine::Vector3 bodyEulerAngles;
        Engine::Vector3 bodyScale = Engine::Vector3::one();
        // The body turns about the vertical at this mean rate, lingering face-on: turnLinger (0 to
        // below 0.5) slows it facing the camera and hurries it past edge-on.
        float turnDegreesPerSecond = 0.0f;
        float turnLinger = 0.0f;
        Box trigger;
        // The sparkle while it waits to be taken.
        Engine::ParticleSystemSettings glitter;
    };

    struct DeathZoneShape {
        Engine::Mesh* mesh = nullptr;
        Engine::Vector3 position;
        // The x scale is the strip's length, set at each level load.
        Engine::Vector3 scale = Engine::Vector3::one();
    };

    struct MenuPillarShape {
        Engine::Mesh* mesh = nullptr;
        Engine::Vector3 position;
        Engine::Vector3 scale = Engine::Vector3::one();
        Box collider;
    };

    PillarShape pillar;
    std::vector<ObstaclePart> obstacleParts;
    CoinShape coin;
    DeathZoneShape deathZone;
    MenuPillarShape menuPillar;
};
