#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/render/Bounds.hpp"

namespace Engine {

class Material;
class Mesh;

// Draws a mesh with the object's transform. Materials are shared: replacing an entry of the list
// changes what this renderer draws without copying any material. The procedural meshes have one
// submesh, so the mesh is drawn with the first material of the list; the others cover nothing.
class MeshRenderer : public Component {
public:
    MeshRenderer();
    Mesh* mesh = nullptr;
    const std::vector<Material*>& sharedMaterials() const { return sharedMaterials_; }
    void SetSharedMaterials(std::vector<Material*> materials) { sharedMaterials_ = std::move(materials); }
    Material* sharedMaterial() const { return sharedMaterials_.empty() ? nullptr : sharedMaterials_.front(); }
    // Replaces the first slot (adds one when there is none).
    void SetSharedMaterial(Material* material);
    // The world box around the mesh as the transform places it (the unit shape's box, turned and
    // scaled, so a turned shape gets a looser box); without a mesh, an empty box at the position.
    Bounds bounds() const;

protected:
    // Joins and leaves the Runtime's DrawableRegistry.
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Material*> sharedMaterials_;
};

}  // namespace Engine
