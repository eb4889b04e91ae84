#include "engine/render/MeshRenderer.hpp"

#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/render/DrawableRegistry.hpp"
#include "engine/render/FrameView.hpp"
#include "engine/render/Mesh.hpp"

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

Bounds MeshRenderer::bounds() const {
    if (mesh == nullptr) {
        return {transform().position(), Vector3::zero()};
    }
    // The unit shapes of MeshBuilder: all fill [-0.5, 0.5]^3 but the capsule, 2 tall along y.
    const Vector3 local{0.5f, mesh->shape == MeshShape::Capsule ? 1.0f : 0.5f, 0.5f};
    const Matrix4x4 model = FrameView::LocalToWorld(transform());
    // Each world axis reaches as far as the three turned and scaled local half sizes add up to.
    const auto reach = [&model, local](int row) {
        return std::abs(model(row, 0)) * local.x + std::abs(model(row, 1)) * local.y +
               std::abs(model(row, 2)) * local.z;
    };
    return {model.MultiplyPoint(Vector3::zero()), {reach(0), reach(1), reach(2)}};
}

}  // namespace Engine
