/*
 * Turns the first placement asset of the content into components that let the running scene change
 * its layout by screen shape. It creates the resolver, hands it the tagged main camera and the
 * camera sizes, then walks the placements: each names a document and a path, which is resolved to
 * a live element, given its records and registered with the resolver. The canvases and the camera
 * must exist beforehand, as both are looked up.
 */
#include "game/scenes/AspectRatioSceneBuilder.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Quaternion.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "game/content/GameContent.hpp"
#include "game/screens/UiDocument.hpp"
#include "game/ui/AspectRatioGameobjectData.hpp"
#include "game/ui/AspectRatioObject.hpp"
#include "game/ui/AspectRatioResolver.hpp"
#include "game/ui/AspectRatioSettings.hpp"
#include "game/ui/AspectRatioUtils.hpp"

namespace {

// Looks at direct children only and returns the first match, so a later sibling of the same name
// is not reachable.
Engine::Transform* ChildNamed(const Engine::Transform& parent, std::string_view name) {
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        Engine::Transform& child = parent.GetChild(i);
        if (child.gameObject().name() == name) {
            return &child;
        }
    }
    return nullptr;
}

// The element at the path under the document's canvas (checked to exist when content loaded).
Engine::Transform& Find(const Engine::GameObject& uiRoot, const std::string& canvas,
                        const std::string& path) {
    Engine::Transform* at = ChildNamed(uiRoot.transform(), canvas);
    std::size_t start = 0;
    // Goes down one level per path segment. For "Panel/Title", 11 characters long, the first slash
    // is at 5, so "Panel" is taken and start becomes 6; then no slash is found, slash becomes 11,
    // "Title" is taken and start becomes 12, which ends the loop. A missing segment ends it with
    // null.
    while (at != nullptr && start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        at = ChildNamed(*at, std::string_view(path).substr(start, slash - start));
        start = slash + 1;
    }
    if (at == nullptr) {
        throw Engine::InvalidOperationException("The UI element " + path + " of " + canvas + " was not made");
    }
    return *at;
}

// Takes the record by value, so each shape starts from the same laid-out state; a field the
// placement leaves out keeps its laid-out value.
AspectRatioGameobjectData Placed(AspectRatioGameobjectData record,
                                 const AspectRatioSettings::Placement& placement) {
    record.position = placement.position.value_or(record.position);
    record.sizeDelta = placement.sizeDelta.value_or(record.sizeDelta);
    record.anchoredPosition = placement.anchoredPosition.value_or(record.anchoredPosition);
    record.anchoredMin = placement.anchoredMin.value_or(record.anchoredMin);
    record.anchoredMax = placement.anchoredMax.value_or(record.anchoredMax);
    record.scale = placement.scale.value_or(record.scale);
    // The placement gives Euler angles while the record holds a quaternion, hence the conversion
    // in place of value_or.
    if (placement.rotation) {
        record.rotation = Engine::Quaternion::Euler(*placement.rotation);
    }
    return record;
}

}  // namespace

void AspectRatioSceneBuilder::Build(const GameContent& content, Engine::GameObject& uiRoot) {
    const auto all = content.database().All<AspectRatioSettings>();
    if (all.empty()) {
        return;
    }
    const AspectRatioSettings& settings = *all.front();
    auto& resolver = Engine::GameObject::Create("Aspect Ratio Resolver").AddComponent<AspectRatioResolver>();
    Engine::GameObject* camera = Engine::GameObject::FindWithTag("MainCamera");
    if (camera == nullptr) {
        throw Engine::InvalidOperationException("The gameplay scene has no main camera to adapt");
    }
    resolver.mainCamera = &camera->GetRequiredComponent<Engine::Camera>();
    resolver.ortographicSizeCollection = settings.ortographicSizeCollection;
    resolver.gameobjectCollection.reserve(settings.objects.size());
    for (const AspectRatioSettings::Object& object : settings.objects) {
        const auto& document = content.database().Get<UiDocument>(object.document);
        Engine::Transform& transform = Find(uiRoot, document.canvasName, object.path);
        auto& adapted = transform.gameObject().AddComponent<AspectRatioObject>();
        adapted.ownTransform = &transform;
        // Filled once from the element as its document placed it, and the common base for the
        // records of the different shapes.
        AspectRatioGameobjectData laidOut;
        AspectRatioUtils::CopyByTransform(laidOut, transform);
        for (const auto& [type, placement] : object.aspectRatioDataCollection) {
            adapted.aspectRatioDataCollection.emplace(type, Placed(laidOut, placement));
        }
        resolver.gameobjectCollection.emplace_back(&transform, &adapted);
    }
}
