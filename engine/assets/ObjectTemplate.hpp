#pragma once

#include <string>

#include "engine/assets/Asset.hpp"

namespace Engine {

// A named recipe for a scene object (a pillar, an obstacle, a coin, a backdrop tile, a trail).
// Its name carries meaning for the game ("Final" pillars end a course); what it builds is
// described by its kind and the game's template builders.
class ObjectTemplate : public Asset {
public:
    std::string kind;
};

}  // namespace Engine
