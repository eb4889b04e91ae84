#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Signal.hpp"
#include "game/framework/EnhancedBehaviour.hpp"
#include "game/ui/AspectRatioType.hpp"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine
class AspectRatioCalculator;
class AspectRatioObject;

// Puts a scene's hand-laid objects and its camera in the placement of the chosen screen shape once
// the scene has loaded, and again whenever the calculator chooses another shape (the window was
// resized). Applying allocates nothing.
class AspectRatioResolver : public EnhancedBehaviour {
public:
    // The camera adapted: its aspect follows the view, and it takes the framing authored for the
    // shape: the orthographic size of an orthographic camera, the vertical field of view (degrees)
    // of a perspective one.
    Engine::Camera* mainCamera = nullptr;
    std::unordered_map<AspectRatioType, float> ortographicSizeCollection;
    // The objects adapted, in this order.
    std::vector<std::pair<Engine::Transform*, AspectRatioObject*>> gameobjectCollection;

    // Every object, then the camera, to the calculator's chosen shape.
    void Apply();

protected:
    void LateAwake() override;
    void OnDestroy() override;

private:
    AspectRatioCalculator* calculator_ = nullptr;
    Engine::Signal<>::Id changedConnection_ = 0;
};
