/*
 * Lays a row of backdrop tiles for each layer ahead of the bird and takes back those far behind
 * it. A planner draws units from the world's list with a seeded generator; each row repeats the
 * same draws from its own copy, so equal indices show the same unit in every layer. LoadLevel
 * needs the rows empty, so ResetToDefault comes before it. After that a landing plans one more
 * unit, spawns what comes within reach and despawns what has fallen behind.
 */
#include "game/level/ParallaxLoader.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/EnumNames.hpp"
#include "game/model/EnvironmentMaterialScriptable.hpp"
#include "game/model/ParallaxUnitScriptable.hpp"
#include "game/model/ParallaxWorldScriptable.hpp"
#include "game/utils/GameSeeds.hpp"

namespace {

// Units chosen ahead when a row is laid, after the world's first one.
constexpr int unitsChosenAtLoad = 10;

// LoadLevel makes one row for each of these, so each needs a pool, an entry in the world's
// parallax data and a sprite in every unit used; At throws where one is missing.
constexpr ParallaxType layers[] = {ParallaxType::Furthest, ParallaxType::Mid, ParallaxType::Closest};

std::string MemberName(ParallaxType parallaxType) {
    if (const auto name = EnumNames::NameOf(parallaxType, EnumNames::ParallaxTypes)) {
        return std::string(*name);
    }
    throw Engine::ArgumentOutOfRangeException("parallaxType", std::to_string(static_cast<int>(parallaxType)));
}

// Unlike operator[], a missing key throws and adds nothing, and the same body serves const and
// mutable maps. A key without a name throws from MemberName instead.
template <class Map>
auto& At(Map& map, ParallaxType key) {
    const auto found = map.find(key);
    if (found == map.end()) {
        throw Engine::KeyNotFoundException(MemberName(key));
    }
    return found->second;
}

}  // namespace

void ParallaxLoader::Awake() {
    ListenTo<&ParallaxLoader::AnswerTolevelLoad>(GameEvent::LevelLoad, this);
    ListenTo<&ParallaxLoader::AnswerToMatchStarted>(GameEvent::MatchStarted, this);
    // Both kinds of landing share one handler, so either one plans exactly one unit.
    ListenTo<&ParallaxLoader::AnswerToPillarReached>(GameEvent::NormalLanding2, this);
    ListenTo<&ParallaxLoader::AnswerToPillarReached>(GameEvent::PerfectLanding2, this);
    ListenTo<&ParallaxLoader::AnswerToMatchExit>(GameEvent::MatchExit, this);
    ListenTo<&ParallaxLoader::InitializeSession>(GameEvent::SwitchAccountCompleted, this);
}

void ParallaxLoader::OnDestroy() {
    StopListeningTo<&ParallaxLoader::AnswerTolevelLoad>(GameEvent::LevelLoad, this);
    StopListeningTo<&ParallaxLoader::AnswerToMatchStarted>(GameEvent::MatchStarted, this);
    StopListeningTo<&ParallaxLoader::AnswerToPillarReached>(GameEvent::NormalLanding2, this);
    StopListeningTo<&ParallaxLoader::AnswerToPillarReached>(GameEvent::PerfectLanding2, this);
    StopListeningTo<&ParallaxLoader::AnswerToMatchExit>(GameEvent::MatchExit, this);
    StopListeningTo<&ParallaxLoader::InitializeSession>(GameEvent::SwitchAccountCompleted, this);
}

void ParallaxLoader::Start() {
    InitializeSession();
}

SensibleDataOnClientSettings& ParallaxLoader::State() {
    // An event may come before this component's first frame.
    if (sensibleDataOnClientSettings == nullptr) {
        sensibleDataOnClientSettings = GameplaySceneManager::sensibleDataOnClientSettings();
    }
    return *sensibleDataOnClientSettings;
}

void ParallaxLoader::InitializeSession() {
    sensibleDataOnClientSettings = GameplaySceneManager::sensibleDataOnClientSettings();
    ResetToDefault();
    LoadLevel(menuPosition);
}

// Only clears; the new rows are laid when the match starts.
void ParallaxLoader::AnswerTolevelLoad() {
    ResetToDefault();
}

// Does not clear first: it relies on the level load having emptied the rows, as LoadLevel throws
// on a row that is already there.
void ParallaxLoader::AnswerToMatchStarted() {
    LoadLevel(-1);
}

void ParallaxLoader::AnswerToMatchExit() {
    ResetToDefault();
    LoadLevel(menuPosition);
}

void ParallaxLoader::AnswerToPillarReached() {
    CalculateNextLogicUnit();
    SpawnNextPieceOfLevel(State().GetPillarPosition(State().pillarReached));
    DeSpawnOldestPieceOfLevel();
}

// The pools take back their tiles together with the rows. A tile left out would be older than
// those of the next course, and DespawnOldest would take it in place of that course's own.
void ParallaxLoader::ResetToDefault() {
    for (const auto& [layer, pool] : poolerCollection) {
        pool->DespawnAll();
    }
    parallaxMatchDataCollection.clear();
    unitsChosen_ = 0;
}

// Builds a whole course from a new seed. The reference x for the first spawn is
// positionToConsider, except that -1 stands for the pillar the bird has reached and so cannot
// serve as a position.
void ParallaxLoader::LoadLevel(int positionToConsider) {
    SensibleDataOnClientSettings& state = State();
    const ParallaxWorldScriptable& world = *state.currentParallaxEnvironment;
    for (const auto& [layer, pool] : poolerCollection) {
        const ParallaxData& data = At(world.parallaxDataCollection, layer);
        // Scale and position must be set before any tile spawns: tiles are placed in the pool's
        // local space, and CalculateXRightBoundary measures through the same transform.
        pool->poolTransform().SetLocalScale({data.xScale, data.yScale, 1.0f});
        pool->poolTransform().SetLocalPosition(data.firstElementPosition -
                                               Engine::Vector3(layerOriginShift, 0, 0));
    }
    currentSeed = GameSeeds::NextSeed();
    numberGenerator.emplace(currentSeed);

    // The opening unit is fixed, not drawn. Counting it as chosen here gives each new row exactly
    // one entry to take before the planner draws.
    lastParallaxUnitLevelElement = &world.parallaxUnitLevelElementCollection.at(0);
    unitsChosen_ = 1;
    for (const ParallaxType layer : layers) {
        if (!parallaxMatchDataCollection.try_emplace(layer).second) {
            throw Engine::InvalidOperationException(
                std::string("The backdrop already has a row for the layer ") + MemberName(layer) + ".");
        }
        ParallaxMatchData& row = parallaxMatchDataCollection[layer];
        // Copied before the planner's first draw. A copy taken any later would skip draws, and the
        // row would show other units than its neighbours.
        row.generator = numberGenerator;
        row.last = nullptr;
        TakeNextChosenEntry(layer, row);
        // The first tile is spawned here because SpawnNextPieceOfLevel measures from the last
        // spawned index, which would be -1 for an untouched row.
        SpawnParallax(layer);
    }
    // One fixed unit and ten drawn make eleven, so each row, holding one entry, has ten waiting
    // for the loop below.
    for (int unit = 0; unit < unitsChosenAtLoad; ++unit) {
        CalculateNextLogicUnit();
    }
    // The rows are laid with the whole opening choice; later units wait until a tile needs them.
    for (auto& [layer, row] : parallaxMatchDataCollection) {
        while (UnitsWaiting(layer) > 0) {
            TakeNextChosenEntry(layer, row);
        }
    }
    SpawnNextPieceOfLevel(positionToConsider != -1 ? static_cast<float>(positionToConsider)
                                                   : state.GetPillarPosition(state.pillarReached));
}

void ParallaxLoader::CalculateNextLogicUnit() {
    lastParallaxUnitLevelElement = &Draw(*lastParallaxUnitLevelElement, *numberGenerator);
    ++unitsChosen_;
}

const ParallaxUnitLevelElement& ParallaxLoader::Draw(const ParallaxUnitLevelElement& last,
                                                     Engine::SystemRandom& generator) {
    const auto& elements = State().currentParallaxEnvironment->parallaxUnitLevelElementCollection;
    // Counting the candidates and walking to the drawn one picks what a list of them would.
    int candidates = 0;
    for (const ParallaxUnitLevelElement& element : elements) {
        candidates += last.Excludes(element.parallaxUnitScriptable) ? 0 : 1;
    }
    // With elements A, B, C, D and B excluded there are 3 candidates. A draw of 1 passes A and
    // drops to 0, B is skipped without counting, and C is returned. With no candidates the walk
    // finds nothing and the throw below is reached.
    int drawn = generator.Next(0, candidates);
    for (const ParallaxUnitLevelElement& element : elements) {
        if (!last.Excludes(element.parallaxUnitScriptable) && drawn-- == 0) {
            return element;
        }
    }
    throw Engine::ArgumentOutOfRangeException(
        "index", std::to_string(drawn),
        "No parallax unit may follow '" + last.parallaxUnitScriptable->name() + "'.");
}

std::size_t ParallaxLoader::UnitsWaiting(ParallaxType parallaxType) const {
    // Cannot wrap below zero, because a row takes an entry only while a chosen unit is waiting for
    // it. The row's size has to go on counting dropped entries, as its indices do.
    return unitsChosen_ - At(parallaxMatchDataCollection, parallaxType).parallaxeLevelSaveData.size();
}

// Calls must follow the planner's order, one for each chosen unit. The row's last element feeds
// the next draw, so skipping or repeating a call would shift every later tile of that layer.
void ParallaxLoader::TakeNextChosenEntry(ParallaxType parallaxType, ParallaxMatchData& row) {
    // The first entry is the world's first unit, each later one the row's next draw.
    const ParallaxUnitLevelElement& element =
        row.last == nullptr ? State().currentParallaxEnvironment->parallaxUnitLevelElementCollection.at(0)
                            : Draw(*row.last, *row.generator);
    row.last = &element;
    row.parallaxeLevelSaveData.push_back(
        {At(element.parallaxUnitScriptable->spriteCollection, parallaxType), nullptr});
}

void ParallaxLoader::SpawnNextPieceOfLevel(float currentPosition) {
    for (auto& [layer, row] : parallaxMatchDataCollection) {
        // With a reach of 100, the bird at 50 and the last right edge at 130, 80 is under 100 and
        // a tile spawns; if that moves the edge to 160, 110 ends the loop.
        while (spawnRelativeOffset >
               CalculateXRightBoundary(layer, row.nextIndexToSpawn - 1) - currentPosition) {
            // Each row takes the entry of a chosen unit only when its tile is about to spawn.
            if (row.nextIndexToSpawn >= static_cast<int>(row.parallaxeLevelSaveData.size())) {
                if (UnitsWaiting(layer) == 0) {
                    // Leaves only this row; the other layers still get their turn.
                    break;
                }
                TakeNextChosenEntry(layer, row);
            }
            SpawnParallax(layer);
        }
    }
}

void ParallaxLoader::DeSpawnOldestPieceOfLevel() {
    const float birdPosition = State().GetPillarPosition(State().pillarReached);
    for (auto& [layer, row] : parallaxMatchDataCollection) {
        // Right edges grow with the index, so the first tile still near enough ends the loop. With
        // an offset of 40 and the bird at 200, an edge at 150 goes and one at 165 stays.
        while (row.nextIndexToDeSpawn < row.nextIndexToSpawn &&
               deSpawnRelativeOffset <
                   birdPosition - CalculateXRightBoundary(layer, row.nextIndexToDeSpawn)) {
            DeSpawnParallax(layer);
        }
        row.parallaxeLevelSaveData.DropBefore(static_cast<std::size_t>(row.nextIndexToDeSpawn));
    }
}

float ParallaxLoader::CalculateXRightBoundary(ParallaxType parallaxType, int index) const {
    // The tile of entry i stands i tile widths right of its pool object, which carries the
    // layer's scale; computed from the pool so entries whose tile is gone answer the same.
    const ParallaxData& data =
        At(sensibleDataOnClientSettings->currentParallaxEnvironment->parallaxDataCollection, parallaxType);
    // For a pool at world x 5, scaled 1.5 under an unscaled parent, with tiles 20 wide, index 3
    // stands at 5 + 60 * 1.5 = 95 and its right edge is at 95 + 15 = 110. The state pointer is
    // read directly because this method is const, so callers must have gone through State() first.
    const Engine::Transform& layerTransform = At(poolerCollection, parallaxType)->poolTransform();
    const float tileX = layerTransform.TransformPoint({data.tileValue.x * static_cast<float>(index), 0, 0}).x;
    return tileX + data.tileValue.x * 0.5f * data.xScale;
}

void ParallaxLoader::SpawnParallax(ParallaxType parallaxType) {
    SensibleDataOnClientSettings& state = State();
    const ParallaxData& data = At(state.currentParallaxEnvironment->parallaxDataCollection, parallaxType);
    ParallaxMatchData& row = At(parallaxMatchDataCollection, parallaxType);
    Engine::ObjectPool& pool = *At(poolerCollection, parallaxType);
    // Advanced before the spawn is tried, so a failed spawn leaves a gap at its index and the loop
    // in SpawnNextPieceOfLevel still moves on.
    const int index = row.nextIndexToSpawn++;
    ParallaxLevelSaveData& entry = row.parallaxeLevelSaveData.at(static_cast<std::size_t>(index));
    Engine::GameObject* tile = pool.Spawn({data.tileValue.x * static_cast<float>(index), 0, 0},
                                          Engine::Quaternion::identity(), &pool.poolTransform());
    if (tile == nullptr) {
        Engine::Log::Error(pool.poolName() + " parallax index " + std::to_string(index));
        return;
    }
    tile->SetName(std::string(MemberName(parallaxType)) + " " + std::to_string(index));
    Engine::SpriteRenderer& renderer = tile->GetRequiredComponent<Engine::SpriteRenderer>();
    renderer.sprite = entry.sprite;
    renderer.sharedMaterial = state.currentMaterialEnvironment->parallaxMaterial;
    // The same width sets the step between tiles and the half width in CalculateXRightBoundary, so
    // the three must change together.
    renderer.size = data.tileValue;
    renderer.SetEnabled(true);
    entry.gameObject = tile;
}

void ParallaxLoader::DeSpawnParallax(ParallaxType parallaxType) {
    ParallaxMatchData& row = At(parallaxMatchDataCollection, parallaxType);
    ParallaxLevelSaveData& entry =
        row.parallaxeLevelSaveData.at(static_cast<std::size_t>(row.nextIndexToDeSpawn++));
    // An entry whose spawn failed has no tile; despawning the pool's oldest would take another's.
    if (entry.gameObject != nullptr) {
        // Tiles of a layer spawn and despawn in index order, so the pool's oldest is the one this
        // entry holds.
        At(poolerCollection, parallaxType)->DespawnOldest();
        entry.gameObject = nullptr;
    }
}
