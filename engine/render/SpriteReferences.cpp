/*
 * Gathers the set of sprites that objects in the loaded scenes refer to. InLoadedScenes lists the
 * scenes, and Collect searches the hierarchy under each root object and inserts what it finds into
 * one shared set. Duplicates collapse in the set, and null references are let in along the way and
 * removed once at the end.
 */
#include "engine/render/SpriteReferences.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/UiImage.hpp"

namespace Engine {

namespace {

void Collect(const GameObject& root, std::unordered_set<const Sprite*>& out) {
    std::vector<SpriteRenderer*> sprites;
    // The true argument includes inactive objects, whose pictures would otherwise be missing from
    // the set.
    root.GetComponentsInChildren(sprites, true);
    for (const SpriteRenderer* renderer : sprites) {
        out.insert(renderer->sprite);
    }
    std::vector<UiImage*> images;
    root.GetComponentsInChildren(images, true);
    for (const UiImage* image : images) {
        out.insert(image->sprite.texture);
        // An override is added besides the image's own sprite, not instead of it, so both pictures
        // count as referenced.
        if (image->overrideSprite != nullptr) {
            out.insert(image->overrideSprite->texture);
        }
    }
    std::vector<MeshRenderer*> meshes;
    root.GetComponentsInChildren(meshes, true);
    for (const MeshRenderer* renderer : meshes) {
        for (const Material* material : renderer->sharedMaterials()) {
            if (material != nullptr) {
                out.insert(material->texture);
            }
        }
    }
}

}  // namespace

std::unordered_set<const Sprite*> SpriteReferences::InLoadedScenes() {
    std::unordered_set<const Sprite*> referenced;
    std::vector<Scene*> scenes = Runtime::Current().Scenes().LoadedScenes();
    if (Scene* persistent = Runtime::Current().Scenes().persistentSceneIfAny()) {
        scenes.push_back(persistent);
    }
    for (const Scene* scene : scenes) {
        for (const GameObject* root : scene->GetRootGameObjects()) {
            Collect(*root, referenced);
        }
    }
    // Several of the inserts above do not check for null, so this single erase keeps nullptr out
    // of the result.
    referenced.erase(nullptr);
    return referenced;
}

}  // namespace Engine
