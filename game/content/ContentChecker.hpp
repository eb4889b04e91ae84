#pragma once

namespace Engine {
class AssetDatabase;
}
class GameContent;

// Checks, once at load, everything the game code relies on and does not check itself: a
// course can always be generated, a Story course ends and holds at most three golden coins,
// every template has a pool, catalogues and the default progress are complete. The first
// problem found is thrown as a ContentError naming the file and the field.
class ContentChecker {
public:
    static void Check(const GameContent& content);
};
