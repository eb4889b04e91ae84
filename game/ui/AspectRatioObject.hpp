#pragma once

#include <unordered_map>

#include "game/framework/EnhancedBehaviour.hpp"
#include "game/ui/AspectRatioGameobjectData.hpp"
#include "game/ui/AspectRatioType.hpp"

namespace Engine {
class Transform;
}

// An object laid out by hand for each supported screen shape: FixOwnAspectRatio puts it where
// the record of the chosen shape says.
class AspectRatioObject : public EnhancedBehaviour {
public:
    // The transform adapted; a UI element's rect is adapted with it.
    Engine::Transform* ownTransform = nullptr;
    // Authored: one record per shape of the calculator's table.
    std::unordered_map<AspectRatioType, AspectRatioGameobjectData> aspectRatioDataCollection;

    // Applies the record of AspectRatioCalculator's chosen shape: local position, rotation and
    // scale, then for a UI element its anchored position, anchors and size delta. A shape without
    // a record is a KeyNotFoundException (content loading refuses such objects).
    void FixOwnAspectRatio();
};
