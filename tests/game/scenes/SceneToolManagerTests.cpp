/*
 * Exercises the preview mode, in which a GameSession is started from a PreviewRequest for a level,
 * a logic unit or a backdrop. SceneToolManager starts a level's match after StartDelay and a new
 * one DeathDelay after each death, while units and backdrops stay until StartMatch is called.
 * EventLog records the frame of each event, so the delays are checked as frame counts. The helpers
 * reach the tool, the client state and the pillars through the live scene, so a session must exist
 * before they are called.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "game/content/GameContent.hpp"
#include "game/level/EnvironmentLoader.hpp"
#include "game/level/PillarManager.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/LogicUnitScriptable.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/SensibleDataOnServerSettings.hpp"
#include "game/scenes/GameSession.hpp"
#include "game/scenes/SceneToolManager.hpp"
#include "game/tools/EventLog.hpp"

namespace {

constexpr int framesPerSecond = 60;

// The fixed seed gives each session the same random start, so the frame counts don't vary through
// it.
SessionOptions Preview(PreviewRequest request) {
    SessionOptions options;
    options.seed = 7;
    options.preview = request;
    return options;
}

PreviewRequest Level(GameType gameType, int world, int level) {
    return {PreviewRequest::Kind::Level, false, gameType, world, level, 0};
}

SceneToolManager& Tool() {
    return *Engine::GameObject::Find("Scene Tool Manager")->GetComponent<SceneToolManager>();
}

SensibleDataOnClientSettings& State() {
    return *GameplaySceneManager::sensibleDataOnClientSettings();
}

// Counts only pillars below the Environment Loader, which is where a spawned level or unit is
// expected.
int ActivePillars() {
    std::vector<PillarManager*> pillars;
    Engine::GameObject::Find("Environment Loader")->GetComponentsInChildren(pillars, false);
    return static_cast<int>(pillars.size());
}

// Steps until the event has been sent, from the frame after `after`; its frame, or -1.
std::int64_t StepUntil(GameSession& session, const EventLog& log, const char* event, std::int64_t after,
                       int maxFrames) {
    // The log is read before each step, so an event that is already there costs no frame. The
    // check after the loop covers the frame of the last step.
    for (int i = 0; i < maxFrames; ++i) {
        if (const auto frame = log.FirstFrameOf(event, after + 1)) {
            return *frame;
        }
        session.runtime().Step();
    }
    return log.FirstFrameOf(event, after + 1).value_or(-1);
}

struct DeathCase {
    const char* name;
    PreviewRequest level;
};

void PrintTo(const DeathCase& death, std::ostream* out) {
    *out << death.name;
}

class SceneToolManagerDeath : public ::testing::TestWithParam<DeathCase> {};

// Every death leads, one second later, to a new level load and match start, with no view between.
TEST_P(SceneToolManagerDeath, TheNextMatchStartsOneSecondAfterTheDeath) {
    Engine::LogCapture quiet;
    GameSession session(Preview(GetParam().level));
    EventLog log;
    // Searches from frame 1 and gives up after 300 frames. The -1 of a failed search is caught by
    // the assertion that follows.
    const std::int64_t firstStart = StepUntil(session, log, "Match Started", 0, 5 * framesPerSecond);
    ASSERT_GT(firstStart, 0) << "the preview never started a match";
    // Frames are counted from the start of the session, so the start frame itself is the delay;
    // two frames of slack cover the startup.
    EXPECT_NEAR(static_cast<double>(firstStart), SceneToolManager::StartDelay * framesPerSecond, 2.0);
    session.runtime().StepFrames(30);

    // Taken before the death is posted. The search begins at the following frame, so only a load
    // that comes later is accepted as the answer to this death.
    const std::int64_t deathFrame = Engine::Time::frameCount();
    // The death is posted straight to the shared state, so the test doesn't depend on how the bird
    // flies or what it hits.
    State().SetPreEventLaunchConditions(GameEvent::PlayerDeath);
    const std::size_t loadsBefore = log.Count("Level Load");
    const std::int64_t load = StepUntil(session, log, "Level Load", deathFrame, 3 * framesPerSecond);
    ASSERT_GT(load, 0) << "no level load followed the death";
    EXPECT_NEAR(static_cast<double>(load - deathFrame), SceneToolManager::DeathDelay * framesPerSecond, 1.0);
    EXPECT_EQ(log.FirstFrameOf("Match Started", deathFrame + 1), load) << "the match starts with the load";
    // Keeps running well past the restart, so a second load set off by the same death would show
    // in the count.
    session.runtime().StepFrames(2 * framesPerSecond);
    EXPECT_EQ(log.Count("Level Load"), loadsBefore + 1) << "one death, one new match";
    // One match from the preview's own start and one from the death.
    EXPECT_EQ(Tool().matchesStarted(), 2);
    for (const EventLog::Entry& entry : log.entries()) {
        EXPECT_EQ(entry.event.find("Menu View"), std::string::npos) << "no screen between the matches";
        EXPECT_EQ(entry.event.find("Level End"), std::string::npos) << "no screen between the matches";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SceneToolManagerDeath,
    ::testing::Values(DeathCase{"StoryWorld1", Level(GameType::Story, 1, 0)},
                      // The very first level revives the bird at once; the preview starts over all the same.
                      DeathCase{"FirstLevelRevivesItself", Level(GameType::Story, 0, 0)},
                      DeathCase{"Endless", Level(GameType::Endless, 0, 0)}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SceneToolManager, NoSaveIsReadOrWrittenAndTheProgressIsTheDefaultsOwn) {
    Engine::LogCapture quiet;
    GameSession session(Preview(Level(GameType::Story, 1, 2)));
    session.runtime().StepFrames(5);
    const auto& progress = SensibleDataBaseClass::instanceData();
    ASSERT_TRUE(progress);
    // Compares the objects themselves: the progress that the game reads is the one the tool holds.
    EXPECT_EQ(progress, Tool().sensibleData);
    EXPECT_EQ(progress->General(), session.content().defaultProgress().general) << "shared, not copied";
    // The requested level is written into the progress. Since General is shared with the content's
    // defaults, they show world 1 and level 2 too.
    EXPECT_EQ(progress->General()->currentWorld, 1);
    EXPECT_EQ(progress->General()->currentLevel, 2);
    EXPECT_EQ(SensibleDataBaseClass::keeperGitMode(), SensibleDataKeeperGitMode::UnCommittedChanges);
    EXPECT_EQ(Engine::GameObject::Find("Persistent Services"), nullptr) << "no save keeper in the preview";
}

TEST(SceneToolManager, PreviewLogicUnitSpawnsTheUnitAloneAndRefusesAnIndexOutsideTheCollection) {
    Engine::LogCapture quiet;
    GameSession session(Preview({PreviewRequest::Kind::LogicUnit, true, GameType::Story, 0, 0, 0}));
    session.runtime().StepFrames(3);
    const auto& units = State().logicUnitCollection;
    const int count = static_cast<int>(units.size());
    struct Case {
        int index;
        bool exists;
    };
    // Both ends of the valid range and the nearest index outside each, plus one further out. The
    // upper cases follow the size of the collection, so adding units doesn't break them.
    for (const Case& c : {Case{-1, false}, Case{0, true}, Case{count - 1, true}, Case{count, false},
                          Case{count + 5, false}}) {
        SCOPED_TRACE("logic unit " + std::to_string(c.index));
        // Removes the unit of the previous case; without it the pillar counts below would include
        // leftovers.
        Tool().ClearLevel();
        if (!c.exists) {
            try {
                Tool().PreviewLogicUnit(c.index);
                ADD_FAILURE() << "no failure for an index outside the collection";
            } catch (const Engine::ArgumentOutOfRangeException& failure) {
                // The exception must name the parameter and carry the refused value as text, for
                // example "-1" in the first case.
                EXPECT_EQ(failure.ParamName(), "index");
                EXPECT_EQ(failure.ActualValue(), std::to_string(c.index));
            }
            EXPECT_EQ(ActivePillars(), 0) << "nothing spawned";
            continue;
        }
        Tool().PreviewLogicUnit(c.index);
        const LogicUnitScriptable& unit = *units[static_cast<std::size_t>(c.index)];
        EXPECT_EQ(ActivePillars(), static_cast<int>(unit.pillarLevelSaveDataCollection.size()));
        ASSERT_TRUE(State().currentPillarCollection);
        EXPECT_EQ(State().currentPillarCollection->size(), unit.pillarLevelSaveDataCollection.size());
        // With no offset added, the pillar's position equals the one saved in the unit. Index 1
        // means that every unit tried here needs at least two pillars.
        EXPECT_FLOAT_EQ(State().GetPillarPosition(1), unit.pillarLevelSaveDataCollection.at(1).xPosition)
            << "the unit stands at its own origin";
    }
    // The size is the first index past the end, so backdrops refuse it in the same way as units.
    EXPECT_THROW(Tool().PreviewParallaxWorld(static_cast<int>(State().parallaxWorldCollection.size())),
                 Engine::ArgumentOutOfRangeException);
}

// A unit or a backdrop stays on screen: no match replaces it after the delay or after a death.
TEST(SceneToolManager, AUnitOrABackdropIsNotReplacedByAMatch) {
    Engine::LogCapture quiet;
    for (const auto kind : {PreviewRequest::Kind::LogicUnit, PreviewRequest::Kind::Backdrop}) {
        GameSession session(Preview({kind, true, GameType::Story, 0, 0, 2}));
        EventLog log;
        // Twice the delay after which a level preview would have started its match, so a start
        // that was merely late is caught as well.
        session.runtime().StepFrames(static_cast<int>(2 * SceneToolManager::StartDelay * framesPerSecond));
        EXPECT_EQ(log.Count("Level Load"), 0u);
        EXPECT_FALSE(Engine::GameObject::FindWithTag("Player")) << "the bird is out of the picture";
        // A match asked for by hand still works and brings the count to one, the baseline for the
        // last check.
        Tool().StartMatch();
        session.runtime().StepFrames(2);
        EXPECT_EQ(log.Count("Match Started"), 1u);
        EXPECT_TRUE(Engine::GameObject::FindWithTag("Player")) << "back for the match";
        Tool().StopMatch();
        // Posted after StopMatch. Two seconds is longer than the restart delay, so the count would
        // reach 2 if the tool still answered deaths.
        State().SetPreEventLaunchConditions(GameEvent::PlayerDeath);
        session.runtime().StepFrames(2 * framesPerSecond);
        EXPECT_EQ(log.Count("Match Started"), 1u) << "a death after the match was left starts none";
    }
}

}  // namespace
