#pragma once

#include "engine/core/Quaternion.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/core/Vector3.hpp"

// The placement of one object for one screen shape: its transform's local values, and for a UI
// element its rect's anchors, anchored position and size delta.
struct AspectRatioGameobjectData {
    Engine::Vector3 position;
    Engine::Vector2 sizeDelta;
    Engine::Vector2 anchoredPosition;
    Engine::Vector2 anchoredMin;
    Engine::Vector2 anchoredMax;
    Engine::Vector3 scale = Engine::Vector3::one();
    Engine::Quaternion rotation;
};
