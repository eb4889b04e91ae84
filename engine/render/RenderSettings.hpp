#pragma once

namespace Engine {

class Material;

// Scene-wide drawing settings of the current Runtime.
class RenderSettings {
public:
    static Material* skybox();
    static void SetSkybox(Material* material);
};

}  // namespace Engine
