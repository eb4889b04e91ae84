#pragma once

#include "engine/core/Vector3.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenTypes.hpp"

// One authored motion: for a move the displacement from the start position, for a rotation the
// degrees added to the start orientation.
struct TweenData {
    Engine::Vector3 value;
    Engine::Ease ease = Engine::Ease::Linear;
    Engine::LoopType loopType = Engine::LoopType::Restart;
};
