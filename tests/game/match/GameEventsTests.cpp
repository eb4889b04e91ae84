/*
 * Pins down which number, member name and bus name belong to each GameEvent, then shows those
 * names at work on the UI event bus. The first two tests compare GameEventTable, ToMemberName,
 * ToBusName and EventCollection with a hand-written list and with each other, so changing one
 * alone fails. The next two register handlers and send events, which takes the same names through
 * ListenTo, StopListeningTo and SendGameEvent. The last loads a gameplay scene twice over one game
 * state, which has to be declared before the runtime that uses it.
 */
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/bus/UIEventBus.hpp"
#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/LevelScriptable.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/WorldScriptable.hpp"
#include "tests/support/LiveGameState.hpp"

namespace {

// The expected list is written out in full, so a changed number or name shows up. Numbers skip 4,
// 10, 24, 34 and 39, and a bus name can't be derived from its member name: NormalLanding is sent
// as Pillar Reached, and PerfectLanding2 as Perfect Landing2 with no space before the digit.
TEST(GameEvents, EveryMemberHasItsFixedNumberAndItsOwnNames) {
    const struct {
        GameEvent member;
        int number;
        const char* memberName;
        const char* busName;
    } table[] = {
        {GameEvent::MenuViewOpened, 0, "MenuViewOpened", "Menu View Opened"},
        {GameEvent::LevelsViewOpened, 1, "LevelsViewOpened", "Levels View Opened"},
        {GameEvent::CharactersViewOpened, 2, "CharactersViewOpened", "Characters View Opened"},
        {GameEvent::OptionsViewOpened, 3, "OptionsViewOpened", "Options View Opened"},
        {GameEvent::MatchViewOpened, 5, "MatchViewOpened", "Match View Opened"},
        {GameEvent::PauseViewOpened, 6, "PauseViewOpened", "Pause View Opened"},
        {GameEvent::GameoverViewOpened, 7, "GameoverViewOpened", "Gameover View Opened"},
        {GameEvent::LevelEndViewOpened, 8, "LevelEndViewOpened", "Level End View Opened"},
        {GameEvent::LevelLoad, 9, "LevelLoad", "Level Load"},
        {GameEvent::MatchStarted, 11, "MatchStarted", "Match Started"},
        {GameEvent::MatchPaused, 12, "MatchPaused", "Match Paused"},
        {GameEvent::MatchResumed, 13, "MatchResumed", "Match Resumed"},
        {GameEvent::MatchExit, 14, "MatchExit", "Match Exit"},
        {GameEvent::MatchCompleted, 15, "MatchCompleted", "Match Completed"},
        {GameEvent::PlayerDeath, 16, "PlayerDeath", "Player Death"},
        {GameEvent::NormalLanding, 17, "NormalLanding", "Pillar Reached"},
        {GameEvent::PerfectLanding, 18, "PerfectLanding", "Perfect Landing"},
        {GameEvent::CollectibleTaken, 19, "CollectibleTaken", "Collectible Taken"},
        {GameEvent::InputLost, 20, "InputLost", "Input Lost"},
        {GameEvent::PlayerResurrectSuccess, 21, "PlayerResurrectSuccess", "Player Resurrect Success"},
        {GameEvent::CharacterSelected, 22, "CharacterSelected", "Character Selected"},
        {GameEvent::CharacterUnlocked, 23, "CharacterUnlocked", "Character Unlocked"},
        {GameEvent::LevelUnlocked, 25, "LevelUnlocked", "Level Unlocked"},
        {GameEvent::EndLevelBonusCoinGained, 26, "EndLevelBonusCoinGained", "End Level Bonus Coin Gained"},
        {GameEvent::TapPressed, 27, "TapPressed", "Tap Pressed"},
        {GameEvent::CharacterViewClosed, 28, "CharacterViewClosed", "Character View Closed"},
        {GameEvent::CharacterTriggerBuyViewOpened, 29, "CharacterTriggerBuyViewOpened",
         "Character Trigger Buy View Opened"},
        {GameEvent::ChallengeCompleted, 30, "ChallengeCompleted", "Challenge Completed"},
        {GameEvent::EndlessRecordAchieved, 31, "EndlessRecordAchieved", "Endless Record Achieved"},
        {GameEvent::PlayerResurrectionFailed, 32, "PlayerResurrectionFailed", "Player Resurrection Failed"},
        {GameEvent::LevelEndAnimationEnded, 33, "LevelEndAnimationEnded", "Level End Animation Ended"},
        {GameEvent::FreeCoinVideoSeen, 35, "FreeCoinVideoSeen", "Free Coin Video Seen"},
        {GameEvent::FreeCoinVideoFailed, 36, "FreeCoinVideoFailed", "Free Coin Video Failed"},
        {GameEvent::FreeCoinVideoInCooldown, 37, "FreeCoinVideoInCooldown", "Free Coin Video In Cooldown"},
        {GameEvent::ServerTimeUpdated, 38, "ServerTimeUpdated", "Server Time Updated"},
        {GameEvent::SwitchAccountCompleted, 40, "SwitchAccountCompleted", "Switch Account Completed"},
        {GameEvent::SwitchAccountStarted, 41, "SwitchAccountStarted", "Switch Account Started"},
        {GameEvent::GameoverVideoRequested, 42, "GameoverVideoRequested", "Gameover Video Requested"},
        {GameEvent::PerfectLanding2, 43, "PerfectLanding2", "Perfect Landing2"},
        {GameEvent::PerfectLanding3, 44, "PerfectLanding3", "Perfect Landing3"},
        {GameEvent::NormalLanding2, 45, "NormalLanding2", "Pillar Reached2"},
        {GameEvent::NormalLanding3, 46, "NormalLanding3", "Pillar Reached3"},
    };
    // Must stop the test on a mismatch, since the loop below uses one row number for both arrays
    // and would read past the end of a shorter GameEventTable. Row order counts too: row 4 has to
    // be MatchViewOpened, number 5, in both.
    ASSERT_EQ(std::size(GameEventTable), std::size(table));
    for (std::size_t row = 0; row < std::size(table); ++row) {
        const auto& expected = table[row];
        EXPECT_EQ(static_cast<int>(expected.member), expected.number) << expected.busName;
        EXPECT_EQ(GameEventTable[row].gameEvent, expected.member) << expected.busName;
        EXPECT_EQ(GameEventTable[row].memberName, expected.memberName);
        EXPECT_EQ(GameEventTable[row].busName, expected.busName);
        EXPECT_STREQ(ToMemberName(expected.member), expected.memberName);
        EXPECT_EQ(ToBusName(expected.member), expected.busName);
        EXPECT_EQ(GameplaySceneManager::EventCollection.at(expected.member), expected.busName);
    }
}

TEST(GameEvents, TableIsCompleteAndNamesAreDistinct) {
    // Every number from 0 to 46 that is a member must be in the table, and nothing else.
    std::size_t members = 0;
    for (int number = 0; number <= 46; ++number) {
        const auto member = static_cast<GameEvent>(number);
        // A number without a member is recognised by the text Unknown. The std::string makes this
        // compare characters; == on two C strings would compare addresses.
        if (std::string(ToMemberName(member)) == "Unknown") {
            EXPECT_EQ(GameplaySceneManager::EventCollection.count(member), 0u) << number;
            // The lookups treat a gap differently: for number 4, ToMemberName answers Unknown
            // while ToBusName throws, so no bus name is made up for it.
            EXPECT_THROW(ToBusName(member), Engine::ArgumentOutOfRangeException) << number;
            continue;
        }
        ++members;
        EXPECT_EQ(GameplaySceneManager::EventCollection.count(member), 1u) << number;
    }
    // Numbers 0 to 46 are 47 values; taking off the gaps 4, 10, 24, 34 and 39 leaves 42.
    EXPECT_EQ(members, 42u);
    // Each member was found once in the loop, so an equal size proves that the collection holds no
    // further key, not even one above 46.
    EXPECT_EQ(GameplaySceneManager::EventCollection.size(), members);
    std::set<GameEvent> numbers;
    std::set<std::string_view> memberNames;
    std::set<std::string_view> busNames;
    for (const GameEventEntry& entry : GameEventTable) {
        EXPECT_TRUE(numbers.insert(entry.gameEvent).second) << entry.memberName;
        EXPECT_TRUE(memberNames.insert(entry.memberName).second) << entry.memberName;
        EXPECT_TRUE(busNames.insert(entry.busName).second) << entry.busName;
    }
    EXPECT_EQ(numbers.size(), members);
}

// Writes down which handler ran, as owner name plus handler, into a list that several recorders
// share, so the order across owners can be compared. Two handlers let one object register twice
// for the same event. The list is held by reference and has to outlive the recorder.
class Recorder {
public:
    explicit Recorder(std::vector<std::string>& heard, std::string name)
        : heard_(heard), name_(std::move(name)) {}
    void AnswerToLevelLoad() { heard_.push_back(name_ + " load"); }
    void AnswerToAnything() { heard_.push_back(name_ + " any"); }

private:
    std::vector<std::string>& heard_;
    std::string name_;
};

TEST(GameEvents, ListenersHearTheTableNameInRegistrationOrderAndStopExactlyWhatTheyAdded) {
    Engine::Runtime runtime;
    std::vector<std::string> heard;
    Recorder first(heard, "first");
    Recorder second(heard, "second");
    // A registration is told apart by event, method and owner together, so two methods of first
    // and one method of second count as three.
    ListenTo<&Recorder::AnswerToLevelLoad>(GameEvent::LevelLoad, &first);
    ListenTo<&Recorder::AnswerToAnything>(GameEvent::LevelLoad, &first);
    ListenTo<&Recorder::AnswerToLevelLoad>(GameEvent::LevelLoad, &second);
    EXPECT_EQ(Engine::UIEventBus::ListenerCount("Level Load"), 3u);

    // Sent by its literal name to show that ListenTo registered under the table's bus name; the
    // later send goes through SendGameEvent.
    Engine::UIEventBus::Send("Level Load");
    EXPECT_EQ(heard, (std::vector<std::string>{"first load", "first any", "second load"}));

    // Another event or another owner names a different handler.
    StopListeningTo<&Recorder::AnswerToAnything>(GameEvent::MatchStarted, &first);
    StopListeningTo<&Recorder::AnswerToAnything>(GameEvent::LevelLoad, &second);
    // Neither call fits a registration: first isn't listening to MatchStarted, and second added
    // only its load handler. Both calls are quietly ignored and the three handlers stay.
    EXPECT_EQ(Engine::UIEventBus::ListenerCount("Level Load"), 3u);

    StopListeningTo<&Recorder::AnswerToAnything>(GameEvent::LevelLoad, &first);
    heard.clear();
    SendGameEvent(GameEvent::LevelLoad);
    EXPECT_EQ(heard, (std::vector<std::string>{"first load", "second load"}));

    StopListeningTo<&Recorder::AnswerToLevelLoad>(GameEvent::LevelLoad, &first);
    StopListeningTo<&Recorder::AnswerToLevelLoad>(GameEvent::LevelLoad, &second);
    EXPECT_EQ(Engine::UIEventBus::ListenerCount("Level Load"), 0u);
}

// Keeps one count for both names it is registered under. Its handler takes the message, whereas
// those of Recorder take nothing; the bus accepts either form.
class Listener {
public:
    void AnswerToPillarReached(const Engine::GameEventMessage&) { ++heard; }
    int heard = 0;
};

TEST(GameEvents, RaisingSendsTheTableNameNotTheMemberName) {
    Engine::Runtime runtime;
    Listener listener;
    Engine::UIEventBus::AddListener<&Listener::AnswerToPillarReached>("Pillar Reached", &listener);
    // The same handler also waits under the member name, so a total of 2 would mean that both
    // names went out.
    Engine::UIEventBus::AddListener<&Listener::AnswerToPillarReached>("NormalLanding", &listener);
    SendGameEvent(GameEvent::NormalLanding);
    EXPECT_EQ(listener.heard, 1);
}

TEST(GameEvents, RecreatingTheGameplaySceneLeavesTheStateResetAndTheReferenceOnTheSameInstance) {
    // The content outlives the runtime, whose teardown destroys the scene that points into it.
    LevelScriptable level;
    WorldScriptable world;
    world.levelCollection.push_back(&level);
    SensibleDataOnClientSettings state;
    state.worldCollection.push_back(&world);
    Engine::Runtime runtime;
    auto progress = std::make_shared<SensibleData>();
    progress->SetGeneral(std::make_shared<SensibleDataGeneral>());
    TestSupport::SetLiveProgress(progress);
    // The callback builds the scene at each load of index 2 and captures by reference, so state
    // must stay alive as long as the scene can be loaded.
    Engine::SceneManager::AddToBuildSettings(2, "Gameplay", [&](Engine::Scene&) {
        Engine::GameObject::Create("Gameplay Scene Manager")
            .AddComponent<GameplaySceneManager>()
            .sensibleDataOnClientSettingsLocal = &state;
    });
    // The authored reference is set after AddComponent, so this scene's Awake runs after the build.
    Engine::SceneManager::LoadScene(2);
    runtime.Step();
    ASSERT_EQ(GameplaySceneManager::sensibleDataOnClientSettings(), &state);

    // The first three values differ from what a reset gives, so the checks after the second load
    // can't pass by chance. The seed is set to show that it is left alone.
    state.pillarReached = 12;
    state.isPlayerAlive = true;
    state.latestChallengeCompleted = ChallengeType::PlayXLevels;
    state.latestSeedUsed = -77;
    Engine::SceneManager::LoadScene(2);
    runtime.Step();
    // The address is unchanged because the callback hands the new manager the same state, so the
    // reset happens in place.
    EXPECT_EQ(GameplaySceneManager::sensibleDataOnClientSettings(), &state);
    EXPECT_EQ(state.pillarReached, 0);
    EXPECT_FALSE(state.isPlayerAlive);
    EXPECT_TRUE(state.reviveAvailable);
    EXPECT_EQ(state.latestChallengeCompleted, ChallengeType::None);
    EXPECT_EQ(state.latestSeedUsed, -77) << "the seed survives a reset";
    EXPECT_EQ(state.currentWorld, &world) << "the saved level is prepared at creation";
}

}  // namespace
