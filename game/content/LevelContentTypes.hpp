#pragma once

namespace Engine {
class AssetDatabase;
}

// Teaches the database the level's own asset types (the course templates' shapes).
void RegisterLevelContentTypes(Engine::AssetDatabase& database);
