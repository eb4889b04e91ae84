/*
 * Exercises spawned course objects through a whole match: moving pillars, obstacles and coins, and
 * also the death strip and the menu pillar. The fixture describes a unit in LevelWorld, lets an
 * EnvironmentLoader spawn it into pools on match start, and keeps pointers to the live objects.
 * Tests then step frames, call the objects' answers to the player directly and send game events,
 * comparing positions, colliders and listeners. Expected positions follow from motion at an even
 * speed, with 60 frames making one second.
 */
#include <algorithm>
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/bus/UIEventBus.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/level/CollectibleManager.hpp"
#include "game/level/DeathZoneManager.hpp"
#include "game/level/MainMenuPillarManager.hpp"
#include "game/level/ObstacleManager.hpp"
#include "game/level/PillarManager.hpp"
#include "tests/game/level/LevelTestWorld.hpp"

namespace {

using LevelTest::LevelWorld;

// A course of three moving pillars (x 0, 10, 20, each rising on its match start and sliding
// sideways once landed on), a moving obstacle and a moving coin, all spawned at once.
class LevelCourseObjects : public ::testing::Test {
protected:
    void SetUp() override {
        // The effect values are offsets, not targets: a pillar at height 0 rises to 4 in a second,
        // an obstacle at height 10 to 14. The slide covers 3 units sideways in the same time.
        ActiveObjectEffectScriptable& rise = game.MoveEffect({0, 4, 0});
        ActiveObjectEffectScriptable& slide = game.MoveEffect({3, 0, 0});
        Engine::ObjectTemplate& plain = game.Template("Pillar");
        LogicUnitScriptable& unit =
            game.Unit({LevelWorld::Pillar(plain, 0, 0, 4, &rise, &slide),
                       LevelWorld::Pillar(plain, 10, 0, 4, &rise, &slide),
                       LevelWorld::Pillar(plain, 20, 0, 4, &rise, &slide)},
                      {game.Obstacle("Obstacle 1", 5, 10, &rise)}, {game.Coin(15, 12, &rise)});
        game.level.logicUnitDifficultyGroupCollection = {{0, 0, {LevelWorld::Element(unit)}}};
        loader = &game.MakeEnvironmentLoader(25.0f, 1000.0f);
        game.StartMatch();
        // These pointers refer to pooled objects. After another match start the object bearing a
        // name may be a different one, so it has to be looked up again with Find.
        for (int i = 0; i < 3; ++i) {
            pillars[i] = Find("Pillar " + std::to_string(i))->GetComponent<PillarManager>();
        }
        obstacle = Find("Obstacle 0")->GetComponent<ObstacleManager>();
        coin = Find("Collectible 0")->GetComponent<CollectibleManager>();
    }

    // The live object of that name (a pool's waiting objects keep the name of their last spawn).
    Engine::GameObject* Find(const std::string& name) const {
        for (const EnvironmentLoader::PoolEntry& entry : loader->poolerCollection) {
            const Engine::Transform& pool = entry.pool->poolTransform();
            for (std::size_t i = 0; i < pool.childCount(); ++i) {
                Engine::GameObject& object = pool.GetChild(i).gameObject();
                if (object.activeSelf() && object.name() == name) {
                    return &object;
                }
            }
        }
        return nullptr;
    }

    // Returns a copy, so a stored result is a snapshot that later frames do not change.
    static Engine::Vector3 At(const Engine::Component& component) { return component.transform().position(); }

    LevelWorld game;
    EnvironmentLoader* loader = nullptr;
    PillarManager* pillars[3] = {};
    ObstacleManager* obstacle = nullptr;
    CollectibleManager* coin = nullptr;
};

TEST_F(LevelCourseObjects, EffectsMoveTheBodiesFromTheirSpawnPose) {
    // Thirty frames are half a second: pillar 0 + 2, obstacle 10 + 2 = 12, coin 12 + 2 = 14. The
    // tolerance of 0.25 allows almost four frames of drift at 4/60 a frame.
    game.runtime.StepFrames(30);
    // Half of the one-second rise: about 2 up.
    EXPECT_NEAR(At(*pillars[1]).y, 2.0f, 0.25f);
    EXPECT_NEAR(At(*pillars[1]).x, 10.0f, 1e-4f);
    EXPECT_NEAR(At(*obstacle).y, 12.0f, 0.25f);
    EXPECT_NEAR(At(*coin).y, 14.0f, 0.25f);
    // The landing slide waits for a landing.
    EXPECT_FALSE(pillars[1]->onPillarReachedEffect.effectOnInstanceData.moveTween.IsPlaying());
}

TEST_F(LevelCourseObjects, PausingFreezesEveryMovingObjectAndResumingGoesOnFromThere) {
    game.runtime.StepFrames(15);
    SendGameEvent(GameEvent::MatchPaused);
    const Engine::Vector3 pillar = At(*pillars[2]), obstacleAt = At(*obstacle), coinAt = At(*coin);
    // One frame passes before the reference position is taken, because a move already under way
    // may still arrive after the pause. From then on the position must hold exactly, while the 0.2
    // against the earlier value limits that last move to about three frames.
    game.runtime.StepFrames(1);
    const Engine::Vector3 settled = At(*pillars[2]);
    game.runtime.StepFrames(40);
    EXPECT_EQ(At(*pillars[2]), settled);
    EXPECT_NEAR(At(*pillars[2]).y, pillar.y, 0.2f);
    EXPECT_NEAR(At(*obstacle).y, obstacleAt.y, 0.2f);
    EXPECT_NEAR(At(*coin).y, coinAt.y, 0.2f);
    EXPECT_FALSE(coin->ownParticleSystem->isEmitting());

    SendGameEvent(GameEvent::MatchResumed);
    game.runtime.StepFrames(10);
    // Ten frames at 4 units a second add about 0.67, so 0.3 leaves room for a slow restart.
    EXPECT_GT(At(*pillars[2]).y, settled.y + 0.3f);
    EXPECT_GT(At(*obstacle).y, obstacleAt.y + 0.3f);
    EXPECT_TRUE(coin->ownParticleSystem->isPlaying());
}

// Stood on its edge (turned 90 about x, as the coin template does), the waiting coin turns about
// the vertical: slowly while it faces the camera, quickly past its edge, a whole turn in two
// seconds at 180 degrees a second; a pause holds it, and so does being taken.
TEST_F(LevelCourseObjects, AWaitingCoinTurnsAboutTheVerticalLingeringFaceOn) {
    coin->bodyEulerAngles = {90, 0, 0};
    coin->turnDegreesPerSecond = 180.0f;
    coin->turnLinger = 0.3f;
    const Engine::Transform& body = coin->ownRenderer->transform();
    float turned = 0.0f;
    // The start values make the comparison after the loop fail if either band is never visited:
    // the slowest step would stay huge or the fastest would stay 0.
    float slowestFaceOn = 1e9f;
    float fastestEdgeOn = 0.0f;
    float previous = coin->TurnAngle();
    // 120 frames are two seconds, so 180 degrees a second gives one full turn, an average of 3
    // degrees a frame.
    for (int frame = 0; frame < 120; ++frame) {
        game.runtime.StepFrames(1);
        const float angle = coin->TurnAngle();
        // Adding 360 before the remainder keeps the step positive across the wrap: from 359 to 2
        // gives 2 - 359 + 360 = 3. Without a wrap, from 1 to 4, 363 is reduced to 3 as well.
        const float step = std::fmod(angle - previous + 360.0f, 360.0f);
        turned += step;
        // The absolute cosine treats both faces alike: 1 at 0 and 180 degrees, 0 at the edge.
        // Above 0.95 is within about 18 degrees of a face, below 0.2 within about 12 degrees of
        // the edge; angles between are left out.
        const float facing = std::fabs(std::cos(angle * Engine::Mathf::Deg2Rad));
        if (facing > 0.95f) {
            slowestFaceOn = std::min(slowestFaceOn, step);
        } else if (facing < 0.2f) {
            fastestEdgeOn = std::max(fastestEdgeOn, step);
        }
        previous = angle;
        // The coin's axis stays level and points where the turn says.
        const float radians = angle * Engine::Mathf::Deg2Rad;
        // The coin's axis is the body's up vector: it points along z at angle 0 and along x at 90.
        // A dot product above 0.999 allows less than 3 degrees of error.
        ASSERT_GT(Engine::Vector3::Dot(body.up(), {std::sin(radians), 0.0f, std::cos(radians)}), 0.999f)
            << "frame " << frame;
    }
    // The slack is little more than one average frame of turning.
    EXPECT_NEAR(turned, 360.0f, 4.0f);
    EXPECT_LT(slowestFaceOn, 0.5f * fastestEdgeOn);

    SendGameEvent(GameEvent::MatchPaused);
    // Unlike the moving bodies, the turn needs no settling frame: the angle read right after the
    // pause must already be final.
    const float held = coin->TurnAngle();
    game.runtime.StepFrames(30);
    EXPECT_EQ(coin->TurnAngle(), held);
    SendGameEvent(GameEvent::MatchResumed);
    game.runtime.StepFrames(5);
    EXPECT_NE(coin->TurnAngle(), held);

    coin->AnswerToTriggerWithPlayer();
    const float taken = coin->TurnAngle();
    game.runtime.StepFrames(10);
    // Resuming must not set a taken coin turning again, so the pause and resume are sent after the
    // taking.
    SendGameEvent(GameEvent::MatchPaused);
    SendGameEvent(GameEvent::MatchResumed);
    game.runtime.StepFrames(10);
    EXPECT_EQ(coin->TurnAngle(), taken);
}

TEST_F(LevelCourseObjects, ALandingTakesTheTriggerAwayAndSwitchesToTheLandingMotion) {
    game.runtime.StepFrames(20);
    // The answer is called directly, so no bird and no physical contact are needed.
    pillars[1]->AnswerToTriggerWithPlayer();
    EXPECT_FALSE(pillars[1]->landingZoneTrigger->enabled());
    const Engine::Vector3 landed = At(*pillars[1]);
    game.runtime.StepFrames(30);
    EXPECT_NEAR(At(*pillars[1]).y, landed.y, 0.15f) << "the rise goes on after the landing";
    // Half a second of the slide gives about 1.5 sideways, well past the 1.0 asked for.
    EXPECT_GT(At(*pillars[1]).x, landed.x + 1.0f);
    EXPECT_TRUE(pillars[0]->landingZoneTrigger->enabled());
}

TEST_F(LevelCourseObjects, ARevivePutsThePillarsBackAndOnlyTheBirdsOneStaysStill) {
    // Tells the revive which pillar the bird stands on; it must match the index of the pillar
    // landed on below.
    game.state.pillarReached = 1;
    game.runtime.StepFrames(20);
    pillars[1]->AnswerToTriggerWithPlayer();
    game.runtime.StepFrames(20);
    // Both checks prove that the pillars have left their spawn pose, or the reset would be tested
    // on nothing. After 40 frames the first has risen about 2.7; after 20 frames of sliding the
    // second is about 1 to the side.
    ASSERT_GT(At(*pillars[0]).y, 1.0f);
    ASSERT_GT(At(*pillars[1]).x, 10.5f);

    SendGameEvent(GameEvent::PlayerResurrectSuccess);
    // The poses are restored within the event itself, before any frame is stepped.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(At(*pillars[i]), Engine::Vector3(10.0f * static_cast<float>(i), 0, 0)) << i;
    }
    game.runtime.StepFrames(15);
    EXPECT_EQ(At(*pillars[1]), Engine::Vector3(10, 0, 0)) << "the bird's pillar moved";
    // The other two start their rise afresh: 15 frames give 4 * 15 / 60 = 1.
    for (int i : {0, 2}) {
        EXPECT_NEAR(At(*pillars[i]).y, 1.0f, 0.25f) << i << " did not rise again from its spawn pose";
    }
}

TEST_F(LevelCourseObjects, AnObstacleThatWasHitStopsKillingUntilARevive) {
    game.runtime.StepFrames(20);
    obstacle->AnswerToCollisionWithPlayer();
    // Asserting the size first keeps the loops over the colliders from passing on an empty
    // collection.
    ASSERT_EQ(obstacle->colliderCollection.size(), 2u);
    for (const Engine::Collider* collider : obstacle->colliderCollection) {
        EXPECT_FALSE(collider->enabled());
    }
    const Engine::Vector3 hit = At(*obstacle);
    game.runtime.StepFrames(20);
    EXPECT_NEAR(At(*obstacle).y, hit.y, 0.15f);

    SendGameEvent(GameEvent::PlayerResurrectSuccess);
    for (const Engine::Collider* collider : obstacle->colliderCollection) {
        EXPECT_TRUE(collider->enabled());
    }
    EXPECT_EQ(At(*obstacle), Engine::Vector3(5, 10, 0));
    game.runtime.StepFrames(15);
    // The rise restarts from height 10, so a quarter of a second brings it to 11.
    EXPECT_NEAR(At(*obstacle).y, 11.0f, 0.25f);
}

TEST_F(LevelCourseObjects, ATakenCoinStaysTakenThroughARevive) {
    coin->AnswerToTriggerWithPlayer();
    EXPECT_FALSE(coin->trigger->enabled());
    EXPECT_FALSE(coin->ownRenderer->enabled());
    EXPECT_FALSE(coin->ownParticleSystem->isEmitting());
    // The coin does not take part in the revive, which would otherwise bring it back and let it be
    // collected twice.
    SendGameEvent(GameEvent::PlayerResurrectSuccess);
    EXPECT_FALSE(coin->trigger->enabled());
    EXPECT_FALSE(coin->ownRenderer->enabled());
}

TEST_F(LevelCourseObjects, ARespawnedObjectListensOnceAndABuiltOneBuildsNewTweens) {
    // Three pillars, one obstacle, one coin listen to the pause.
    EXPECT_EQ(Engine::UIEventBus::ListenerCount("Match Paused"), 5u);
    // One fewer than for the pause: three pillars and the obstacle, but not the coin.
    EXPECT_EQ(Engine::UIEventBus::ListenerCount("Player Resurrect Success"), 4u);
    // This copy still refers to the first match's tween, so it can show that tween's end after the
    // pillar's own field has been given a new one.
    const Engine::Tweener<Engine::Vector3> oldRise =
        pillars[0]->onMatchStartEffect.effectOnInstanceData.moveTween;
    game.StartMatch();
    // Still 5 and not 10: a despawned object must unsubscribe before it is spawned again.
    EXPECT_EQ(Engine::UIEventBus::ListenerCount("Match Paused"), 5u);
    EXPECT_FALSE(oldRise.IsActive()) << "a despawned pillar kept its tween";
    EXPECT_TRUE(Find("Pillar 0")
                    ->GetComponent<PillarManager>()
                    ->onMatchStartEffect.effectOnInstanceData.moveTween.IsActive());
    SendGameEvent(GameEvent::MatchExit);
    EXPECT_EQ(Engine::UIEventBus::ListenerCount("Match Paused"), 0u);
}

TEST(LevelEffect, ATurnTurnsTheBodyAndADelayHoldsItBack) {
    LevelWorld game;
    ActiveObjectEffectScriptable& sway = game.TurnEffect({0, 0, 40});
    ActiveObjectEffectScriptable& late = game.TurnEffect({0, 0, 40});
    late.delayTime = true;
    // Half a second is 30 frames, so the two obstacles read 20 and 0 degrees at the first check
    // and 40 and 20 at the second.
    late.delayTimeValue = 0.5f;
    LogicUnitScriptable& unit = game.Unit({game.Pillar(0)}, {game.Obstacle("Obstacle 1", 5, 10, &sway),
                                                             game.Obstacle("Obstacle 1", 8, 10, &late)});
    game.level.logicUnitDifficultyGroupCollection = {{0, 0, {LevelWorld::Element(unit)}}};
    EnvironmentLoader& loader = game.MakeEnvironmentLoader(20.0f, 1000.0f);
    game.StartMatch();
    // Both obstacles come from one template and so share one pool. Spawned objects are numbered
    // from 0 in the order they were listed, so the child "Obstacle 1" is the delayed one, although
    // the template has the same name.
    const Engine::Transform& pool = loader.PoolOf(&game.Template("Obstacle 1")).poolTransform();
    const Engine::Transform* swaying = pool.Find("Obstacle 0");
    const Engine::Transform* waiting = pool.Find("Obstacle 1");
    ASSERT_NE(swaying, nullptr);
    ASSERT_NE(waiting, nullptr);
    game.runtime.StepFrames(30);
    EXPECT_NEAR(swaying->eulerAngles().z, 20.0f, 2.5f);
    EXPECT_NEAR(waiting->eulerAngles().z, 0.0f, 1e-3f);
    game.runtime.StepFrames(30);
    EXPECT_NEAR(swaying->eulerAngles().z, 40.0f, 2.5f);
    EXPECT_NEAR(waiting->eulerAngles().z, 20.0f, 2.5f);
}

TEST(LevelBarePillar, APillarWithoutEffectsOrTriggerOnlyGetsItsPoseBack) {
    LevelWorld game;
    Engine::GameObject& object = Engine::GameObject::Create("Pillar 3");
    // The pose must be set before InitializeBehaviour, which takes it as the spawn pose that a
    // revive restores.
    object.transform().SetLocalPosition({7, 1, 0});
    PillarManager& pillar = object.AddComponent<PillarManager>();
    pillar.ownRigidbody = &object.AddComponent<Engine::Rigidbody>();
    // A kinematic body is not pulled by gravity, so the pose can be compared exactly after the
    // frames below.
    pillar.ownRigidbody->SetIsKinematic(true);
    pillar.InitializeBehaviour();
    // No effects and no landing trigger are assigned, so the pause, the resume and the landing
    // have to cope with their absence.
    SendGameEvent(GameEvent::MatchPaused);
    SendGameEvent(GameEvent::MatchResumed);
    pillar.AnswerToTriggerWithPlayer();
    object.transform().SetLocalPosition({9, 2, 0});
    SendGameEvent(GameEvent::PlayerResurrectSuccess);
    EXPECT_EQ(object.transform().localPosition(), Engine::Vector3(7, 1, 0));
    // Stepping shows that the body has taken over the restored pose and does not drag the object
    // back to (9, 2, 0).
    game.runtime.StepFrames(5);
    EXPECT_EQ(object.transform().position(), Engine::Vector3(7, 1, 0));
}

class LevelSceneLongObjects : public ::testing::Test {
protected:
    LevelWorld game;
};

TEST_F(LevelSceneLongObjects, TheDeathStripGrowsFiftyALandingFromNineHundred) {
    Engine::GameObject& strip = Engine::GameObject::Create("Death Zone");
    strip.transform().SetLocalScale({10, 6, 60});
    DeathZoneManager& zone = strip.AddComponent<DeathZoneManager>();
    zone.ownRenderer = &strip.AddComponent<Engine::MeshRenderer>();
    zone.ownTransform = &strip.transform();
    // The references are assigned after AddComponent, so the setup that needs them has to wait for
    // this first frame. It replaces the width of 10 with 900 and leaves height and depth as they
    // were.
    game.runtime.StepFrames(1);
    EXPECT_EQ(strip.transform().localScale(), Engine::Vector3(900, 6, 60));
    EXPECT_EQ(zone.ownRenderer->sharedMaterial(), game.look.deathZoneMaterial);

    // The two names alternate, five of each, and both count the same: 900 + 10 * 50 = 1400.
    for (int landing = 0; landing < 10; ++landing) {
        Engine::UIEventBus::Send(landing % 2 == 0 ? "Pillar Reached2" : "Perfect Landing2");
    }
    EXPECT_EQ(strip.transform().localScale(), Engine::Vector3(1400, 6, 60));
    // Only the second landing name moves it.
    Engine::UIEventBus::Send("Pillar Reached");
    Engine::UIEventBus::Send("Perfect Landing3");
    EXPECT_EQ(strip.transform().localScale().x, 1400.0f);
    // A new match takes the strip back to its starting width and drops the growth of the last one.
    game.StartMatch();
    EXPECT_EQ(strip.transform().localScale().x, 900.0f);
}

TEST_F(LevelSceneLongObjects, TheMenuPillarWearsTheCurrentWorldsStandardPillarLook) {
    Engine::GameObject& object = Engine::GameObject::Create("Menu Pillar");
    MainMenuPillarManager& pillar = object.AddComponent<MainMenuPillarManager>();
    pillar.ownRenderer = &object.AddComponent<Engine::MeshRenderer>();
    game.runtime.StepFrames(1);
    EXPECT_EQ(pillar.ownRenderer->sharedMaterials(), std::vector{game.look.pillarStandardMaterial});

    // Copies of the look and the world are changed, so the pillar material is the only difference
    // between the two worlds. The world list stores addresses, so these locals must stay alive
    // while a match may read them.
    EnvironmentMaterialScriptable otherLook = game.look;
    Engine::Material stone;
    otherLook.pillarStandardMaterial = &stone;
    WorldScriptable other = game.world;
    other.environmentMaterialScriptable = &otherLook;
    game.state.worldCollection.push_back(&other);
    // Selects the world just added. The pillar changes its look only at the match start that
    // follows.
    game.general().currentWorld = 1;
    game.StartMatch();
    EXPECT_EQ(pillar.ownRenderer->sharedMaterials(), std::vector{&stone});
}

}  // namespace
