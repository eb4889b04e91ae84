#include "engine/render/MeshRenderer.hpp"

#include "engine/render/DrawableRegistry.hpp"

namespace Engine {

MeshRenderer::MeshRenderer() {
    // Room for the one material a procedural mesh draws with, taken with the renderer (a pooled
    // one before play): setting the first material then allocates nothing.
    sharedMaterials_.reserve(1);
}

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
