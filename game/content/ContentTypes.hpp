#pragma once

namespace Engine {
class AssetDatabase;
}

// Teaches the database every asset type of the game and how each is read from JSON.
class ContentTypes {
public:
    static void Register(Engine::AssetDatabase& database);
};
