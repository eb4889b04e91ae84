#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/ObjectTemplate.hpp"
#include "engine/bus/GameEventMessage.hpp"
#include "engine/bus/UIEventBus.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SoftBody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/content/GameContent.hpp"
#include "game/level/CollectibleManager.hpp"
#include "game/level/ObstacleManager.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/ActiveObjectEffectScriptable.hpp"
#include "game/model/CameraSettings.hpp"
#include "game/model/CourseTemplateSettings.hpp"
#include "game/model/LevelScriptable.hpp"
#include "game/model/LogicUnitScriptable.hpp"
#include "game/model/PlayerGeneralSettings.hpp"
#include "game/model/PlayerSceneSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/WorldScriptable.hpp"
#include "game/tools/GameHarness.hpp"
#include "tests/support/SoundRecorder.hpp"

namespace {

using Engine::GameObject;
using Engine::Vector3;

// Runs a check when one name is sent, before any listener of it has answered.
class WhenSent {
public:
    WhenSent(std::string name, std::function<void()> check)
        : name_(std::move(name)), check_(std::move(check)) {
        Engine::UIEventBus::AddObserver<&WhenSent::Heard>(this);
    }
    ~WhenSent() { Engine::UIEventBus::RemoveObserver<&WhenSent::Heard>(this); }
    WhenSent(const WhenSent&) = delete;
    WhenSent& operator=(const WhenSent&) = delete;

    void Heard(const Engine::GameEventMessage& message) {
        if (message.name == name_) {
            check_();
        }
    }

private:
    std::string name_;
    std::function<void()> check_;
};

// The whole game on a course laid out by hand: one logic unit ending on a "Final" pillar is the
// level's only unit, so the course is exactly the records the test adds, in that order (an
// Endless one, without a final pillar, repeats them). The level replaces a shipped one in the
// loaded content before the game boots, and the match starts on it as a play button would.
class MatchRules : public ::testing::Test {
protected:
    // Where a trigger touched the bird: the course object (an obstacle's, not its part's name),
    // the frame, and the bird's x then.
    struct Touch {
        std::int64_t frame;
        std::string object;
        float birdX;
    };

    // Pillars share a height unless a test needs another: their tops are level, so every hop
    // between them is the same kind of flight.
    static constexpr float pillarY = -4.0f;
    static constexpr float pillarWidth = 15.0f;

    // The test level's own jump: a tap's push, softer than the shipped one so that two taps make
    // one hop between neighbouring pillars, and speed limits the bird never reaches.
    static constexpr Vector3 hopPush{11.0f, 14.0f, 0.0f};
    static constexpr float unreachedSpeed = 1000.0f;
    // From where the bird comes down to where it comes down next, with the second tap late in the
    // first arc (a tap sets the upward speed, so it starts a new arc from there); such a hop tops
    // out about this high.
    static constexpr float hopLength = 22.0f;
    static constexpr float hopTopY = 13.5f;

    // A pillar stands at its height with this vertical scale.
    static float HeightScaleOf(float yPosition) { return 2.0f * yPosition + 29.0f; }

    PillarLevelSaveData& Pillar(float x, float y = pillarY, float width = pillarWidth,
                                ActiveObjectEffectScriptable* onMatchStarted = nullptr,
                                ActiveObjectEffectScriptable* onPillarReached = nullptr) {
        PillarLevelSaveData record;
        record.templateReference = Template("Template Pillar");
        record.xPosition = x;
        record.yPosition = y;
        record.xzDimension = width;
        record.onMatchStartedEffect = onMatchStarted;
        record.onPillarReachedEffect = onPillarReached;
        unit_.pillarLevelSaveDataCollection.push_back(record);
        return unit_.pillarLevelSaveDataCollection.back();
    }
    void FinalPillar(float x, float y = pillarY) {
        Pillar(x, y).templateReference = Template("Template Pillar Final");
    }
    void Obstacle(float x, float y, float size, ActiveObjectEffectScriptable* effect = nullptr) {
        ObstacleLevelSaveData record;
        record.templateReference = Template("Template Obstacle 1");
        record.xPosition = x;
        record.yPosition = y;
        record.xzyDimension = size;
        record.onMatchStartedEffect = effect;
        unit_.obstacleLevelSaveDataCollection.push_back(record);
    }
    void Coin(float x, float y, float size, ActiveObjectEffectScriptable* effect = nullptr) {
        CollectibleLevelSaveData record;
        record.templateReference = Template("Template Coin");
        record.xPosition = x;
        record.yPosition = y;
        record.xzyDimension = size;
        record.onMatchStartedEffect = effect;
        unit_.collectibleLevelSaveDataCollection.push_back(record);
    }
    // A looping back-and-forth move by that displacement, one way in that many seconds.
    ActiveObjectEffectScriptable* Sway(Vector3 by, float seconds) {
        ActiveObjectEffectScriptable& effect = effects_.emplace_back();
        effect.inLoop = true;
        effect.objectTweenData.duration = seconds;
        effect.objectTweenData.moveEffect = true;
        effect.objectTweenData.moveTweenData.value = by;
        effect.objectTweenData.moveTweenData.loopType = Engine::LoopType::Yoyo;
        return &effect;
    }
    // A looping back-and-forth turn by those angles, one way in that many seconds.
    ActiveObjectEffectScriptable* Rock(Vector3 degrees, float seconds) {
        ActiveObjectEffectScriptable& effect = effects_.emplace_back();
        effect.inLoop = true;
        effect.objectTweenData.duration = seconds;
        effect.objectTweenData.rotationEffect = true;
        effect.objectTweenData.rotationTweenData.value = degrees;
        effect.objectTweenData.rotationTweenData.loopType = Engine::LoopType::Yoyo;
        return &effect;
    }
    // One move by that displacement, then still.
    ActiveObjectEffectScriptable* Shift(Vector3 by, float seconds) {
        ActiveObjectEffectScriptable& effect = effects_.emplace_back();
        effect.objectTweenData.duration = seconds;
        effect.objectTweenData.moveEffect = true;
        effect.objectTweenData.moveTweenData.value = by;
        return &effect;
    }

    // Makes the game for a match on the hand-made course, played as that world's level (Story
    // world 0, level 0 is the first level, whose deaths revive the bird by themselves), and lays
    // the opening pillar (course index 0). Nothing runs before Play.
    void Open(int world, int level, GameType gameType = GameType::Story, float openingX = 0.0f) {
        SessionOptions options;
        options.match = MatchRequest{gameType, world, level};
        options.seed = 11;
        game_ = std::make_unique<GameHarness>(options);
        const PlayerGeneralSettings& shipped = content().playerSettings();
        level_.customPhysics = true;
        level_.gravity = shipped.gravity;
        level_.frontForceModule = hopPush.x;
        level_.upForceModule = hopPush.y;
        level_.maxFrontVelocityValue = unreachedSpeed;
        level_.maxUpVelocityValue = unreachedSpeed;
        level_.maxDownVelocityValue = -unreachedSpeed;
        // Nor does a tap spin the bird: the spin is shared out about the ring's own centre, so a
        // squashed ring would take a little of it as a push of the whole body.
        content().playerSettings().verticalTorqueModule = 0.0f;
        LogicUnitDifficultyGroup group;
        group.logicUnitLevelElementCollection.emplace_back().logicUnitScriptable = &unit_;
        level_.logicUnitDifficultyGroupCollection.push_back(group);
        const SensibleDataOnClientSettings& catalogue = content().gameState();
        const auto& worlds =
            gameType == GameType::Endless ? catalogue.endlessWorldCollection : catalogue.worldCollection;
        worlds.at(static_cast<std::size_t>(world))->levelCollection.at(static_cast<std::size_t>(level)) =
            &level_;
        TestSupport::SoundRecorder::Install(sounds_);
        Pillar(openingX);
    }

    // Boots the game; the match starts on the gameplay scene's first frame.
    void Play() {
        ASSERT_TRUE(game_->BootToGameplay());
        ASSERT_TRUE(state().isPlayerAlive) << "the match did not start";
        GameObject* bird = GameObject::FindWithTag("Player");
        ASSERT_NE(bird, nullptr);
        bird_ = bird;
        body_ = bird->GetComponent<Engine::SoftBody>();
        // Seen before the game answers the contact, with the bird where it touched.
        body_->onTriggerEnter = [this, answer = body_->onTriggerEnter](Engine::Collider& other) {
            GameObject& touched = other.gameObject();
            const bool obstaclePart =
                touched.CompareTag("Obstacle") && touched.transform().parent() != nullptr;
            touches_.push_back(
                {game().frame(),
                 obstaclePart ? touched.transform().parent()->gameObject().name() : touched.name(),
                 bird_->transform().position().x});
            answer(other);
        };
    }

    // Steps until the bird has settled on a pillar's top with the controls back. It may roll on:
    // the ring turns freely, and the hop starts from wherever it is.
    void Settle() {
        int still = 0;
        const bool standing = game().StepUntil(
            [&] {
                still =
                    state().inputAvailable && std::fabs(body_->core().velocity().y) < 0.5f ? still + 1 : 0;
                return still >= 3;
            },
            300);
        ASSERT_TRUE(standing) << "the bird never settled, at frame " << game().frame();
    }

    // From a standing bird: a tap to take off, then a second tap in the air at the frame whose
    // landing comes nearest aimX, on a pillar at that height. Off the pillar nothing but gravity and
    // the pushes acts on the body's centre of mass (the springs are inside the body and the
    // level's speed limits are out of reach), so the flight after the second push is a free one
    // that can be worked out step by step from where the body is.
    void HopTo(float aimX, float pillarYPosition = pillarY) {
        game().Tap();
        game().Step();
        // Not before the bird is clear of the pillar.
        game().Step(5);
        for (;;) {
            const float now = PredictLanding(pillarYPosition, 0);
            // Any later, it comes down again on the pillar it left.
            const bool fallingBack = CentreOfMass(true).y < 0.0f &&
                                     CentreOfMass().y - Reach() < LandingZoneTop(pillarYPosition) + 0.5f;
            ASSERT_FALSE(fallingBack) << "the bird can no longer reach x " << aimX << " (it would land at "
                                      << now << "): the course is laid out too far or too near";
            // A frame without a physics step gives the same landing as the next one: then wait.
            if (std::fabs(now - aimX) < std::fabs(PredictLanding(pillarYPosition, 1) - aimX)) {
                game().Tap();
                game().Step();
                return;
            }
            game().Step();
        }
    }

    // How far below its centre the round bird reaches.
    float Reach() const { return body_->settings().radius + body_->settings().pointRadius; }
    float LandingZoneTop(float pillarYPosition) const {
        const CourseTemplateSettings::Box& zone = content().courseTemplateSettings().pillar.landingZone;
        return pillarYPosition + (zone.center.y + 0.5f * zone.size.y) * HeightScaleOf(pillarYPosition);
    }

    // The position (or, asked for, the velocity) of the bird's centre of mass.
    Vector3 CentreOfMass(bool velocity = false) const {
        Vector3 sum;
        float mass = 0.0f;
        for (const Engine::Rigidbody* point : body_->referencePoints()) {
            sum += (velocity ? point->velocity() : point->position()) * point->mass();
            mass += point->mass();
        }
        return sum / mass;
    }

    // Where the bird's x would be when the game hears it enter the landing zone of a pillar at that
    // height, with the second push tapped that many frames on: the push acts at the first physics
    // step after that frame's input, and headless frames of 1/60 s run the fixed steps
    // that fall due in them. The zone reports the bird one step after its lowest points reach it.
    float PredictLanding(float pillarYPosition, int framesBeforeTap) const {
        const float zoneTop = LandingZoneTop(pillarYPosition);
        const float reach = Reach();
        const Vector3 push{level_.frontForceModule, level_.upForceModule, 0.0f};
        const double step = Engine::Time::fixedDeltaTime();
        const float gravity = level_.gravity * static_cast<float>(step);
        double time = Engine::Time::timeAsDouble();
        auto stepsDone = static_cast<std::int64_t>(std::floor(time / step + 1e-6));
        const Vector3 core = bird_->transform().position();
        Vector3 position = CentreOfMass();
        // The game judges the landing by the core, which rides at the centre.
        const Vector3 coreOffset = core - position;
        Vector3 velocity = CentreOfMass(true);
        bool pushPending = false;
        bool reached = false;
        for (int frame = 0; frame < 240; ++frame) {
            time += 1.0 / 60.0;
            for (; static_cast<double>(stepsDone + 1) * step <= time + 1e-6; ++stepsDone) {
                if (pushPending) {
                    // A tap sets the upward speed and adds the forward push.
                    velocity = {velocity.x + push.x, push.y, velocity.z};
                    pushPending = false;
                }
                velocity.y += gravity;
                position += velocity * static_cast<float>(step);
                if (reached) {
                    return position.x + coreOffset.x;
                }
                reached = velocity.y < 0.0f && position.y - reach <= zoneTop;
            }
            pushPending = pushPending || frame == framesBeforeTap;
        }
        return position.x;
    }

    // Hops onto that pillar, offset from its centre, and steps until the bird touches it.
    void HopOnto(int pillar, float offset = 0.0f) {
        const PillarLevelSaveData& record =
            unit_.pillarLevelSaveDataCollection.at(static_cast<std::size_t>(pillar));
        const std::size_t touchesBefore = touches_.size();
        ASSERT_NO_FATAL_FAILURE(HopTo(state().GetPillarPosition(pillar) + offset, record.yPosition));
        const std::string name = "Pillar " + std::to_string(pillar);
        const bool landed = game().StepUntil(
            [&] {
                for (std::size_t i = touchesBefore; i < touches_.size(); ++i) {
                    if (touches_[i].object == name) {
                        return true;
                    }
                }
                return false;
            },
            200);
        ASSERT_TRUE(landed) << "the bird missed " << name;
    }

    const Touch* LastTouchOf(const std::string& object) const {
        for (auto touch = touches_.rbegin(); touch != touches_.rend(); ++touch) {
            if (touch->object == object) {
                return &*touch;
            }
        }
        return nullptr;
    }

    GameHarness& game() const { return *game_; }
    const GameContent& content() const { return game_->session().content(); }
    SensibleDataOnClientSettings& state() const { return game_->state(); }
    SensibleDataGeneral& saved() const { return *game_->progress().General(); }
    GameObject& Spawned(const std::string& name) const {
        GameObject* object = GameObject::Find(name);
        EXPECT_NE(object, nullptr) << name << " is not in the course";
        return *object;
    }
    // Where a course object stands in the course (its pool's frame), as the loader placed it.
    Vector3 PositionOf(const std::string& name) const { return Spawned(name).transform().localPosition(); }
    bool CollidersOn(const std::string& obstacle) const {
        bool on = true;
        for (const Engine::Collider* collider :
             Spawned(obstacle).GetComponent<ObstacleManager>()->colliderCollection) {
            on = on && collider->enabled();
        }
        return on;
    }
    std::size_t Count(std::string_view event) const { return game_->events().Count(event); }
    std::vector<std::string> NamesSince(std::int64_t frame) const {
        std::vector<std::string> names;
        for (const EventLog::Entry& entry : game_->events().entries()) {
            if (entry.frame >= frame) {
                names.push_back(entry.event);
            }
        }
        return names;
    }

    // Ends the game and forgets the course, so that a layout can be played again from the start.
    void Restart() {
        game_.reset();
        unit_ = {};
        level_ = {};
        touches_.clear();
        sounds_.clear();
    }

    Engine::LogCapture quiet_;
    // The course outlives the game that plays it: spawned objects point at its effects.
    std::deque<ActiveObjectEffectScriptable> effects_;
    LogicUnitScriptable unit_;
    LevelScriptable level_;
    std::vector<TestSupport::SoundRecorder::Call> sounds_;
    std::vector<Touch> touches_;
    std::unique_ptr<GameHarness> game_;
    Engine::Weak<GameObject> bird_;
    Engine::SoftBody* body_ = nullptr;

private:
    // The shipped templates, so the pools the loader fills serve this course.
    Engine::ObjectTemplate* Template(std::string_view name) const {
        Engine::ObjectTemplate* found = content().database().Find<Engine::ObjectTemplate>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};

// Each hop of the streak course: where on the pillar the bird comes down, and what the landing is
// worth. A perfect landing pays the streak it makes, capped at 5; a normal one pays nothing and
// ends the streak.
struct StreakHop {
    float offFromCentre;
    bool perfect;
    int coins;
    int streak;
};

TEST_F(MatchRules, PerfectLandingsInARowPayOneToFiveCoinsAndANormalLandingStartsTheStreakAgain) {
    const StreakHop hops[] = {
        {0.0f, true, 1, 1}, {0.0f, true, 2, 2}, {0.0f, true, 3, 3},  {0.0f, true, 4, 4},
        {0.0f, true, 5, 5}, {0.0f, true, 5, 5}, {4.0f, false, 0, 0}, {0.0f, true, 1, 1},
    };
    Open(0, 1);
    // Each pillar where its hop comes down, off its centre as the table says.
    float standsAt = 0.0f;
    for (const StreakHop& hop : hops) {
        Pillar(standsAt + hopLength - hop.offFromCentre);
        standsAt += hopLength;
    }
    FinalPillar(standsAt + hopLength);
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_NO_FATAL_FAILURE(Settle());

    for (int i = 0; i < static_cast<int>(std::size(hops)); ++i) {
        const StreakHop& hop = hops[i];
        const int pillar = i + 1;
        const int coinsBefore = saved().currentCoins;
        const std::size_t perfectBefore = Count("Perfect Landing");
        const std::size_t normalBefore = Count("Pillar Reached");
        ASSERT_NO_FATAL_FAILURE(HopOnto(pillar, hop.offFromCentre));
        ASSERT_NO_FATAL_FAILURE(Settle());
        const float centredness = 1.0f - std::fabs(LastTouchOf("Pillar " + std::to_string(pillar))->birdX -
                                                   state().GetPillarPosition(pillar)) /
                                             (0.5f * pillarWidth);
        ASSERT_EQ(Count("Perfect Landing") - perfectBefore, hop.perfect ? 1u : 0u)
            << "hop " << i << " was meant to land " << (hop.perfect ? "perfectly" : "normally")
            << " (centredness " << centredness << ")";
        ASSERT_EQ(Count("Pillar Reached") - normalBefore, hop.perfect ? 0u : 1u) << "hop " << i;
        EXPECT_EQ(saved().currentCoins - coinsBefore, hop.coins) << "hop " << i;
        EXPECT_EQ(state().currentPerfectLandingStreak, hop.streak) << "hop " << i;
        EXPECT_EQ(state().pillarReached, pillar);
    }
    EXPECT_EQ(saved().perfectLandingsDone, std::count_if(std::begin(hops), std::end(hops),
                                                         [](const StreakHop& hop) { return hop.perfect; }));
}

TEST_F(MatchRules, TheFinalPillarCompletesTheLevelWithoutTheLandingSoundOrTheLandingRoutine) {
    Open(0, 1);
    Pillar(hopLength);
    FinalPillar(2.0f * hopLength);
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_NO_FATAL_FAILURE(Settle());
    ASSERT_NO_FATAL_FAILURE(HopOnto(1));
    ASSERT_NO_FATAL_FAILURE(Settle());
    ASSERT_EQ(Count("Perfect Landing"), 1u) << "the first hop lands on the centre of an ordinary pillar";
    const int coins = saved().currentCoins;

    // Aimed at the centre, as perfect a landing as the first.
    ASSERT_NO_FATAL_FAILURE(HopOnto(2));
    const std::int64_t touched = LastTouchOf("Pillar 2")->frame;
    game().Step(30);

    EXPECT_EQ(NamesSince(touched), (std::vector<std::string>{"Match Completed", "Level End View Opened"}));
    EXPECT_EQ(game().events().FirstFrameOf("Match Completed"), touched);
    EXPECT_EQ(state().pillarReached, 2);
    EXPECT_EQ(saved().pillarsReached, 2);
    // No landing routine: no streak, no perfect landing counted, no coins, and the controls are
    // not handed back after the landing pause.
    EXPECT_EQ(state().currentPerfectLandingStreak, 1);
    EXPECT_EQ(saved().perfectLandingsDone, 1);
    EXPECT_EQ(saved().currentCoins, coins);
    EXPECT_FALSE(state().inputAvailable);
    const std::string landingSound = "play " + content().playerSettings().pillarReachedSound;
    int landingSoundsBefore = 0;
    int landingSoundsAfter = 0;
    for (const TestSupport::SoundRecorder::Call& call : sounds_) {
        if (call.what == landingSound) {
            (call.frame < touched ? landingSoundsBefore : landingSoundsAfter) += 1;
        }
    }
    EXPECT_EQ(landingSoundsBefore, 1) << "the first landing plays it";
    EXPECT_EQ(landingSoundsAfter, 0);
}

TEST_F(MatchRules, ASideHitTakesTheControlsAwayAndTheBirdDiesWhenItFallsOutOfView) {
    Open(0, 1);
    // Far higher than the bird can jump, with a wide gap before it to fall through.
    Pillar(25.0f, 10.0f, 9.0f);
    FinalPillar(50.0f);
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_NO_FATAL_FAILURE(Settle());
    // Off towards it with a second push early in the climb.
    game().Tap();
    game().Step(7);
    game().Tap();
    ASSERT_TRUE(game().StepUntilEvent("Input Lost", 120)) << "the bird never struck the pillar's side";
    EXPECT_FALSE(state().inputAvailable);
    EXPECT_TRUE(state().isPlayerAlive) << "a side hit does not kill";
    const std::size_t taps = Count("Tap Pressed");

    // Tapping on while it falls does nothing: no tap is announced and no push lifts the bird.
    const Engine::Camera& camera = *GameObject::FindWithTag("MainCamera")->GetComponent<Engine::Camera>();
    float viewY = 1.0f;
    const WhenSent death("Player Death",
                         [&] { viewY = camera.WorldToViewportPoint(bird_->transform().position()).y; });
    bool died = false;
    for (int frame = 0; frame < 300 && !died; ++frame) {
        const float fall = CentreOfMass(true).y;
        game().Tap();
        game().Step();
        died = Count("Player Death") > 0;
        if (!died) {
            EXPECT_LT(CentreOfMass(true).y, fall + 0.5f * hopPush.y)
                << "a tap pushed the bird at frame " << game().frame();
        }
    }
    ASSERT_TRUE(died) << "the bird fell for ever";
    EXPECT_EQ(Count("Tap Pressed"), taps);
    EXPECT_LT(viewY, content().cameraSettings().deathBottomBound) << "it died before leaving the view";
    EXPECT_GT(*game().events().FirstFrameOf("Player Death"), *game().events().FirstFrameOf("Input Lost"));
    EXPECT_FALSE(state().isPlayerAlive);
    EXPECT_EQ(Count("Gameover View Opened"), 1u);
    EXPECT_EQ(Count("Pillar Reached") + Count("Perfect Landing"), 0u);
}

// A side hit that throws the bird back onto the pillar it stands on: that pillar has no landing
// left to give the controls back, so the bird comes to rest there without them.
class MatchRulesAtRest : public MatchRules {
protected:
    // A pillar far higher than a hop, right against the opening one, whose side the bird strikes.
    void LayTheWall(float openingX) { Pillar(openingX + 0.5f * pillarWidth + 4.5f, 10.0f, 9.0f); }

    void StrikeTheWall() {
        ASSERT_NO_FATAL_FAILURE(Play());
        ASSERT_NO_FATAL_FAILURE(Settle());
        game().Tap();
        game().Step(7);
        game().Tap();
        ASSERT_TRUE(game().StepUntilEvent("Input Lost", 120)) << "the bird never struck the wall";
        inputLost_ = *game().events().FirstFrameOf("Input Lost");
    }

    // Frames of the rest time that ends a bird without controls, and a second for it to settle.
    int RestFrames() const {
        return static_cast<int>(std::ceil(content().playerSettings().inputLostRestTime * 60.0f));
    }
    int SettleFrames() const { return 60; }

    std::int64_t inputLost_ = 0;
};

struct RestCase {
    const char* what;
    int level;
    GameType gameType;
    bool reviveUsed;
    std::vector<std::string> afterTheDeath;
    bool aliveAfter;
};

TEST_F(MatchRulesAtRest, ABirdThatComesToRestWithoutControlsDiesAsIfItHadFallen) {
    const std::vector<RestCase> cases = {
        {"an ordinary level offers the revive",
         1,
         GameType::Story,
         false,
         {"Player Death", "Gameover View Opened"},
         false},
        {"the first level revives the bird by itself",
         0,
         GameType::Story,
         false,
         {"Player Death", "Player Resurrect Success", "Match View Opened"},
         true},
        {"Endless with the revive used ends the run",
         0,
         GameType::Endless,
         true,
         {"Match Completed", "Level End View Opened"},
         false},
    };
    constexpr float openingX = 30.0f;
    for (const RestCase& c : cases) {
        SCOPED_TRACE(c.what);
        Open(0, c.level, c.gameType, openingX);
        LayTheWall(openingX);
        FinalPillar(openingX + 60.0f);
        ASSERT_NO_FATAL_FAILURE(StrikeTheWall());
        state().reviveAvailable = !c.reviveUsed;
        const std::string end = c.afterTheDeath.front();
        ASSERT_TRUE(game().StepUntilEvent(end, RestFrames() + SettleFrames()))
            << "the bird without controls was left lying for ever";
        const std::int64_t death = *game().events().FirstFrameOf(end);
        EXPECT_GE(death - inputLost_, RestFrames()) << "it died before it had lain still long enough";
        EXPECT_EQ(NamesSince(death), c.afterTheDeath);
        EXPECT_EQ(state().isPlayerAlive, c.aliveAfter);
        EXPECT_EQ(state().inputAvailable, c.aliveAfter);
        EXPECT_EQ(Count("Pillar Reached") + Count("Perfect Landing"), 0u) << "nothing was a landing";
        EXPECT_EQ(state().pillarReached, 0);
        Restart();
    }
}

TEST_F(MatchRulesAtRest, APausedBirdWithoutControlsOrOneSentToTheMenuIsNotKilled) {
    Open(0, 1);
    LayTheWall(0.0f);
    FinalPillar(60.0f);
    ASSERT_NO_FATAL_FAILURE(StrikeTheWall());
    // At rest on the pillar, then paused for longer than the rest time: frozen is not lying still.
    ASSERT_TRUE(game().StepUntil(
        [&] { return body_->core().velocity().magnitude() < content().playerSettings().inputLostRestSpeed; },
        RestFrames()));
    SendGameEvent(GameEvent::MatchPaused);
    game().Step(3 * RestFrames());
    EXPECT_EQ(Count("Player Death"), 0u);

    // Back to the menu from the pause: the bird lies on the menu pillar, still without controls.
    SendGameEvent(GameEvent::MatchExit);
    SendGameEvent(GameEvent::MenuViewOpened);
    game().Step(3 * RestFrames());
    EXPECT_FALSE(state().inputAvailable);
    EXPECT_EQ(Count("Player Death"), 0u);
    EXPECT_EQ(Count("Match Completed"), 0u);
}

TEST_F(MatchRules, AnObstacleKillsTheBirdPutsItBackOnItsPillarAndStopsThatObstacleKilling) {
    Open(0, 1);
    Pillar(hopLength);
    FinalPillar(2.0f * hopLength);
    // Bobbing across the top of the hop.
    Obstacle(0.5f * hopLength, hopTopY - 0.5f, 3.5f, Sway({0.0f, 1.0f, 0.0f}, 0.6f));
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_NO_FATAL_FAILURE(Settle());
    ASSERT_NO_FATAL_FAILURE(HopTo(hopLength));
    ASSERT_TRUE(game().StepUntilEvent("Player Death", 120)) << "the bird flew past the obstacle";
    const std::int64_t death = *game().events().FirstFrameOf("Player Death");
    ASSERT_NE(LastTouchOf("Obstacle 0"), nullptr);
    EXPECT_EQ(LastTouchOf("Obstacle 0")->frame, death);

    // Tapping on the dead bird neither moves it nor kills it again; the obstacle stops.
    const Vector3 putBack = bird_->transform().position();
    const Vector3 obstacleStopped = PositionOf("Obstacle 0");
    for (int frame = 0; frame < 60; ++frame) {
        game().Tap();
        game().Step();
    }
    EXPECT_EQ(NamesSince(death), (std::vector<std::string>{"Player Death", "Gameover View Opened"}));
    EXPECT_FALSE(state().isPlayerAlive);
    EXPECT_FALSE(CollidersOn("Obstacle 0"));
    EXPECT_FALSE(body_->simulationEnabled());
    const float standY = pillarY + 10.0f + 0.5f * pillarWidth;
    EXPECT_NEAR(putBack.x, state().GetPillarPosition(0), 1e-3f);
    EXPECT_NEAR(putBack.y, standY, 1e-3f);
    EXPECT_EQ(bird_->transform().position(), putBack);
    EXPECT_EQ(PositionOf("Obstacle 0"), obstacleStopped);
}

// In Endless, a death with the revive already used ends the match instead: the bird is sent to
// its menu spot and left moving, dead. An obstacle lying there is the only way it can touch one
// after its death.
TEST_F(MatchRules, AnObstacleTheDeadBirdTouchesDoesNothing) {
    constexpr float courseStart = 30.0f;
    Open(0, 0, GameType::Endless, courseStart);
    Pillar(courseStart + hopLength);
    Obstacle(courseStart + 0.5f * hopLength, hopTopY, 3.5f);
    const Vector3 menuSpot = content().playerSceneSettings().startingPosition;
    Obstacle(menuSpot.x, menuSpot.y, 2.0f);
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_NO_FATAL_FAILURE(Settle());
    ASSERT_NO_FATAL_FAILURE(HopTo(courseStart + hopLength));
    ASSERT_TRUE(game().StepUntilEvent("Player Death", 120)) << "the bird flew past the obstacle";
    // Revived as the game-over view's accept button does it; the obstacle kills again.
    state().SetPreEventLaunchConditions(GameEvent::PlayerResurrectSuccess);
    ASSERT_TRUE(CollidersOn("Obstacle 0"));
    ASSERT_NO_FATAL_FAILURE(Settle());
    ASSERT_NO_FATAL_FAILURE(HopTo(courseStart + hopLength));
    ASSERT_TRUE(game().StepUntilEvent("Match Completed", 120)) << "the second death did not end the run";
    const std::int64_t end = *game().events().FirstFrameOf("Match Completed");
    ASSERT_FALSE(state().isPlayerAlive);

    game().Step(60);
    ASSERT_NE(LastTouchOf("Obstacle 1"), nullptr)
        << "the dead bird never reached the obstacle on its menu spot";
    EXPECT_GT(LastTouchOf("Obstacle 1")->frame, end);
    const std::vector<std::string> sinceEnd = NamesSince(end);
    ASSERT_GE(sinceEnd.size(), 2u);
    EXPECT_EQ(sinceEnd[0], "Match Completed");
    EXPECT_EQ(sinceEnd[1], "Level End View Opened");
    EXPECT_THAT(sinceEnd, ::testing::Not(::testing::Contains("Gameover View Opened")));
    EXPECT_EQ(Count("Player Death"), 1u);
    EXPECT_TRUE(CollidersOn("Obstacle 1")) << "the obstacle answered a touch of the dead bird";
    std::size_t deathsThroughTheGameState = 0;
    for (const Engine::LogEntry& line : quiet_.Entries()) {
        deathsThroughTheGameState += line.message.starts_with("Event Launched => PlayerDeath") ? 1u : 0u;
    }
    EXPECT_EQ(deathsThroughTheGameState, 2u) << "only the two hits of the living bird are deaths";
}

TEST_F(MatchRules, ACoinIsCountedInTheMatchAndInTheSavedCoinsBeforeItIsAnnounced) {
    Open(0, 1);
    Pillar(hopLength);
    FinalPillar(2.0f * hopLength);
    Coin(0.5f * hopLength, hopTopY, 3.5f);
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_NO_FATAL_FAILURE(Settle());
    const int coinsBefore = saved().currentCoins;
    std::vector<std::pair<int, int>> whenAnnounced;
    const WhenSent taken("Collectible Taken", [&] {
        whenAnnounced.emplace_back(state().collectiblesTaken, saved().currentCoins);
    });
    ASSERT_NO_FATAL_FAILURE(HopOnto(1));
    ASSERT_NO_FATAL_FAILURE(Settle());

    ASSERT_NE(LastTouchOf("Collectible 0"), nullptr) << "the bird flew past the coin";
    ASSERT_LT(LastTouchOf("Collectible 0")->frame, LastTouchOf("Pillar 1")->frame)
        << "the coin is taken in the air, before the landing pays its own coins";
    EXPECT_EQ(whenAnnounced, (std::vector<std::pair<int, int>>{{1, coinsBefore + 1}}));
    EXPECT_EQ(state().collectiblesTaken, 1);
    const CollectibleManager& coin = *Spawned("Collectible 0").GetComponent<CollectibleManager>();
    EXPECT_FALSE(coin.trigger->enabled());
    EXPECT_FALSE(coin.ownRenderer->enabled());
}

// Where the moving things of the pause course are.
struct Poses {
    Vector3 pillar;
    Vector3 obstacle;
    Vector3 obstacleTurn;
    Vector3 coin;
    Vector3 bird;
    Vector3 birdVelocity;
};

void ExpectSamePoses(const Poses& actual, const Poses& expected, float tolerance, const std::string& when) {
    EXPECT_LT((actual.pillar - expected.pillar).magnitude(), tolerance) << when;
    EXPECT_LT((actual.obstacle - expected.obstacle).magnitude(), tolerance) << when;
    EXPECT_LT((actual.obstacleTurn - expected.obstacleTurn).magnitude(), tolerance) << when;
    EXPECT_LT((actual.coin - expected.coin).magnitude(), tolerance) << when;
    EXPECT_LT((actual.bird - expected.bird).magnitude(), tolerance) << when;
    EXPECT_LT((actual.birdVelocity - expected.birdVelocity).magnitude(), tolerance) << when;
}

class MatchRulesPause : public MatchRules {
protected:
    // A moving pillar to land on, an obstacle that moves and turns and a moving coin, both out of
    // the bird's way; the bird is paused in the air on its way to the pillar.
    void PlayToThePause() {
        Open(0, 1);
        Pillar(hopLength, pillarY, pillarWidth, Sway({3.0f, 0.0f, 0.0f}, 1.1f));
        FinalPillar(2.0f * hopLength);
        Obstacle(hopLength, hopTopY + 12.0f, 2.0f, Rock({0.0f, 0.0f, 70.0f}, 0.7f));
        Coin(1.5f * hopLength, hopTopY + 12.0f, 2.0f, Sway({0.0f, 2.5f, 0.0f}, 0.9f));
        ASSERT_NO_FATAL_FAILURE(Play());
        ASSERT_NO_FATAL_FAILURE(Settle());
        ASSERT_NO_FATAL_FAILURE(HopTo(hopLength + 1.5f));
        game().Step(12);
    }

    Poses Now() const {
        return {PositionOf("Pillar 1"),
                PositionOf("Obstacle 0"),
                Spawned("Obstacle 0").transform().localEulerAngles(),
                PositionOf("Collectible 0"),
                bird_->transform().position(),
                body_->core().velocity()};
    }
};

TEST_F(MatchRulesPause, APauseFreezesEveryMovingThingAndTheResumeGoesOnFromThere) {
    constexpr int pauseFrames = 90;
    // Frames run after the pause point (in the paused match, after the resume).
    constexpr int checkpoints[] = {1, 10, 35};

    // The same match played through without a pause: where the paused one must be once it has
    // run as long.
    ASSERT_NO_FATAL_FAILURE(PlayToThePause());
    const std::int64_t pausePoint = game().frame();
    std::vector<Poses> unpaused;
    for (const int checkpoint : checkpoints) {
        game().Step(static_cast<int>(pausePoint + checkpoint - game().frame()));
        unpaused.push_back(Now());
    }
    ASSERT_TRUE(game().StepUntil([&] { return LastTouchOf("Pillar 1") != nullptr; }, 120));
    const std::int64_t unpausedLanding = LastTouchOf("Pillar 1")->frame;
    {
        // Unpaused, all of them move meanwhile: a frozen one is then the pause's doing.
        const Poses& from = unpaused.front();
        const Poses& to = unpaused.back();
        ASSERT_GT((to.pillar - from.pillar).magnitude(), 0.1f);
        ASSERT_GT(
            (to.obstacle - from.obstacle).magnitude() + (to.obstacleTurn - from.obstacleTurn).magnitude(),
            1.0f);
        ASSERT_GT((to.coin - from.coin).magnitude(), 0.1f);
        ASSERT_GT((to.bird - from.bird).magnitude(), 1.0f);
    }
    Restart();

    ASSERT_NO_FATAL_FAILURE(PlayToThePause());
    ASSERT_EQ(game().frame(), pausePoint);
    const Poses paused = Now();
    const std::size_t taps = Count("Tap Pressed");
    const Engine::ParticleSystem& glitter =
        *Spawned("Collectible 0").GetComponent<CollectibleManager>()->ownParticleSystem;
    // As the pause button sends it.
    SendGameEvent(GameEvent::MatchPaused);
    for (int frame = 0; frame < pauseFrames; ++frame) {
        game().Tap();
        game().Step();
    }
    ExpectSamePoses(Now(), paused, 1e-4f, "at the end of the pause");
    EXPECT_FALSE(glitter.isEmitting());
    EXPECT_EQ(Count("Tap Pressed"), taps);
    EXPECT_EQ(Count("Player Death"), 0u);

    SendGameEvent(GameEvent::MatchResumed);
    for (std::size_t i = 0; i < std::size(checkpoints); ++i) {
        game().Step(static_cast<int>(pausePoint + pauseFrames + checkpoints[i] - game().frame()));
        ExpectSamePoses(Now(), unpaused[i], 1e-2f,
                        std::to_string(checkpoints[i]) + " frames after the resume");
    }
    EXPECT_TRUE(glitter.isEmitting());
    ASSERT_TRUE(game().StepUntil([&] { return LastTouchOf("Pillar 1") != nullptr; }, 120));
    EXPECT_EQ(LastTouchOf("Pillar 1")->frame, unpausedLanding + pauseFrames);
}

TEST_F(MatchRules, AReviveRestoresTheCourseAndKeepsThePillarUnderTheBirdStill) {
    // The first level: the death revives the bird at once.
    Open(0, 0);
    // Sways until the bird lands on it, then sinks slowly under it.
    Pillar(hopLength, pillarY, pillarWidth, Sway({2.0f, 0.0f, 0.0f}, 0.9f), Shift({0.0f, -4.0f, 0.0f}, 4.0f));
    // Drifts on slowly from the match start.
    Pillar(2.0f * hopLength, pillarY, pillarWidth, Shift({6.0f, 0.0f, 0.0f}, 8.0f));
    FinalPillar(3.0f * hopLength);
    // Bobbing across the top of the hop from pillar 1 to pillar 2.
    Obstacle(1.5f * hopLength, hopTopY - 1.0f, 4.0f, Sway({0.0f, 1.0f, 0.0f}, 0.6f));
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_NO_FATAL_FAILURE(Settle());
    ASSERT_NO_FATAL_FAILURE(HopOnto(1, 1.0f));
    // Off again while the pillar is still sinking.
    ASSERT_TRUE(game().StepUntil([&] { return state().inputAvailable; }, 60));
    game().Step(20);
    ASSERT_EQ(state().pillarReached, 1);

    const Vector3 spawn1{state().GetPillarPosition(1), pillarY, 0.0f};
    const Vector3 spawn2{state().GetPillarPosition(2), pillarY, 0.0f};
    const Vector3 obstacleSpawn{state().GetObstaclePosition(0), hopTopY - 1.0f, 0.0f};
    Vector3 atDeath1;
    Vector3 atDeath2;
    {
        const WhenSent death("Player Death", [&] {
            atDeath1 = PositionOf("Pillar 1");
            atDeath2 = PositionOf("Pillar 2");
        });
        ASSERT_NO_FATAL_FAILURE(HopTo(state().GetPillarPosition(2)));
        ASSERT_TRUE(game().StepUntilEvent("Player Resurrect Success", 120))
            << "the bird flew past the obstacle";
    }
    ASSERT_GT((atDeath1 - spawn1).magnitude(), 0.5f) << "pillar 1 had not moved before the death";
    ASSERT_GT((atDeath2 - spawn2).magnitude(), 0.3f) << "pillar 2 had not moved before the death";
    EXPECT_TRUE(state().isPlayerAlive);

    // Every pillar is back where it was spawned, the obstacle too and killing again.
    EXPECT_LT((PositionOf("Pillar 1") - spawn1).magnitude(), 1e-3f);
    EXPECT_LT((PositionOf("Pillar 2") - spawn2).magnitude(), 1e-3f);
    EXPECT_LT((PositionOf("Obstacle 0") - obstacleSpawn).magnitude(), 1e-3f);
    EXPECT_TRUE(CollidersOn("Obstacle 0"));

    // The pillar under the bird stays there; the others move again from their spawn pose, and so
    // does the obstacle that had stopped when it killed.
    game().Step(20);
    EXPECT_LT((PositionOf("Pillar 1") - spawn1).magnitude(), 1e-3f);
    EXPECT_GT((PositionOf("Pillar 2") - spawn2).magnitude(), 0.1f);
    EXPECT_LT(std::fabs(PositionOf("Pillar 2").y - spawn2.y), 1e-3f) << "it drifts along x only";
    EXPECT_GT((PositionOf("Obstacle 0") - obstacleSpawn).magnitude(), 0.3f);
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_NEAR(bird_->transform().position().x, spawn1.x, 0.5f * pillarWidth)
        << "the bird is back on pillar 1";
    EXPECT_EQ(Count("Pillar Reached") + Count("Perfect Landing"), 1u);
}

}  // namespace
