#pragma once

#include "engine/core/Color.hpp"
#include "engine/core/Vector3.hpp"

namespace Engine {

class Material;

// Scene-wide drawing settings of the current Runtime. The sky is nullptr until one is set; it
// stays across scene loads (the scenes set it when they need another), as do the lights.
//
// The light is one sun and an ambient term. Light colours are linear intensities (1 = full
// light; above 1 is allowed), unlike material colours, which are the colours as authored on
// screen. The defaults light the course from above, behind the camera and a little from the
// left, so tops are brightest, fronts well lit and right-hand sides in soft shade.
class RenderSettings {
public:
    static Material* skybox();
    static void SetSkybox(Material* material);

    // The direction the sunlight travels (from the sun into the scene); normalised when set.
    // A zero vector leaves the setting as it was.
    static Vector3 sunDirection();
    static void SetSunDirection(Vector3 direction);
    static Color sunColor();
    static void SetSunColor(Color color);
    static Color ambientLight();
    static void SetAmbientLight(Color color);
    // What shows behind everything when there is no sky (an authored colour).
    static Color backgroundColor();
    static void SetBackgroundColor(Color color);

    static constexpr Vector3 kDefaultSunDirection{0.3f, -0.8f, 0.52f};
    static constexpr Color kDefaultSunColor{1.0f, 0.95f, 0.86f, 1.0f};
    static constexpr Color kDefaultAmbientLight{0.42f, 0.46f, 0.56f, 1.0f};
    static constexpr Color kDefaultBackgroundColor{0.62f, 0.8f, 0.93f, 1.0f};
};

}  // namespace Engine
