#pragma once

namespace Engine {
class AssetDatabase;
}
class GameContent;

// Teaches the database the per-shape placements ("AspectRatioSettings", content/ui/aspect-ratios.json).
// Refused at load: a shape of the calculator's table missing for an object or for the camera, a
// name that is no shape, a field that is no placement field, a document that is not a UI document.
void RegisterAspectRatioContentTypes(Engine::AssetDatabase& database);

// What can only be checked once every asset is read: at most one placement asset, each element
// it names is in its gameplay UI document, and no element is named twice.
void CheckAspectRatioSettings(const GameContent& content);
