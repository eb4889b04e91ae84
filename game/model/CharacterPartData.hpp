#pragma once

#include "engine/core/Vector3.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

// One part of a character: its mesh, material and local pose (rotation as Euler degrees).
struct CharacterPartData {
    Engine::Mesh* mesh = nullptr;
    Engine::Material* material = nullptr;
    Engine::Vector3 position;
    Engine::Vector3 rotation;
    Engine::Vector3 scale = Engine::Vector3::one();
};
