/*
 * Calls the collision and trigger handlers of PlayerPhysicsManager by hand and checks the events,
 * counters, coins, sounds, log lines and input flag that follow. The bird's soft body is not
 * simulated, so it stays where a test puts it and the contacts are those the test makes up. A test
 * builds a pillar, obstacle, coin or plain volume, passes its collider to OnTriggerEnter or a
 * Collision to OnCollisionEnter, and steps the runtime where the outcome is spread over frames.
 * Recorded events pile up within a test, so those that expect an exact list for each case clear
 * them first.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SoftBody.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/level/CollectibleManager.hpp"
#include "game/level/ObstacleManager.hpp"
#include "game/level/PillarManager.hpp"
#include "game/player/PlayerPhysicsManager.hpp"
#include "tests/game/player/PlayerTestSupport.hpp"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace PlayerTests {
namespace {

using Engine::GameObject;
using Engine::Vector3;

// A frozen bird (its contacts are driven by hand) with PlayerPhysicsManager, in a match on a
// course of twenty pillar records, standing on the first.
class PlayerPhysics : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // The number of records decides which landing is the last: the bird stands on the first of
        // twenty, so the nineteenth landing completes the match.
        LayCourse(20);
        BeginBuild();
        GameObject& object = GameObject::Create("Bird");
        object.SetTag("Player");
        body = &object.AddComponent<Engine::SoftBody>();
        physics = &object.AddComponent<PlayerPhysicsManager>();
        physics->softBodyMesh = body;
        physics->playerGeneralSettings = &settings;
        EndBuild();
        // With the simulation off the bird does not fall, so its x stays 0 and the distance to a
        // pillar's centre is simply the pillar's own x.
        body->SetSimulationEnabled(false);
        body->MoveTo({0.0f, 10.0f, 20.0f});
        runtime.Step();
        // Set after the step, so each test starts from a live bird with input. Obstacles act only
        // on a live bird, and side hits only while input is available.
        state.isPlayerAlive = true;
        state.inputAvailable = true;
        // Drops whatever was recorded while setting up, so a test sees its own events alone.
        sent.clear();
    }

    // A course pillar centred at x and that wide, far below the bird (only the handlers touch it).
    GameObject& MakePillar(float x, float width, const char* tag = "Pillar") {
        GameObject& pillar = GameObject::Create("Pillar 1");
        pillar.SetTag(tag);
        pillar.transform().SetLocalPosition({x, -200.0f, 0.0f});
        pillar.transform().SetLocalScale({width, 10.0f, 1.0f});
        auto& rigidbody = pillar.AddComponent<Engine::Rigidbody>();
        // A kinematic body is not moved by gravity, so the pillar stays at its given place while
        // frames run.
        rigidbody.SetIsKinematic(true);
        auto& trigger = pillar.AddComponent<Engine::BoxCollider>();
        trigger.SetIsTrigger(true);
        auto& manager = pillar.AddComponent<PillarManager>();
        manager.ownRigidbody = &rigidbody;
        manager.landingZoneTrigger = &trigger;
        return pillar;
    }

    // The bird (at x = 0) enters the landing trigger of a pillar centred at x; the landing's
    // routines then run to their end.
    void LandOn(float pillarX, float width = 8.0f) {
        // Each call makes a new pillar, so landing twice at the same x never uses the same trigger
        // again.
        GameObject& pillar = MakePillar(pillarX, width);
        physics->OnTriggerEnter(*pillar.GetComponent<Engine::Collider>());
        // The three events of a landing take three successive frames; eight leave room for them to
        // finish before the caller checks anything.
        runtime.StepFrames(8);
    }

    std::vector<std::string> Plays() const { return TestSupport::SoundRecorder::Texts(sounds, "play"); }

    // Builds a collision with a single contact. The Collision only points to the contacts member,
    // so the next call overwrites the contact that an earlier result refers to; use each result
    // before asking for another.
    Engine::Collision SolidContact(GameObject& other, Vector3 normal) {
        contacts = {Engine::ContactPoint{Vector3{}, normal, nullptr, other.GetComponent<Engine::Collider>()}};
        Engine::Collision collision;
        collision.gameObject = &other;
        collision.collider = other.GetComponent<Engine::Collider>();
        collision.contacts = &contacts;
        return collision;
    }

    Engine::SoftBody* body = nullptr;
    PlayerPhysicsManager* physics = nullptr;
    // Storage behind the contacts pointer of the last SolidContact result.
    std::vector<Engine::ContactPoint> contacts;
};

TEST_F(PlayerPhysics, CentrednessIsOneAtTheCentreAndFallsLinearlyToZeroAtTheEdges) {
    // Centre 10, width 8: the edges are at 6 and 14.
    GameObject& pillar = MakePillar(10.0f, 8.0f);
    const struct {
        float x;
        float expected;
    } cases[] = {{10.0f, 1.0f}, {12.0f, 0.5f}, {8.0f, 0.5f},  {13.0f, 0.25f},
                 {14.0f, 0.0f}, {6.0f, 0.0f},  {20.0f, 0.0f}, {-3.0f, 0.0f}};
    // The expected value is 1 - |x - 10| / 4, held at 0 beyond the edges. For x = 13 that is 1 -
    // 3/4 = 0.25; for x = 20 it would be -1.5 and becomes 0.
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(PlayerPhysicsManager::CalculatePerfectLandinPercent(c.x, pillar.transform()),
                        c.expected)
            << "x = " << c.x;
    }
}

TEST_F(PlayerPhysics, ACentrednessOfExactlyTheThresholdIsANormalLanding) {
    // Width 10 centred at 2: the bird at 0 is 3/5 of the way from the left edge to the centre.
    GameObject& exact = MakePillar(2.0f, 10.0f);
    // Compared exactly, not approximately: the test is about a value equal to the threshold, and a
    // result one rounding step higher would be a different case.
    ASSERT_EQ(PlayerPhysicsManager::CalculatePerfectLandinPercent(0.0f, exact.transform()), 0.6f);
    physics->OnTriggerEnter(*exact.GetComponent<Engine::Collider>());
    runtime.StepFrames(8);
    EXPECT_THAT(SentNames(), ElementsAre("Pillar Reached", "Pillar Reached2", "Pillar Reached3"));

    sent.clear();
    // A centre of 1.9 gives 1 - 1.9/5 = 0.62, just above the threshold, so the same width now
    // makes a perfect landing.
    LandOn(1.9f, 10.0f);
    EXPECT_THAT(SentNames(), ElementsAre("Perfect Landing", "Perfect Landing2", "Perfect Landing3"));
}

TEST_F(PlayerPhysics, ALandingSendsItsThreeNamesInThreeSuccessiveFramesAfterTheCounters) {
    // With the default width of 8, a pillar at 3 gives a centredness of 1 - 3/4 = 0.25, a normal
    // landing, and one at 0 gives 1, a perfect one.
    const struct {
        const char* kind;
        float pillarX;
        std::vector<std::string> names;
    } cases[] = {{"normal", 3.0f, {"Pillar Reached", "Pillar Reached2", "Pillar Reached3"}},
                 {"perfect", 0.0f, {"Perfect Landing", "Perfect Landing2", "Perfect Landing3"}}};
    for (const auto& c : cases) {
        sent.clear();
        const int reachedBefore = state.pillarReached;
        const int savedBefore = general().pillarsReached;
        // Stays at -1 if the first event is never heard, a value no counter check can match.
        int reachedAtFirstName = -1;
        // Reads the counter at the moment the first event is delivered. Checking it only after the
        // landing would not show whether the counter went up before or after the event.
        struct Probe {
            const SensibleDataOnClientSettings* state;
            int* seen;
            void Note() { *seen = state->pillarReached; }
        } probe{&state, &reachedAtFirstName};
        Engine::UIEventBus::AddListener<&Probe::Note>(c.names[0], &probe);
        LandOn(c.pillarX);
        // The probe lives for one round of the loop only, so the bus must drop it before it goes
        // out of scope.
        Engine::UIEventBus::RemoveListener<&Probe::Note>(c.names[0], &probe);

        // Stops the test on a mismatch, because the next lines index the first three entries.
        ASSERT_EQ(SentNames(), c.names) << c.kind;
        EXPECT_EQ(sent[1].frame, sent[0].frame + 1) << c.kind;
        EXPECT_EQ(sent[2].frame, sent[1].frame + 1) << c.kind;
        EXPECT_EQ(reachedAtFirstName, reachedBefore + 1) << c.kind;
        EXPECT_EQ(state.pillarReached, reachedBefore + 1) << c.kind;
        EXPECT_EQ(general().pillarsReached, savedBefore + 1) << c.kind;
    }
}

TEST_F(PlayerPhysics, FivePerfectLandingsPayOneToFiveCoinsAndTheSixthFiveAgainWithTheProSound) {
    // Running totals: the landings pay 1, 2, 3, 4, 5 and again 5, which adds up to 20.
    const int coinsAfter[] = {1, 3, 6, 10, 15, 20};
    for (int landing = 0; landing < 6; ++landing) {
        // Cleared each round, so Plays() returns the sounds of this landing alone.
        sounds.clear();
        LandOn(0.0f);
        EXPECT_EQ(general().currentCoins, coinsAfter[landing]) << "landing " << landing + 1;
        // The streak stops at 5, which is also why the sixth landing pays no more than the fifth.
        EXPECT_EQ(state.currentPerfectLandingStreak, std::min(landing + 1, 5));
        // The index starts at 0, so the Pro sound is expected from the fifth landing on, the first
        // one with a full streak.
        const char* expectedSound =
            landing >= 4 ? "play Game Perfect Landing Pro" : "play Game Perfect Landing";
        EXPECT_THAT(Plays(), ElementsAre("play Game Bird Bouncing", expectedSound))
            << "landing " << landing + 1;
    }
    EXPECT_EQ(general().perfectLandingsDone, 6);
    int vibrations = 0;
    // The log is not cleared between landings, so exactly one "Vibrate" line for each of the six
    // must be there.
    for (const auto& entry : log.Entries()) {
        vibrations += entry.message == "Vibrate" ? 1 : 0;
    }
    EXPECT_EQ(vibrations, 6);
}

TEST_F(PlayerPhysics, ANormalLandingResetsTheStreakSoTheNextPerfectOnePaysOne) {
    LandOn(0.0f);
    LandOn(0.0f);
    EXPECT_EQ(general().currentCoins, 3);
    // Off centre by 3 of 4 units, so a normal landing: it pays nothing and sets the streak to 0.
    // The coins go 1, 3, 3, 4, where an unbroken streak would have paid 3 for the last landing.
    LandOn(3.0f);
    EXPECT_EQ(state.currentPerfectLandingStreak, 0);
    EXPECT_EQ(general().currentCoins, 3);
    LandOn(0.0f);
    EXPECT_EQ(state.currentPerfectLandingStreak, 1);
    EXPECT_EQ(general().currentCoins, 4);
}

TEST_F(PlayerPhysics, APerfectLandingVibratesOnlyWhenTheSavedSwitchIsOn) {
    // The switched-off case has to run first. The log keeps its lines, so a "Vibrate" from the
    // other case would break the check for none.
    SensibleDataBaseClass::instanceData()->UpdateUserFeedback(UserFeedbackType::Vibration, false);
    LandOn(0.0f);
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Info, "Vibrate"));
    SensibleDataBaseClass::instanceData()->UpdateUserFeedback(UserFeedbackType::Vibration, true);
    LandOn(0.0f);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Vibrate"));
}

TEST_F(PlayerPhysics, ALandingTakesTheInputAwayForTheAuthoredTime) {
    GameObject& pillar = MakePillar(0.0f, 8.0f);
    physics->OnTriggerEnter(*pillar.GetComponent<Engine::Collider>());
    EXPECT_FALSE(state.inputAvailable);
    const float landedAt = Engine::Time::time();
    // Steps frame by frame until 0.02 seconds before the authored time is up and requires the
    // input to stay away in each frame. The margin and the two steps after the loop allow for time
    // moving in whole frames.
    while (Engine::Time::time() - landedAt < settings.landingInputDisableTime - 0.02f) {
        runtime.Step();
        ASSERT_FALSE(state.inputAvailable) << Engine::Time::time() - landedAt;
    }
    runtime.StepFrames(2);
    EXPECT_TRUE(state.inputAvailable);
}

TEST_F(PlayerPhysics, TheLastPillarCompletesTheMatchWithoutLandingSoundRoutineOrInputPause) {
    // One short of the nineteen landings that complete a course of twenty records. The saved total
    // starts from another number, 40, so the two counters cannot be mistaken for each other below.
    state.pillarReached = 18;
    general().pillarsReached = 40;
    GameObject& last = MakePillar(0.0f, 8.0f);
    physics->OnTriggerEnter(*last.GetComponent<Engine::Collider>());
    // Checked straight after the handler as well as at the end, since a pause that began here
    // could be over 30 frames later.
    EXPECT_TRUE(state.inputAvailable);
    // Far more than the three frames a landing's events take, so a landing routine started by
    // mistake would show up in the lists below.
    runtime.StepFrames(30);
    EXPECT_THAT(SentNames(), ElementsAre("Match Completed", "Level End View Opened"));
    EXPECT_THAT(Plays(), IsEmpty());
    EXPECT_TRUE(state.inputAvailable);
    // Only the completion's own count: no landing routine counted the pillar again.
    EXPECT_EQ(state.pillarReached, 19);
    EXPECT_EQ(general().pillarsReached, 41);
}

TEST_F(PlayerPhysics, ASideHitTakesTheInputAwayAndIsIgnoredWithoutInput) {
    // The pillar's top is at 30 (centre 25, height 10): the rim lies 3 below it.
    GameObject& pillar = MakePillar(0.0f, 8.0f);
    pillar.transform().SetLocalPosition({0.0f, 25.0f, 0.0f});
    const float top = pillar.GetComponent<PillarManager>()->ReturnOwnHighestY();
    ASSERT_FLOAT_EQ(top, 30.0f);
    // The input is lost only if the normal points back along x, the bird is no higher than the rim
    // at 30 - 3 = 27, and input was available. Height 27.0 still counts as a side hit and 27.5
    // does not.
    const struct {
        const char* name;
        Vector3 normal;
        float birdY;
        bool inputBefore;
        bool lost;
    } cases[] = {
        {"pushed back below the rim", {-1.0f, 0.0f, 0.0f}, 20.0f, true, true},
        {"pushed back and down", {-0.6f, 0.5f, 0.0f}, 26.9f, true, true},
        {"pushed back at the rim", {-1.0f, 0.0f, 0.0f}, 27.0f, true, true},
        {"pushed back above the rim", {-1.0f, 0.0f, 0.0f}, 27.5f, true, false},
        {"pushed up", {0.0f, 1.0f, 0.0f}, 20.0f, true, false},
        {"pushed forward", {1.0f, -0.5f, 0.0f}, 20.0f, true, false},
        {"without input", {-1.0f, 0.0f, 0.0f}, 20.0f, false, false},
    };
    for (const auto& c : cases) {
        sent.clear();
        log.Clear();
        // The contact point is the same in all cases, so the bird's own height is what separates
        // the rim cases.
        body->MoveTo({0.0f, c.birdY, 20.0f});
        state.inputAvailable = c.inputBefore;
        physics->OnCollisionEnter(SolidContact(pillar, c.normal));
        // The flag is false before and after in the case without input, so there only the log line
        // and the event list show that the hit was ignored.
        EXPECT_EQ(state.inputAvailable, c.inputBefore && !c.lost) << c.name;
        EXPECT_EQ(
            log.Contains(Engine::LogLevel::Info, "Player Collider with Pillar by Side => Input Lost\n \n"),
            c.lost)
            << c.name;
        EXPECT_EQ(SentNames(), c.lost ? std::vector<std::string>{"Input Lost"} : std::vector<std::string>{})
            << c.name;
    }
}

TEST_F(PlayerPhysics, AnObstacleKillsOnlyALiveBird) {
    const struct {
        bool alive;
        std::vector<std::string> names;
        // Whether the obstacle's trigger is still enabled afterwards: a hit on a live bird
        // switches it off, a hit on a dead one leaves it alone.
        bool obstacleStillKills;
    } cases[] = {{true, {"Player Death", "Gameover View Opened"}, false}, {false, {}, true}};
    for (const auto& c : cases) {
        sent.clear();
        GameObject& obstacle = GameObject::Create("Obstacle");
        auto& rigidbody = obstacle.AddComponent<Engine::Rigidbody>();
        rigidbody.SetIsKinematic(true);
        auto& manager = obstacle.AddComponent<ObstacleManager>();
        manager.ownRigidbody = &rigidbody;
        // The tagged trigger is on a child, while the Rigidbody and the ObstacleManager are on its
        // parent. The manager knows the trigger through colliderCollection.
        GameObject& part = GameObject::Create("Part", &obstacle.transform());
        part.SetTag("Obstacle");
        part.transform().SetLocalPosition({0.0f, -300.0f, 0.0f});
        auto& trigger = part.AddComponent<Engine::BoxCollider>();
        trigger.SetIsTrigger(true);
        manager.colliderCollection.push_back(&trigger);
        state.isPlayerAlive = c.alive;

        physics->OnTriggerEnter(trigger);
        // No frame is stepped before this, so both events have to go out during the handler call
        // itself.
        EXPECT_EQ(SentNames(), c.names) << "alive " << c.alive;
        EXPECT_EQ(trigger.enabled(), c.obstacleStillKills) << "alive " << c.alive;
    }
}

TEST_F(PlayerPhysics, TheMenuPillarGivesTheHopBackOnlyOnTheCharactersScreen) {
    GameObject& menuPillar = MakePillar(0.0f, 8.0f, "PillarMenu");
    // The contact turns missing input on only while the characters screen is open. Elsewhere it
    // stays off, and input that is already there is kept.
    const struct {
        bool onCharacterSelection;
        bool inputBefore;
        bool inputAfter;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        state.onCharacterSelection = c.onCharacterSelection;
        state.inputAvailable = c.inputBefore;
        physics->OnCollisionEnter(SolidContact(menuPillar, {0.0f, 1.0f, 0.0f}));
        EXPECT_EQ(state.inputAvailable, c.inputAfter) << c.onCharacterSelection << c.inputBefore;
    }
    // The list is not cleared between the cases, so this covers all three contacts at once.
    EXPECT_THAT(SentNames(), IsEmpty());
}

TEST_F(PlayerPhysics, ACoinPlaysItsSoundThenGoesThroughTheGameState) {
    GameObject& coin = GameObject::Create("Coin");
    coin.SetTag("Collectible");
    coin.transform().SetLocalPosition({0.0f, -400.0f, 0.0f});
    auto& rigidbody = coin.AddComponent<Engine::Rigidbody>();
    rigidbody.SetIsKinematic(true);
    auto& trigger = coin.AddComponent<Engine::BoxCollider>();
    trigger.SetIsTrigger(true);
    auto& manager = coin.AddComponent<CollectibleManager>();
    manager.ownRigidbody = &rigidbody;
    manager.trigger = &trigger;
    manager.ownRenderer = &coin.AddComponent<Engine::MeshRenderer>();
    manager.ownParticleSystem = &coin.AddComponent<Engine::ParticleSystem>();
    std::vector<std::string> heard;
    // Copies the sounds recorded so far at the moment "Collectible Taken" is delivered. The coin's
    // sound being in the copy proves that it was played before the event.
    struct Probe {
        std::vector<std::string>* heard;
        const std::vector<TestSupport::SoundRecorder::Call>* sounds;
        void Note() {
            const std::vector<std::string> texts = TestSupport::SoundRecorder::Texts(*sounds);
            heard->insert(heard->end(), texts.begin(), texts.end());
        }
    } probe{&heard, &sounds};
    Engine::UIEventBus::AddListener<&Probe::Note>("Collectible Taken", &probe);
    physics->OnTriggerEnter(trigger);
    Engine::UIEventBus::RemoveListener<&Probe::Note>("Collectible Taken", &probe);
    EXPECT_THAT(heard, ElementsAre("play Game Coin Taken"));
    // One coin raises both the match's count and the saved coins by one, within the handler call
    // and without a step.
    EXPECT_EQ(state.collectiblesTaken, 1);
    EXPECT_EQ(general().currentCoins, 1);
}

TEST_F(PlayerPhysics, AnUnknownTriggerIsReportedAsALayerProblem) {
    // The object gets no tag, so it matches none of the kinds the other tests use. The handler is
    // expected to log a warning with the object's name and to send no event.
    GameObject& thing = GameObject::Create("Stray Volume");
    thing.transform().SetLocalPosition({0.0f, -500.0f, 0.0f});
    auto& trigger = thing.AddComponent<Engine::BoxCollider>();
    trigger.SetIsTrigger(true);
    physics->OnTriggerEnter(trigger);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Warning,
                     "Collided with trigger Stray Volume (GameObject)\nPlease Improve Layer System\n \n"));
    EXPECT_THAT(SentNames(), IsEmpty());
}

}  // namespace
}  // namespace PlayerTests
