/*
 * Checks the tutorial's rules one at a time on the hand-built scene: which hints show after each
 * landing, how a fade runs, when the match handlers are registered and dropped, and where a hint
 * is placed. Most tests build a few hints, send a load and a match start, and compare the indexes
 * of the shown hints as a string. Listener counts are compared with a snapshot taken earlier in
 * the same test, so a handler held twice or left behind shows up as a difference.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "tests/game/level/TutorialTestScene.hpp"

namespace {

using namespace TutorialTest;

// GoogleTest makes a new fixture for each test, so every test has its own runtime, state and
// hints.
class TutorialHints : public ::testing::Test, protected TutorialTestScene {};

// The length of shownAfter also sets how long the case plays: six entries mean the match start and
// five landings.
struct LandingCase {
    const char* name;
    std::vector<Hint> hints;
    // After the match start, then after each landing: the hints shown.
    std::vector<const char*> shownAfter;
};

class TutorialLandingRule : public TutorialHints, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(TutorialLandingRule, ShowsTheHintsOfEachLandingCount) {
    const LandingCase& c = GetParam();
    Build(c.hints);
    LoadFirstLevelAndStart();
    EXPECT_EQ(Shown(), c.shownAfter.front()) << "at the match start";
    for (std::size_t landing = 1; landing < c.shownAfter.size(); ++landing) {
        // Perfect and normal landings count alike.
        Land(landing % 2 == 0);
        EXPECT_EQ(Shown(), c.shownAfter[landing]) << "after landing " << landing;
    }
}

// In the first case the hint fades in at landing 2, stays through 3 and fades out at 4, so "0"
// stands at positions 2 and 3. In the third case both hints want landing 1; only hint 0 comes up,
// and hint 1 is never seen.
INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialLandingRule,
    ::testing::Values(
        LandingCase{"InAfterTheSecondLandingOutAfterTheFourth", {{2, 4, 2}}, {"", "", "0", "0", "", ""}},
        LandingCase{"ATriggerOfZeroShowsAtTheMatchStart", {{0, 1, 1}, {1, 3, 2}}, {"0", "1", "1", ""}},
        LandingCase{"OfTwoWithOneFadeInCountOnlyTheFirstShows", {{1, 3, 1}, {1, 2, 2}}, {"", "0", "0", ""}},
        // The first hint whose fade-out count it is fades out; the other stays for the match end.
        LandingCase{
            "OfTwoWithOneFadeOutCountOnlyTheFirstGoes", {{0, 2, 1}, {1, 2, 2}}, {"0", "01", "1", "1"}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(TutorialHints, AFadeTakesItsTimeOnEveryPictureAndLabel) {
    Build({{1, 2, 2}});
    LoadFirstLevelAndStart();
    // Does by hand what Land() does, because Land() would also run the frames past the end of the
    // fade that is to be watched.
    ++state.pillarReached;
    SendGameEvent(GameEvent::NormalLanding2);
    EXPECT_EQ(parts[0]->opacity(), 0.0f) << "a fade starts from where the hint is";
    runtime.StepFrames(15);
    const float halfway = parts[0]->opacity();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    EXPECT_FLOAT_EQ(parts[0]->spriteRendererCollection[0]->color.a, halfway);
    // A label's alpha is its authored alpha times the opacity: at an opacity of 0.4 the label,
    // authored at 0.5, stands at 0.2.
    EXPECT_FLOAT_EQ(parts[0]->textCollection[0]->color.a, 0.5f * halfway) << "the authored alpha is full";
    runtime.StepFrames(framesPastAFade);
    EXPECT_EQ(parts[0]->opacity(), 1.0f);
    EXPECT_FLOAT_EQ(parts[0]->textCollection[0]->color.a, 0.5f);
}

TEST_F(TutorialHints, ARestartOfTheLevelHidesAtOnceAndListensOnce) {
    Build({{2, 4, 2}});
    LoadFirstLevelAndStart();
    // Taken while the first match is running, so its handlers are included. A restart that
    // registered them again would raise the counts.
    const auto listening = ListenerCounts();
    Land();
    Land();
    ASSERT_EQ(Shown(), "0");
    // The restart button loads the level again without leaving the match.
    Load(GameType::Story, 0, 0);
    // Load() steps no frame, so the opacity can only be 0 here if the load itself hid the hint
    // without a fade.
    EXPECT_EQ(parts[0]->opacity(), 0.0f) << "hidden in the same frame";
    EXPECT_FLOAT_EQ(parts[0]->spriteRendererCollection[0]->color.a, 0.0f);
    state.pillarReached = 0;
    SendGameEvent(GameEvent::MatchStarted);
    runtime.StepFrames(framesPastAFade);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(ListenerCounts(), listening) << "the match handlers are held once";
    // The hint needs two landings again, which shows that the restarted match counts from zero.
    Land();
    Land();
    EXPECT_EQ(Shown(), "0") << "the restarted match shows it again";
}

// Name and saved place of a level that is not the tutorial's, as handed to Load().
struct OtherLevelCase {
    const char* name;
    GameType type;
    int world;
    int level;
};

class TutorialOnAnotherLevel : public TutorialHints, public ::testing::WithParamInterface<OtherLevelCase> {};

TEST_P(TutorialOnAnotherLevel, DeactivatesAndRegistersNothing) {
    const OtherLevelCase& c = GetParam();
    Build({{0, 2, 1}});
    // Taken after Build(), so whatever the tutorial listens to outside a match is already part of
    // the snapshot.
    const auto before = ListenerCounts();
    Load(c.type, c.world, c.level);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(manager->isActive);
    EXPECT_EQ(ListenerCounts(), before);
    // The match starts anyway. The hint has a fade-in count of 0, so it would appear now if a
    // handler had been registered.
    SendGameEvent(GameEvent::MatchStarted);
    runtime.StepFrames(framesPastAFade);
    EXPECT_EQ(Shown(), "");
}

// Each case differs from the first Story level in just one value: the level, the world or the game
// type. A check that forgot one of the three would fail exactly one case.
INSTANTIATE_TEST_SUITE_P(Cases, TutorialOnAnotherLevel,
                         ::testing::Values(OtherLevelCase{"WorldZeroLevelOne", GameType::Story, 0, 1},
                                           OtherLevelCase{"WorldOneLevelZero", GameType::Story, 1, 0},
                                           OtherLevelCase{"Endless", GameType::Endless, 0, 0}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(TutorialHints, TheFirstLevelListensToTheMatchUntilItIsLeft) {
    Build({{0, 2, 1}});
    const auto before = ListenerCounts();
    Load(GameType::Story, 0, 0);
    EXPECT_TRUE(root->activeSelf());
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Each match event gains exactly one listener: none would mean a missed event, and two
        // would handle every landing twice.
        EXPECT_EQ(ListenerCounts()[i], before[i] + 1) << ToBusName(matchEvents[i]);
    }
    SendGameEvent(GameEvent::MatchExit);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(ListenerCounts(), before);
}

// The level end's next-level button loads world 0, level 1 without leaving the match first: the
// first level's handlers must not outlive its match.
TEST_F(TutorialHints, TheNextLevelLoadedWithoutLeavingDropsTheMatchHandlers) {
    Build({{0, 2, 1}, {1, 3, 2}});
    const auto before = ListenerCounts();
    LoadFirstLevelAndStart();
    Land();
    Load(GameType::Story, 0, 1);
    EXPECT_EQ(ListenerCounts(), before);
    EXPECT_FALSE(root->activeSelf());
    // An exit that arrives after the handlers are gone must leave the counts alone, with nothing
    // removed a second time.
    SendGameEvent(GameEvent::MatchExit);
    EXPECT_EQ(ListenerCounts(), before);
    // The object was deactivated by the other level, so this shows that loading the first level
    // brings it back.
    LoadFirstLevelAndStart();
    EXPECT_EQ(Shown(), "0") << "the first level plays its hints again";
}

TEST_F(TutorialHints, TheMatchEndFadesOutTheLastHint) {
    // Fade-out counts of 50 and 60 are far beyond the single landing played, so only the match end
    // can take a hint away. Both are up by then, and the later one, index 1, goes.
    Build({{0, 50, 1}, {1, 60, 2}});
    LoadFirstLevelAndStart();
    Land();
    ASSERT_EQ(Shown(), "01");
    SendGameEvent(GameEvent::MatchCompleted);
    runtime.StepFrames(framesPastAFade);
    EXPECT_EQ(Shown(), "0");
}

TEST_F(TutorialHints, TheFirstFrameHidesTheHints) {
    Build({{0, 2, 1}}, false);
    // Still active before any frame has run, so it is the step below that puts it away.
    ASSERT_TRUE(root->activeSelf());
    runtime.Step();
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(TutorialHints, AMatchStartedBeforeTheFirstFrameKeepsItsHints) {
    Build({{0, 2, 1}}, false);
    // The very first frame runs inside this call, after the match start. Its usual hiding must not
    // undo the hint that is already fading in.
    LoadFirstLevelAndStart();
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(Shown(), "0");
}

TEST_F(TutorialHints, AHintStandsOnTheTopFrontEdgeOfItsPillarWhereverTheUnitLies) {
    Build({{1, 3, 2}});
    // Pillar 2 belongs to a unit laid 100 further on.
    (*state.currentPillarOffsetCollection)[2] = 100.0f;
    LoadFirstLevelAndStart();
    Land();
    const PillarLevelSaveData& pillar = (*state.currentPillarCollection)[2];
    const Engine::Vector3 at = parts[0]->transform().position();
    EXPECT_FLOAT_EQ(at.x, 24.0f + 100.0f);
    EXPECT_FLOAT_EQ(at.y, pillar.Top());
    // The front edge lies half the pillar's width of 8 before the course plane, so z is 5 - 4 = 1.
    EXPECT_FLOAT_EQ(at.z, coursePlaneZ - 4.0f);
}

TEST_F(TutorialHints, APillarTheCourseDoesNotHoldLeavesTheHintWhereItWasWithAWarning) {
    // The course holds pillars 0 to 7, so index 9 finds nothing.
    Build({{1, 3, 9}});
    Engine::LogCapture log;
    LoadFirstLevelAndStart();
    // Read after the match start and before the landing, so the comparison covers just the fade-in
    // that fails to find its pillar.
    const Engine::Vector3 before = parts[0]->transform().position();
    Land();
    EXPECT_TRUE(log.ContainsPart(Engine::LogLevel::Warning, "the course holds no pillar 9")) << "said why";
    EXPECT_EQ(parts[0]->transform().position(), before);
    EXPECT_EQ(Shown(), "0") << "it shows all the same";
}

}  // namespace
