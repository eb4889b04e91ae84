/*
 * Sets up one complete set of level data in memory, so that the level loaders can be tested
 * without the shipped content. The constructor loads the course templates, wires materials,
 * backdrop and level into a single world, makes a matching saved progress live and publishes the
 * game state. Tests then compose logic units from the pillar, obstacle and coin helpers, put them
 * into the level, and create a loader whose pools are filled from the same templates. Units,
 * effects, backdrop units and sprites are owned here and handed out as references or plain
 * pointers, so they are valid only while this object lives.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ObjectTemplate.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Sprite.hpp"
#include "game/level/EnvironmentLoader.hpp"
#include "game/level/ParallaxLoader.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/ActiveObjectEffectScriptable.hpp"
#include "game/model/CourseTemplateSettings.hpp"
#include "game/model/EnvironmentMaterialScriptable.hpp"
#include "game/model/LevelScriptable.hpp"
#include "game/model/LogicUnitScriptable.hpp"
#include "game/model/ParallaxUnitScriptable.hpp"
#include "game/model/ParallaxWorldScriptable.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/WorldScriptable.hpp"
#include "game/scenes/LevelSceneBuilder.hpp"
#include "game/utils/GameSeeds.hpp"
#include "tests/support/LiveGameState.hpp"

namespace LevelTest {

// A game state over one hand-made Story world whose level 1 the tests fill with their own
// logic units, a live saved progress pointing at it, the course shapes, and the Runtime they are
// live in. The assets are declared before the Runtime so they outlive the scene objects that use
// them.
class LevelWorld {
public:
    LevelWorld() {
        // The type is registered before the document is loaded, because each entry in the document
        // names it in its type field. Only the kind is read into the template; the id is what
        // Template() looks it up by.
        database_.RegisterType<Engine::ObjectTemplate>(
            "ObjectTemplate", [](Engine::ObjectTemplate& made, const Engine::AssetReader& reader) {
                made.kind = reader.String("kind");
            });
        database_.LoadDocuments({{"templates.json", R"([
            {"type": "ObjectTemplate", "id": "Pillar Initial", "kind": "pillar"},
            {"type": "ObjectTemplate", "id": "Pillar", "kind": "pillar"},
            {"type": "ObjectTemplate", "id": "Pillar Final", "kind": "pillar"},
            {"type": "ObjectTemplate", "id": "Obstacle 1", "kind": "obstacle"},
            {"type": "ObjectTemplate", "id": "Obstacle 3", "kind": "obstacle"},
            {"type": "ObjectTemplate", "id": "Obstacle 10", "kind": "obstacle"},
            {"type": "ObjectTemplate", "id": "Obstacle 12", "kind": "obstacle"},
            {"type": "ObjectTemplate", "id": "Obstacle 13", "kind": "obstacle"},
            {"type": "ObjectTemplate", "id": "Coin", "kind": "coin"},
            {"type": "ObjectTemplate", "id": "Tile Furthest", "kind": "parallaxTile"},
            {"type": "ObjectTemplate", "id": "Tile Mid", "kind": "parallaxTile"},
            {"type": "ObjectTemplate", "id": "Tile Closest", "kind": "parallaxTile"}
        ])"}});

        // The look stores addresses of elements of the materials array, one element per slot, so a
        // test can tell by address which slot a renderer's material came from.
        look.skyboxMaterial = &materials[0];
        look.deathZoneMaterial = &materials[1];
        look.parallaxMaterial = &materials[2];
        look.pillarStandardMaterial = &materials[3];
        look.pillarMovingOnMatchStartedMaterial = &materials[4];
        look.pillarMovingOnPillarReachedMaterial = &materials[5];
        look.obstacleMaterial = &materials[6];
        look.coinMaterial = &materials[7];
        world.environmentMaterialScriptable = &look;
        world.environmentParallaxScriptable = &backdrop;
        // All eight entries point at the same level, so a test that fills it gets its content
        // whichever index from 0 to 7 is current.
        for (int l = 0; l < 8; ++l) {
            world.levelCollection.push_back(&level);
        }
        state.worldCollection.push_back(&world);

        // The landing zone is a thin slab, 0.02 in y against 1 for the collider, and both share
        // the same 1 by 50 extent in x and z.
        shapes.pillar.collider = {{0, 0, 0}, {1, 1, 50}};
        shapes.pillar.landingZone = {{0, 0.5f, 0}, {1, 0.02f, 50}};
        // The two body parts have their flag set and carry a box of their own, while the spike has
        // the flag off and an empty box. This gives tests both kinds of part in one obstacle.
        shapes.obstacleParts = {
            {"Body", nullptr, {}, {}, {1, 1, 1}, true, {{0, 0, 0}, {1, 1, 40}}},
            {"Body (1)", nullptr, {}, {}, {1.2f, 0.2f, 1.2f}, true, {{0, 0, 0}, {1, 1, 40}}},
            {"Spike", nullptr, {0, 0.6f, 0}, {}, {0.3f, 0.4f, 0.3f}, false, {}}};
        shapes.coin.trigger = {{0, 0, 0}, {1, 1, 50}};
        // A rate of 5 with a lifetime of 0.5 keeps about 2.5 particles alive, and a burst of 3 on
        // top of that still stays well below the cap of 16.
        shapes.coin.glitter.looping = true;
        shapes.coin.glitter.startLifetime = 0.5f;
        shapes.coin.glitter.startSpeed = 1.0f;
        shapes.coin.glitter.startSize = 0.2f;
        shapes.coin.glitter.rateOverTime = 5.0f;
        shapes.coin.glitter.burstCount = 3;
        shapes.coin.glitter.maxParticles = 16;
        shapes.coin.glitter.sizeCurveEnd = 0.0f;

        auto progress = std::make_shared<SensibleData>();
        auto general = std::make_shared<SensibleDataGeneral>();
        general->currentGameType = GameType::Story;
        general->currentWorld = 0;
        general->currentLevel = 1;
        progress->SetGeneral(general);
        auto worlds = std::make_shared<WorldRecordList>();
        auto record = std::make_shared<SensibleDataWorld>();
        record->SetBought(true);
        // Eight records match the eight entries of the world's level collection, so an index that
        // is valid in one is valid in the other.
        record->SetLevelCollection(std::make_shared<LevelRecordList>(8, 0));
        worlds->push_back(record);
        progress->SetWorldCollection(worlds);
        // The progress goes live first: the next call is given only the state, so the saved level
        // it publishes at has to come from the live progress.
        TestSupport::SetLiveProgress(progress);
        TestSupport::PublishMatchStateAtSavedLevel(state);
        // A fixed seed makes seeded choices repeat from run to run, so a test can expect exact
        // results.
        GameSeeds::SetFixedSeed(20240611);
    }

    // A copy would hold pointers into the original's materials, look, backdrop and level. Deleting
    // the copy operations also keeps the compiler from adding move operations.
    LevelWorld(const LevelWorld&) = delete;
    LevelWorld& operator=(const LevelWorld&) = delete;

    // The name must match an id in the constructor's document exactly, spaces included. The
    // reference leads into the database, so it must not be kept longer than this object.
    Engine::ObjectTemplate& Template(const std::string& name) const {
        return database_.Get<Engine::ObjectTemplate>(name);
    }

    // Needs no instance because the caller supplies the template. The addresses of the template
    // and of both effects are stored as they are, so all three must outlive the returned data.
    static PillarLevelSaveData Pillar(Engine::ObjectTemplate& objectTemplate, float x, float y = 0.0f,
                                      float xz = 4.0f, ActiveObjectEffectScriptable* onMatchStarted = nullptr,
                                      ActiveObjectEffectScriptable* onPillarReached = nullptr) {
        return {&objectTemplate, x, y, xz, onMatchStarted, onPillarReached};
    }
    // The first argument picks the overload: a number lands here and gets the plain "Pillar"
    // template with no effects, a template goes to the static form above.
    PillarLevelSaveData Pillar(float x, float y = 0.0f, float xz = 4.0f) const {
        return Pillar(Template("Pillar"), x, y, xz);
    }
    // The fourth value is fixed at 2, so tests vary only place, template and effect. The default
    // height of 10 puts the obstacle above a pillar placed at the default height of 0.
    ObstacleLevelSaveData Obstacle(const std::string& templateName, float x, float y = 10.0f,
                                   ActiveObjectEffectScriptable* effect = nullptr) const {
        return {&Template(templateName), x, y, 2.0f, effect};
    }
    CollectibleLevelSaveData Coin(float x, float y = 12.0f,
                                  ActiveObjectEffectScriptable* effect = nullptr) const {
        return {&Template("Coin"), x, y, 1.5f, effect};
    }

    // The unit lives on the heap behind a unique_ptr, so the returned reference stays good when
    // later calls make the vector grow. The lists are taken by value and moved in, and a unit
    // without obstacles or coins simply gets empty ones.
    LogicUnitScriptable& Unit(std::vector<PillarLevelSaveData> pillars,
                              std::vector<ObstacleLevelSaveData> obstacles = {},
                              std::vector<CollectibleLevelSaveData> coins = {}) {
        auto& unit = *units_.emplace_back(std::make_unique<LogicUnitScriptable>());
        unit.pillarLevelSaveDataCollection = std::move(pillars);
        unit.obstacleLevelSaveDataCollection = std::move(obstacles);
        unit.collectibleLevelSaveDataCollection = std::move(coins);
        return unit;
    }

    // Stores plain pointers to the unit and to those it excludes and takes no ownership. Units
    // made by Unit() meet the lifetime this needs.
    static LogicUnitLevelElement Element(LogicUnitScriptable& unit,
                                         std::vector<LogicUnitScriptable*> excluded = {}) {
        LogicUnitLevelElement element;
        element.logicUnitScriptable = &unit;
        element.logicUnitExclusionCollection = std::move(excluded);
        return element;
    }

    // A move of the pillar by `value` over a second, back and forth for ever, linear.
    ActiveObjectEffectScriptable& MoveEffect(Engine::Vector3 value) {
        auto& effect = *effects_.emplace_back(std::make_unique<ActiveObjectEffectScriptable>());
        effect.inLoop = true;
        effect.objectTweenData.duration = 1.0f;
        effect.objectTweenData.moveEffect = true;
        // With a value of 4 in y the offset is 2 after half a second, 4 after one second and back
        // at 0 after two.
        effect.objectTweenData.moveTweenData = {value, Engine::Ease::Linear, Engine::LoopType::Yoyo};
        return effect;
    }

    // A turn of the object by `degrees` over a second, back and forth for ever, linear.
    ActiveObjectEffectScriptable& TurnEffect(Engine::Vector3 degrees) {
        auto& effect = *effects_.emplace_back(std::make_unique<ActiveObjectEffectScriptable>());
        effect.inLoop = true;
        effect.objectTweenData.duration = 1.0f;
        effect.objectTweenData.rotationEffect = true;
        // Same timing as the move: 90 degrees stands at 45 after half a second and is back at 0
        // after two seconds. The move flag is not touched, so the object only turns.
        effect.objectTweenData.rotationTweenData = {degrees, Engine::Ease::Linear, Engine::LoopType::Yoyo};
        return effect;
    }

    // An environment loader whose pools hold `capacity` objects of every course template.
    EnvironmentLoader& MakeEnvironmentLoader(float spawnRelativeOffset, float deSpawnRelativeOffset,
                                             std::size_t capacity = 8) {
        // The object belongs to the scene of the runtime member and not to the caller, so the
        // returned loader is gone once the runtime is.
        Engine::GameObject& object = Engine::GameObject::Create("Environment Loader");
        EnvironmentLoader& loader = object.AddComponent<EnvironmentLoader>();
        loader.spawnRelativeOffset = spawnRelativeOffset;
        loader.deSpawnRelativeOffset = deSpawnRelativeOffset;
        loader.pillarInitialTemplate = &Template("Pillar Initial");
        loader.obstacleSpecialMaterial = &specialMaterial;
        // These are the nine course templates of the document; the three backdrop tiles are left
        // to the other loader. A template added for course objects needs an entry here too, or
        // this loader has no pool for it.
        for (const char* name : {"Pillar Initial", "Pillar", "Pillar Final", "Obstacle 1", "Obstacle 3",
                                 "Obstacle 10", "Obstacle 12", "Obstacle 13", "Coin"}) {
            // Each entry pairs a template's address with its pool. The save data helpers store
            // addresses obtained from the same Template() lookup, so both sides refer to templates
            // in the same way.
            loader.poolerCollection.push_back(
                {&Template(name), &LevelSceneBuilder::BuildPool(object, Template(name), shapes, capacity)});
        }
        return loader;
    }

    // A backdrop loader whose three pools hold `capacity` tiles each.
    ParallaxLoader& MakeParallaxLoader(float spawnRelativeOffset, float deSpawnRelativeOffset,
                                       std::size_t capacity) {
        Engine::GameObject& object = Engine::GameObject::Create("Parallax Loader");
        ParallaxLoader& loader = object.AddComponent<ParallaxLoader>();
        loader.spawnRelativeOffset = spawnRelativeOffset;
        loader.deSpawnRelativeOffset = deSpawnRelativeOffset;
        const std::pair<ParallaxType, const char*> layers[] = {{ParallaxType::Furthest, "Tile Furthest"},
                                                               {ParallaxType::Mid, "Tile Mid"},
                                                               {ParallaxType::Closest, "Tile Closest"}};
        // Pools are keyed by layer here and not by template, so each layer has exactly one pool
        // and one tile template.
        for (const auto& [layer, name] : layers) {
            loader.poolerCollection[layer] =
                &LevelSceneBuilder::BuildPool(object, Template(name), shapes, capacity);
        }
        return loader;
    }

    // A backdrop unit with one picture per layer.
    ParallaxUnitScriptable& BackdropUnit() {
        auto& unit = *backdropUnits_.emplace_back(std::make_unique<ParallaxUnitScriptable>());
        for (ParallaxType layer : {ParallaxType::Furthest, ParallaxType::Mid, ParallaxType::Closest}) {
            // Every layer of every unit gets a sprite of its own, so two units can be told apart
            // by sprite address. The unit keeps the plain pointer while sprites_ keeps ownership.
            unit.spriteCollection[layer] = sprites_.emplace_back(std::make_unique<Engine::Sprite>()).get();
        }
        return unit;
    }

    // A loader that plans only: nothing is ever within its reach.
    EnvironmentLoader& MakePlanner() {
        EnvironmentLoader& planner = Engine::GameObject::Create("Planner").AddComponent<EnvironmentLoader>();
        // An offset of minus a billion puts the spawn limit far behind any course position. No
        // pools are set up either, so a planner must not be brought to the point of spawning.
        planner.spawnRelativeOffset = -1.0e9f;
        return planner;
    }

    // Looks up the live progress on each call, so changes made through the reference reach the
    // code under test, and a progress made live later is picked up. It dereferences without a
    // check, so a progress must be live.
    SensibleDataGeneral& general() const { return *SensibleDataBaseClass::instanceData()->General(); }

    // What a match start does to the game state and on the bus.
    void StartMatch() { state.SetPreEventLaunchConditions(GameEvent::LevelLoad); }

private:
    // All of these are declared ahead of the runtime. Members are destroyed in reverse order, so
    // scene objects that still point at a unit, an effect or a sprite go first.
    Engine::AssetDatabase database_;
    std::vector<std::unique_ptr<LogicUnitScriptable>> units_;
    std::vector<std::unique_ptr<ActiveObjectEffectScriptable>> effects_;
    std::vector<std::unique_ptr<ParallaxUnitScriptable>> backdropUnits_;
    std::vector<std::unique_ptr<Engine::Sprite>> sprites_;

public:
    // Also declared before the runtime, so it is still there for whatever the scene logs while it
    // is torn down.
    Engine::LogCapture log;
    Engine::Material materials[8];
    // Kept apart from the array so that its address differs from all eight materials of the look,
    // which lets a test see when an obstacle received it.
    Engine::Material specialMaterial;
    EnvironmentMaterialScriptable look;
    ParallaxWorldScriptable backdrop;
    LevelScriptable level;
    WorldScriptable world;
    CourseTemplateSettings shapes;
    SensibleDataOnClientSettings state;
    // Last: scene objects go before the assets they refer to.
    Engine::Runtime runtime;
};

}  // namespace LevelTest
