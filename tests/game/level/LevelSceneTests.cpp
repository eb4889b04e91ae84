/*
 * Builds the level scene and its course objects from the game's own content files and checks that
 * they fit together: colliders deep enough to meet the bird, pools filled and wired, tags and
 * components where they are looked up, and courses that run to their end. One GameContent, loaded
 * on first use, serves the tests that need valid content, and each of those makes its own Runtime
 * before creating objects. The tests of rejected content instead read the files as text, change or
 * drop the course templates, and expect the GameContent constructor to throw a ContentError.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/ContentError.hpp"
#include "engine/bus/UIEventBus.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/content/GameContent.hpp"
#include "game/level/CollectibleManager.hpp"
#include "game/level/CourseTemplateBuilder.hpp"
#include "game/level/DeathZoneManager.hpp"
#include "game/level/EnvironmentLoader.hpp"
#include "game/level/MainMenuPillarManager.hpp"
#include "game/level/ObstacleManager.hpp"
#include "game/level/ParallaxLoader.hpp"
#include "game/level/PillarManager.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/CourseTemplateSettings.hpp"
#include "game/model/EnvironmentLoaderSettings.hpp"
#include "game/model/LogicUnitScriptable.hpp"
#include "game/model/ParallaxLoaderSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/SensibleDataOnServerSettings.hpp"
#include "game/model/WorldScriptable.hpp"
#include "game/scenes/LevelSceneBuilder.hpp"
#include "game/utils/GameSeeds.hpp"
#include "tests/support/LiveGameState.hpp"

namespace {

using Json = nlohmann::json;
using Documents = std::vector<std::pair<std::filesystem::path, std::string>>;

// The build supplies the folder as a macro. The rejection tests also use it as the base for the
// relative document paths.
const std::filesystem::path contentFolder = PILLARHOP_SOURCE_CONTENT_DIR;
// A fixed z, kept here and not read from the content, so a change of the content cannot shift the
// limit along with the shapes it is checked against.
constexpr float birdPlaneZ = 20.0f;

// A function-local static, so the files are read once and only when a test first asks. The content
// is const, but gameState() gives access to a state that can be changed, and such changes stay
// visible to later tests in the same process.
const GameContent& ShippedContent() {
    static const GameContent content(contentFolder);
    return content;
}

// The far end in z of every collider of the object and its children, as built and scaled.
std::vector<std::pair<std::string, float>> ColliderReach(const Engine::GameObject& object) {
    std::vector<Engine::BoxCollider*> boxes;
    object.GetComponentsInChildren(boxes, true);
    std::vector<std::pair<std::string, float>> reach;
    for (const Engine::BoxCollider* box : boxes) {
        const float scaleZ = box->transform().lossyScale().z;
        // Half the box beyond its centre, times the scale accumulated from all parents: centre 0,
        // size 2 and scale 10 give 10. Positions are left out, so this is a depth measured from
        // the part's own origin. It holds for parts turned about z, which leaves z extents alone;
        // a tilt about x or y would change the real depth.
        reach.emplace_back(box->gameObject().name(), (box->center().z + 0.5f * box->size().z) * scaleZ);
    }
    return reach;
}

TEST(LevelScene, EveryShippedCourseObjectReachesTheBirdsPlane) {
    const GameContent& content = ShippedContent();
    const CourseTemplateSettings& shapes = LevelSceneBuilder::CourseTemplates(content);
    Engine::Runtime runtime;
    Engine::GameObject& holder = Engine::GameObject::Create("Holder");
    int checked = 0;
    // Builds one object, scales it as the course data says, measures it and removes it again, so
    // the holder is empty for the next one. An ASSERT in here leaves only the lambda, so the
    // remaining objects are still checked.
    const auto check = [&](const Engine::ObjectTemplate* objectTemplate, Engine::Vector3 scale,
                           const std::string& what) {
        Engine::GameObject& made = CourseTemplateBuilder::Build(*objectTemplate, shapes, holder.transform());
        // The scale is set before measuring because lossyScale feeds the result; a box that
        // reaches far enough at scale 1 can fall short when scaled down.
        made.transform().SetLocalScale(scale);
        const auto reach = ColliderReach(made);
        ASSERT_FALSE(reach.empty()) << what;
        for (const auto& [part, z] : reach) {
            EXPECT_GE(z, birdPlaneZ) << what << " part " << part;
        }
        Engine::DestroyImmediate(made);
        ++checked;
    };
    for (const LogicUnitScriptable* unit : content.gameState().logicUnitCollection) {
        for (const PillarLevelSaveData& pillar : unit->pillarLevelSaveDataCollection) {
            // Depth comes from xzDimension, so narrow pillars are the critical ones. The y scale
            // follows yPosition, 3 giving 35, and does not affect the reach in z.
            check(pillar.templateReference,
                  {pillar.xzDimension, 2 * pillar.yPosition + 29, pillar.xzDimension},
                  unit->name() + " pillar");
        }
        for (const ObstacleLevelSaveData& obstacle : unit->obstacleLevelSaveDataCollection) {
            check(obstacle.templateReference, Engine::Vector3::one() * obstacle.xzyDimension,
                  unit->name() + " obstacle");
        }
        for (const CollectibleLevelSaveData& coin : unit->collectibleLevelSaveDataCollection) {
            check(coin.templateReference, Engine::Vector3::one() * coin.xzyDimension, unit->name() + " coin");
        }
    }
    // Guards against an empty pass: with no units or empty lists the loops would check nothing and
    // the test would still succeed.
    EXPECT_GT(checked, 100);
}

TEST(LevelScene, BuildMakesTheLoadersWithFilledPoolsTheDeathStripAndTheMenuPillar) {
    const GameContent& content = ShippedContent();
    // Declared before the scene is built, so it outlives the references taken to scene objects
    // below.
    Engine::Runtime runtime;
    LevelSceneBuilder::Build(content);

    Engine::GameObject* loaderObject = Engine::GameObject::Find("Environment Loader");
    ASSERT_NE(loaderObject, nullptr);
    const EnvironmentLoader& loader = *loaderObject->GetComponent<EnvironmentLoader>();
    const EnvironmentLoaderSettings& settings = content.environmentLoaderSettings();
    EXPECT_EQ(loader.spawnRelativeOffset, settings.spawnRelativeOffset);
    EXPECT_EQ(loader.pillarInitialTemplate, settings.pillarInitialTemplate);
    // Stops the test on a mismatch, because the loop below indexes both collections with the same
    // p.
    ASSERT_EQ(loader.poolerCollection.size(), settings.poolerCollection.size());
    for (std::size_t p = 0; p < settings.poolerCollection.size(); ++p) {
        const Engine::ObjectPool& pool = *loader.poolerCollection[p].pool;
        // Entries are compared by position, so the loader has to keep the order of the settings.
        EXPECT_EQ(loader.poolerCollection[p].objectTemplate, settings.poolerCollection[p].objectTemplate);
        EXPECT_EQ(pool.capacity(), static_cast<std::size_t>(settings.poolerCollection[p].capacity));
        // Pools are filled during Build, and no frame has been stepped yet, so no object has been
        // handed out.
        EXPECT_EQ(pool.availableCount(), pool.capacity());
        // x and y at the world's origin, so course and bird x compare directly; z in the bird's plane.
        EXPECT_EQ(pool.poolTransform().position(),
                  Engine::Vector3(0.0f, 0.0f, LevelSceneBuilder::CourseTemplates(content).coursePlaneZ))
            << pool.poolName();
    }

    const ParallaxLoader& parallax =
        *Engine::GameObject::Find("Parallax Loader")->GetComponent<ParallaxLoader>();
    // Three pools, one per parallax layer, looked up by layer and not by position.
    ASSERT_EQ(parallax.poolerCollection.size(), 3u);
    EXPECT_EQ(parallax.poolerCollection.at(ParallaxType::Mid)->capacity(),
              static_cast<std::size_t>(
                  content.parallaxLoaderSettings().poolerCollection.at(ParallaxType::Mid).capacity));

    const CourseTemplateSettings& shapes = LevelSceneBuilder::CourseTemplates(content);
    Engine::GameObject* strip = Engine::GameObject::Find("Death Zone");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->transform().position(), shapes.deathZone.position);
    const DeathZoneManager& zone = *strip->GetComponent<DeathZoneManager>();
    // The manager must hold the transform and renderer of its own strip object, not those of a
    // copy or of another object.
    EXPECT_EQ(zone.ownTransform, &strip->transform());
    EXPECT_EQ(zone.ownRenderer, strip->GetComponent<Engine::MeshRenderer>());

    Engine::GameObject* menuPillar = Engine::GameObject::FindWithTag("PillarMenu");
    ASSERT_NE(menuPillar, nullptr);
    EXPECT_NE(menuPillar->GetComponent<MainMenuPillarManager>(), nullptr);
    const Engine::BoxCollider* collider = menuPillar->GetComponent<Engine::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    // The menu pillar is solid, unlike a course pillar's landing zone, which is a trigger.
    EXPECT_FALSE(collider->isTrigger());
    // This pillar has a place of its own in the scene, so its world z is added to the scaled depth
    // before comparing with the bird's plane.
    EXPECT_GE((collider->center().z + 0.5f * collider->size().z) * menuPillar->transform().lossyScale().z +
                  menuPillar->transform().position().z,
              birdPlaneZ);
}

TEST(LevelScene, TheTemplatesAreBuiltAsTheBirdLooksThemUp) {
    const GameContent& content = ShippedContent();
    const CourseTemplateSettings& shapes = LevelSceneBuilder::CourseTemplates(content);
    Engine::Runtime runtime;
    Engine::Transform& holder = Engine::GameObject::Create("Holder").transform();
    const auto& templates = content.database();

    // The bird asks a "Pillar" trigger's own object for the pillar, and reads its top.
    Engine::GameObject& pillar = CourseTemplateBuilder::Build(
        templates.Get<Engine::ObjectTemplate>("Template Pillar"), shapes, holder);
    const PillarManager* pillarManager = pillar.GetComponent<PillarManager>();
    ASSERT_NE(pillarManager, nullptr);
    ASSERT_NE(pillarManager->landingZoneTrigger, nullptr);
    EXPECT_TRUE(pillarManager->landingZoneTrigger->isTrigger());
    EXPECT_TRUE(pillarManager->landingZoneTrigger->CompareTag("Pillar"));
    // The trigger has to sit on the pillar's root object. On a child, a lookup of PillarManager on
    // the trigger's own object would find nothing.
    EXPECT_EQ(&pillarManager->landingZoneTrigger->gameObject(), &pillar);
    EXPECT_TRUE(pillarManager->ownRigidbody->isKinematic());

    // It asks an "Obstacle" trigger's parent for the obstacle.
    Engine::GameObject& obstacle = CourseTemplateBuilder::Build(
        templates.Get<Engine::ObjectTemplate>("Template Obstacle 3"), shapes, holder);
    const ObstacleManager& obstacleManager = *obstacle.GetComponent<ObstacleManager>();
    // An empty collection would let the loop below pass without checking a trigger.
    ASSERT_FALSE(obstacleManager.colliderCollection.empty());
    for (const Engine::Collider* trigger : obstacleManager.colliderCollection) {
        EXPECT_TRUE(trigger->isTrigger());
        EXPECT_TRUE(trigger->CompareTag("Obstacle"));
        // Here the trigger sits one level down, directly under the obstacle, so a single step to
        // the parent finds the manager. Another object in between would break that lookup.
        EXPECT_EQ(trigger->transform().parent(), &obstacle.transform());
    }
    // Parts are found by name, which is why two parts of one name are rejected when the content
    // loads.
    EXPECT_NE(obstacle.transform().Find("Body (1)"), nullptr);

    // And a "Collectible" trigger's own object for the coin.
    Engine::GameObject& coin =
        CourseTemplateBuilder::Build(templates.Get<Engine::ObjectTemplate>("Template Coin"), shapes, holder);
    const CollectibleManager& coinManager = *coin.GetComponent<CollectibleManager>();
    EXPECT_EQ(&coinManager.trigger->gameObject(), &coin);
    EXPECT_TRUE(coinManager.trigger->CompareTag("Collectible"));
    // The particle limit is taken from the shape settings when the coin is built.
    EXPECT_EQ(coinManager.ownParticleSystem->settings.maxParticles, shapes.coin.glitter.maxParticles);

    // Template Trail is no course object, so Build refuses it with a ContentError instead of
    // returning an object without a manager.
    EXPECT_THROW(
        CourseTemplateBuilder::Build(templates.Get<Engine::ObjectTemplate>("Template Trail"), shapes, holder),
        Engine::ContentError);
}

// Plays every shipped course by sending the landing names (no bird, no physics steps): the pools
// never run dry and the pillar after the bird's is always out.
TEST(LevelScene, EveryShippedCourseRunsOnItsPools) {
    const GameContent& content = ShippedContent();
    // Captures log messages from before the scene is built until the check at the end, so the
    // build and all courses are covered.
    Engine::LogCapture log;
    Engine::Runtime runtime;
    // The live progress starts from the content's defaults; play then changes it to select a
    // course.
    SensibleData& progress = TestSupport::SetLiveProgressFrom(content.defaultProgress());
    SensibleDataOnClientSettings& state = content.gameState();
    TestSupport::PublishMatchStateAtSavedLevel(state);
    LevelSceneBuilder::Build(content);
    const EnvironmentLoader& loader =
        *Engine::GameObject::Find("Environment Loader")->GetComponent<EnvironmentLoader>();
    // Fixed before the first frame, because the parallax rows are drawn in that frame.
    GameSeeds::SetFixedSeed(1);
    runtime.StepFrames(1);

    // Plays one course. The ASSERTs and the early return leave only this lambda, so a course that
    // fails does not keep the later ones from being played.
    const auto play = [&](GameType type, int world, int level, int seed, int landings) {
        SensibleDataGeneral& general = *progress.General();
        general.currentGameType = type;
        general.currentWorld = world;
        general.currentLevel = level;
        GameSeeds::SetFixedSeed(seed);
        // Type, world and level have to be in the progress before this call, which is given
        // nothing but the event.
        state.SetPreEventLaunchConditions(GameEvent::LevelLoad);
        const std::string where = "world " + std::to_string(world) + " level " + std::to_string(level);
        for (int landing = 1; landing <= landings; ++landing) {
            // True when the pillar after the bird's is the last one planned: with 30 pillars, at
            // pillarReached 28. The course counts as finished there, without a landing on the
            // final pillar.
            if (state.currentPillarCollection->size() == static_cast<std::size_t>(state.pillarReached + 2)) {
                return;
            }
            // nextPillarToSpawn is the first index not yet out, so it must lie beyond
            // pillarReached + 1. This is checked before the step, while that pillar is still the
            // one to jump to.
            ASSERT_GT(loader.nextPillarToSpawn, state.pillarReached + 1) << where << " landing " << landing;
            // Advanced before the events, whose listeners read the landing from the state.
            ++state.pillarReached;
            // Two events per landing, in this order: the plain name makes the planner add to the
            // course, the name ending in 2 moves the backdrop. Every third landing is a perfect
            // one, so both pairs of names are exercised.
            Engine::UIEventBus::Send(landing % 3 == 0 ? "Perfect Landing" : "Pillar Reached");
            Engine::UIEventBus::Send(landing % 3 == 0 ? "Perfect Landing2" : "Pillar Reached2");
        }
        // Reached only when the landings ran out before the last pillar. An endless course is
        // expected to get here; a story level has to end within its 500 landings.
        ASSERT_NE(type, GameType::Story) << where << " did not end";
    };
    for (int world = 0; world < static_cast<int>(state.worldCollection.size()); ++world) {
        for (int level = 0; level < 8; ++level) {
            // The seed differs for each level, world 2 level 3 using 2003, and is the same on each
            // run, so a failure can be repeated.
            play(GameType::Story, world, level, 1000 * world + level, 500);
        }
    }
    for (int world = 0; world < static_cast<int>(state.endlessWorldCollection.size()); ++world) {
        play(GameType::Endless, world, 0, 5, 300);
    }
    // Looks for trouble that was logged and not thrown. Only the Error level fails the test.
    for (const Engine::LogEntry& entry : log.Entries()) {
        EXPECT_NE(entry.level, Engine::LogLevel::Error) << entry.message;
    }
    // The state belongs to the shared content and outlives this test, so the last match is ended
    // here.
    SendGameEvent(GameEvent::MatchExit);
}

// Returns the content's JSON files as pairs of relative path and text, with the change applied to
// the course templates alone. The other files go in unaltered, so an error found later comes from
// that one change.
Documents ShippedWithCourseTemplates(const std::function<void(Json&)>& change) {
    Documents documents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(contentFolder)) {
        // Files of other kinds are not documents and would not parse as JSON.
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        // Paths are made relative to the content folder, the form in which an error reports its
        // file.
        const std::filesystem::path relative = entry.path().lexically_relative(contentFolder);
        if (relative == "level/course-templates.json") {
            Json document = Json::parse(text.str());
            change(document);
            documents.emplace_back(relative, document.dump());
        } else {
            documents.emplace_back(relative, text.str());
        }
    }
    return documents;
}

TEST(LevelScene, BrokenCourseTemplatesAreRejectedNamingTheField) {
    // Each case breaks one thing in otherwise valid content and gives the JSON pointer and a part
    // of the message to expect. A bad array element is reported at its array: setting size[2] to 0
    // yields /pillar/collider/size.
    const struct {
        const char* name;
        std::function<void(Json&)> change;
        const char* pointer;
        const char* problem;
    } cases[] = {
        {"flat collider", [](Json& d) { d["pillar"]["collider"]["size"][2] = 0; }, "/pillar/collider/size",
         "above 0"},
        {"two parts of one name", [](Json& d) { d["obstacleParts"][1]["name"] = "Body"; },
         "/obstacleParts/1/name", "second obstacle part"},
        {"nothing kills",
         [](Json& d) {
             // All parts have to be changed, since one remaining killing part would satisfy the
             // rule. The error therefore points at the list and not at a single part.
             for (Json& part : d["obstacleParts"]) {
                 part["killing"] = false;
             }
         },
         "/obstacleParts", "at least one killing part"},
        {"killing part tipped over", [](Json& d) { d["obstacleParts"][0]["localEulerAngles"][0] = 90; },
         "/obstacleParts/0/localEulerAngles", "turns about z only"},
        {"no particles", [](Json& d) { d["coin"]["glitter"]["maxParticles"] = 0; },
         "/coin/glitter/maxParticles", "at least one particle"},
        {"coin stops face-on", [](Json& d) { d["coin"]["turnLinger"] = 0.5; }, "/coin/turnLinger",
         "turns it backwards"},
        {"coin turns backwards", [](Json& d) { d["coin"]["turnDegreesPerSecond"] = -90; },
         "/coin/turnDegreesPerSecond", "0 or more"},
        {"unknown mesh", [](Json& d) { d["menuPillar"]["mesh"] = "Mesh Nowhere"; }, "/menuPillar/mesh",
         "no content file defines"},
    };
    for (const auto& c : cases) {
        try {
            GameContent content(ShippedWithCourseTemplates(c.change), contentFolder);
            // Does not end the test, so the remaining cases still run.
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const Engine::ContentError& error) {
            EXPECT_EQ(error.file().generic_string(), "level/course-templates.json") << c.name;
            EXPECT_EQ(error.pointer(), c.pointer) << c.name << ": " << error.what();
            // Matches a part of the message, so its other wording can change freely.
            EXPECT_NE(error.problem().find(c.problem), std::string::npos) << c.name << ": " << error.what();
        }
    }
}

TEST(LevelScene, ContentWithoutCourseTemplatesIsRejectedWhenItLoads) {
    // An empty change keeps the document as it is; the file is then taken out of the list as a
    // whole.
    Documents documents = ShippedWithCourseTemplates([](Json&) {});
    std::erase_if(documents,
                  [](const auto& document) { return document.first == "level/course-templates.json"; });
    try {
        const GameContent content(documents, contentFolder);
        FAIL() << "content without course templates was accepted";
    } catch (const Engine::ContentError& error) {
        // With the file gone there is no field to point at, so the message has to name the missing
        // type.
        EXPECT_NE(error.problem().find("CourseTemplateSettings"), std::string::npos) << error.what();
    }
}

}  // namespace
