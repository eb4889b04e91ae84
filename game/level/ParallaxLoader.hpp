#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/SystemRandom.hpp"
#include "game/model/ParallaxType.hpp"
#include "game/utils/SlidingList.hpp"

namespace Engine {
class GameObject;
class ObjectPool;
class Sprite;
}  // namespace Engine
class ParallaxUnitLevelElement;
class SensibleDataOnClientSettings;

// The three-layer backdrop. Each layer is a row of tiles laid left to right from its own pool,
// whose object carries the layer's scale and offset. A seeded random choice strings the world's
// parallax units together (one picture per layer per unit); the loader keeps the chosen pictures
// ahead of the bird, spawns tiles while a row's right edge is within spawnRelativeOffset of the
// reference and despawns those whose right edge lies deSpawnRelativeOffset behind the bird.
// Listens for the whole scene, from creation.
class ParallaxLoader : public Engine::Component {
public:
    // One entry of a row: the picture chosen for it and its tile while spawned.
    struct ParallaxLevelSaveData {
        Engine::Sprite* sprite = nullptr;
        Engine::GameObject* gameObject = nullptr;
    };

    // One layer's row. Entries below nextIndexToDeSpawn are gone (and no longer held), those up
    // to nextIndexToSpawn - 1 are live tiles, the rest are chosen and not yet spawned.
    struct ParallaxMatchData {
        SlidingList<ParallaxLevelSaveData> parallaxeLevelSaveData;
        int nextIndexToSpawn = 0;
        int nextIndexToDeSpawn = 0;
        // The row's own replay of the loader's choice, from the same seed: the unit of its next
        // entry is drawn when it takes one, so a row that lags far behind (a wide layer) needs
        // no list of the units chosen meanwhile.
        std::optional<Engine::SystemRandom> generator;
        const ParallaxUnitLevelElement* last = nullptr;
    };

    // The x at which the menu's backdrop is laid out.
    static constexpr int menuPosition = 100;
    // Each layer's pool object stands this far left of the layer's reference position.
    static constexpr float layerOriginShift = 150.0f;

    // Authored.
    float spawnRelativeOffset = 0.0f;
    float deSpawnRelativeOffset = 0.0f;
    std::map<ParallaxType, Engine::ObjectPool*> poolerCollection;

    SensibleDataOnClientSettings* sensibleDataOnClientSettings = nullptr;
    std::map<ParallaxType, ParallaxMatchData> parallaxMatchDataCollection;
    std::int32_t currentSeed = 0;
    std::optional<Engine::SystemRandom> numberGenerator;
    const ParallaxUnitLevelElement* lastParallaxUnitLevelElement = nullptr;

    // Takes the game state and lays the menu's backdrop.
    void InitializeSession();
    void AnswerTolevelLoad();
    void AnswerToMatchStarted();
    void AnswerToPillarReached();
    void AnswerToMatchExit();

    // Lays every row from the world's first unit and ten chosen ones around the reference x;
    // -1 means the pillar the bird stands on.
    void LoadLevel(int positionToConsider);
    void CalculateNextLogicUnit();
    void SpawnNextPieceOfLevel(float currentPosition);
    void DeSpawnOldestPieceOfLevel();
    void SpawnParallax(ParallaxType parallaxType);
    void DeSpawnParallax(ParallaxType parallaxType);
    // World x of the right edge of the tile of that entry.
    float CalculateXRightBoundary(ParallaxType parallaxType, int index) const;
    void ResetToDefault();
    // Units chosen and not yet entered in the layer's row: a row gets its entry of a unit only
    // when its tile is about to spawn, so an endless backdrop holds a window, not every unit chosen.
    std::size_t UnitsWaiting(ParallaxType parallaxType) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    SensibleDataOnClientSettings& State();
    void TakeNextChosenEntry(ParallaxType parallaxType, ParallaxMatchData& row);
    // The unit a choice following `last` draws.
    const ParallaxUnitLevelElement& Draw(const ParallaxUnitLevelElement& last,
                                         Engine::SystemRandom& generator);

    // Units chosen since the load, the world's first one included.
    std::size_t unitsChosen_ = 0;
};
