#pragma once

namespace Engine {
class AssetDatabase;
}
class GameContent;

// Checks, once at load, everything the game code relies on and does not check itself: a
// course can always be generated, a Story course ends and holds at most three golden coins, no
// two Story levels play alike, every template has a pool large enough, a bird placed on any
// pillar starts clear of it, Story worlds 10 to 12 and only they are the expert worlds, no world
// asks for more golden coins than the worlds before it hold, every
// world's backdrop is its own and its moving pillars stand out, catalogues and the default
// progress are complete. The first problem found is thrown as a
// ContentError naming the file and the field.
class ContentChecker {
public:
    static void Check(const GameContent& content);
    // The checks that stand on the assets alone, over whatever the database holds: each game
    // state's catalogues and world looks, the courses of every level, every backdrop and character. The
    // checks that need the whole game (pools, trail looks, the default progress) are left out.
    static void CheckAssets(const Engine::AssetDatabase& database);
};
