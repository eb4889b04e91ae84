/*
 * Groups the material pointers that together dress one world, as plain data without methods of its
 * own. Each pointer starts null and stays so until the asset is filled in.
 */
#pragma once

#include "engine/assets/Asset.hpp"
#include "engine/render/Material.hpp"

// The materials of one world's look.
class EnvironmentMaterialScriptable : public Engine::Asset {
public:
    Engine::Material* skyboxMaterial = nullptr;
    Engine::Material* deathZoneMaterial = nullptr;
    Engine::Material* parallaxMaterial = nullptr;
    Engine::Material* pillarStandardMaterial = nullptr;
    Engine::Material* pillarMovingOnMatchStartedMaterial = nullptr;
    Engine::Material* pillarMovingOnPillarReachedMaterial = nullptr;
    Engine::Material* obstacleMaterial = nullptr;
    Engine::Material* coinMaterial = nullptr;
};
