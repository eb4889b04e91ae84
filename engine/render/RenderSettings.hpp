#pragma once

namespace Engine {

class Material;

// Scene-wide drawing settings of the current Runtime. The sky is nullptr until one is set; it
// stays across scene loads (the scenes set it when they need another).
class RenderSettings {
public:
    static Material* skybox();
    static void SetSkybox(Material* material);
};

}  // namespace Engine
