#include <set>

#include <gtest/gtest.h>

#include "engine/bus/UIEventBus.hpp"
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

TEST(GameEvents, EveryMemberHasItsFixedNumberAndItsOwnName) {
    const struct {
        GameEvent member;
        int number;
        const char* name;
    } table[] = {
        {GameEvent::MenuViewOpened, 0, "Menu View Opened"},
        {GameEvent::MatchViewOpened, 5, "Match View Opened"},
        {GameEvent::LevelLoad, 9, "Level Load"},
        {GameEvent::MatchStarted, 11, "Match Started"},
        {GameEvent::NormalLanding, 17, "Pillar Reached"},
        {GameEvent::PerfectLanding, 18, "Perfect Landing"},
        {GameEvent::LevelUnlocked, 25, "Level Unlocked"},
        {GameEvent::FreeCoinVideoSeen, 35, "Free Coin Video Seen"},
        {GameEvent::SwitchAccountCompleted, 40, "Switch Account Completed"},
        {GameEvent::PerfectLanding2, 43, "Perfect Landing2"},
        {GameEvent::NormalLanding2, 45, "Pillar Reached2"},
        {GameEvent::NormalLanding3, 46, "Pillar Reached3"},
    };
    for (const auto& row : table) {
        EXPECT_EQ(static_cast<int>(row.member), row.number) << row.name;
        EXPECT_EQ(GameplaySceneManager::EventCollection.at(row.member), row.name);
    }
}

TEST(GameEvents, TableIsCompleteAndNamesAreDistinct) {
    // Every number from 0 to 46 that is a member must be in the table, and nothing else.
    std::size_t members = 0;
    for (int number = 0; number <= 46; ++number) {
        const auto member = static_cast<GameEvent>(number);
        if (std::string(ToMemberName(member)) == "Unknown") {
            EXPECT_EQ(GameplaySceneManager::EventCollection.count(member), 0u) << number;
            continue;
        }
        ++members;
        EXPECT_EQ(GameplaySceneManager::EventCollection.count(member), 1u) << number;
    }
    EXPECT_EQ(members, 42u);
    EXPECT_EQ(GameplaySceneManager::EventCollection.size(), members);
    std::set<std::string> names;
    for (const auto& [member, name] : GameplaySceneManager::EventCollection) {
        EXPECT_TRUE(names.insert(name).second) << name;
    }
}

class Listener {
public:
    void AnswerToPillarReached(const Engine::GameEventMessage&) { ++heard; }
    int heard = 0;
};

TEST(GameEvents, RaisingSendsTheTableNameNotTheMemberName) {
    Engine::Runtime runtime;
    Listener listener;
    Engine::UIEventBus::AddListener<&Listener::AnswerToPillarReached>("Pillar Reached", &listener);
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
    Engine::SceneManager::AddToBuildSettings(2, "Gameplay", [&](Engine::Scene&) {
        Engine::GameObject::Create("Gameplay Scene Manager")
            .AddComponent<GameplaySceneManager>()
            .sensibleDataOnClientSettingsLocal = &state;
    });
    // The authored reference is set after AddComponent, so this scene's Awake runs after the build.
    Engine::SceneManager::LoadScene(2);
    runtime.Step();
    ASSERT_EQ(GameplaySceneManager::sensibleDataOnClientSettings(), &state);

    state.pillarReached = 12;
    state.isPlayerAlive = true;
    state.latestChallengeCompleted = ChallengeType::PlayXLevels;
    state.latestSeedUsed = -77;
    Engine::SceneManager::LoadScene(2);
    runtime.Step();
    EXPECT_EQ(GameplaySceneManager::sensibleDataOnClientSettings(), &state);
    EXPECT_EQ(state.pillarReached, 0);
    EXPECT_FALSE(state.isPlayerAlive);
    EXPECT_TRUE(state.reviveAvailable);
    EXPECT_EQ(state.latestChallengeCompleted, ChallengeType::None);
    EXPECT_EQ(state.latestSeedUsed, -77) << "the seed survives a reset";
    EXPECT_EQ(state.currentWorld, &world) << "the saved level is prepared at creation";
}

}  // namespace
