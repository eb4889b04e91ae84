#pragma once

namespace Engine {
class AssetDatabase;
}

// Teaches the database the asset types of the bird and camera scene objects.
void RegisterPlayerContentTypes(Engine::AssetDatabase& database);
