#include "engine/render/MeshRenderer.hpp"

#include "engine/render/DrawableRegistry.hpp"

namespace Engine {

void MeshRenderer::OnEnable() {
    DrawableRegistry::Current().Add(*this);
}

void MeshRenderer::OnDisable() {
    if (DrawableRegistry* registry = DrawableRegistry::Find()) {
        registry->Remove(*this);
    }
}

void MeshRenderer::SetSharedMaterial(Material* material) {
    if (sharedMaterials_.empty()) {
        sharedMaterials_.push_back(material);
    } else {
        sharedMaterials_.front() = material;
    }
}

}  // namespace Engine
