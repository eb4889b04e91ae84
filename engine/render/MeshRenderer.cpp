#include "engine/render/MeshRenderer.hpp"

namespace Engine {

void MeshRenderer::SetSharedMaterial(Material* material) {
    if (sharedMaterials_.empty()) {
        sharedMaterials_.push_back(material);
    } else {
        sharedMaterials_.front() = material;
    }
}

}  // namespace Engine
