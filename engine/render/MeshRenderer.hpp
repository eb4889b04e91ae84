#pragma once

#include <vector>

#include "engine/core/Component.hpp"

namespace Engine {

class Material;
class Mesh;

// Draws a mesh with the object's transform. Materials are shared: replacing an entry of the list
// changes what this renderer draws without copying any material.
class MeshRenderer : public Component {
public:
    Mesh* mesh = nullptr;
    const std::vector<Material*>& sharedMaterials() const { return sharedMaterials_; }
    void SetSharedMaterials(std::vector<Material*> materials) { sharedMaterials_ = std::move(materials); }
    Material* sharedMaterial() const { return sharedMaterials_.empty() ? nullptr : sharedMaterials_.front(); }
    // Replaces the first slot (adds one when there is none).
    void SetSharedMaterial(Material* material);

private:
    std::vector<Material*> sharedMaterials_;
};

}  // namespace Engine
