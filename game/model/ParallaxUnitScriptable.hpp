#pragma once

#include <map>

#include "engine/assets/Asset.hpp"
#include "engine/render/Sprite.hpp"
#include "game/model/ParallaxType.hpp"

// One backdrop unit: a picture for each layer.
class ParallaxUnitScriptable : public Engine::Asset {
public:
    std::map<ParallaxType, Engine::Sprite*> spriteCollection;
};
