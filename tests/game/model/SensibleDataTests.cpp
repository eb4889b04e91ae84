/*
 * Covers the progress records: assigning whole collections, updating single entries, and the
 * run-wide state reached through SensibleDataBaseClass. The fixture supplies a Runtime and a
 * SensibleData with small character, challenge and feedback collections, and the tests then read
 * the collections back to see what an update did. The run-wide values belong to the current
 * Runtime, so the last test creates two in turn to show that nothing passes from one to the other.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.hpp"
#include "engine/core/Runtime.hpp"
#include "game/model/SensibleData.hpp"
#include "tests/game/save/SaveTestSupport.hpp"

using SaveTest::World;

namespace {

class SaveModel : public ::testing::Test {
protected:
    // Three character flags make 0 to 2 the valid indexes. The world list is left for the tests
    // that assign one, and the two maps start empty so that an update has to add its entry.
    SaveModel() {
        data.SetCharacterCollection(
            std::make_shared<CharacterFlagList>(CharacterFlagList{true, false, false}));
        data.SetChallengeCollection(std::make_shared<ChallengeStatusMap>());
        data.SetUserFeedbackCollection(std::make_shared<UserFeedbackMap>());
    }
    // Holds the run-wide progress state (the git mode and its queue).
    Engine::Runtime runtime;
    SensibleData data;
};

TEST_F(SaveModel, AssigningWorldsNumbersThemByPosition) {
    auto worlds = std::make_shared<WorldRecordList>();
    for (int index = 0; index < 13; ++index) {
        worlds->push_back(World(false, LevelRecordList(8, 0)));
        // The records begin with 40 down to 28, none equal to its position, so a number left as it
        // was would show.
        worlds->back()->worldIndex = 40 - index;
    }
    data.SetWorldCollection(worlds);
    // This compares pointers: the numbering is written into the caller's own records.
    EXPECT_EQ(data.WorldCollection(), worlds) << "the list is shared, not copied";
    for (int index = 0; index < 13; ++index) {
        EXPECT_EQ((*worlds)[static_cast<std::size_t>(index)]->worldIndex, index);
    }
}

TEST_F(SaveModel, AssigningAnAbsentWorldListOrRecordFailsAndChangesNothing) {
    auto kept = std::make_shared<WorldRecordList>(WorldRecordList{World(true, {1})});
    data.SetWorldCollection(kept);
    // The null comes second on purpose. Numbering record by record would have turned the first
    // one's 7 into 0 before failing, so the 7 that survives shows the list is checked before a
    // number is written.
    auto holed = std::make_shared<WorldRecordList>(WorldRecordList{World(false, {}), nullptr});
    (*holed)[0]->worldIndex = 7;
    EXPECT_THROW(data.SetWorldCollection(nullptr), Engine::NullReferenceException);
    EXPECT_THROW(data.SetWorldCollection(holed), Engine::NullReferenceException);
    EXPECT_EQ(data.WorldCollection(), kept);
    EXPECT_EQ((*holed)[0]->worldIndex, 7);
}

TEST_F(SaveModel, IndexesOutsideTheListsFailAndChangeNothing) {
    SensibleDataWorld world;
    world.SetLevelCollection(std::make_shared<LevelRecordList>(LevelRecordList{2, 2, 2}));
    // The character and level lists both have three entries, so -1 is just below the range and 3
    // just past it for each of them.
    for (const int index : {-1, 3, 1000}) {
        SCOPED_TRACE(index);
        try {
            data.UpdateCharacter(index, true);
            // ADD_FAILURE lets the loop go on, so the remaining indexes are still tried.
            ADD_FAILURE() << "UpdateCharacter accepted the index";
        } catch (const Engine::ArgumentOutOfRangeException& failure) {
            EXPECT_EQ(failure.ParamName(), "index");
            EXPECT_EQ(failure.ActualValue(), std::to_string(index));
        }
        EXPECT_THROW(world.UpdateLevel(index, 0), Engine::ArgumentOutOfRangeException);
    }
    EXPECT_EQ(*data.CharacterCollection(), (CharacterFlagList{true, false, false}));
    EXPECT_EQ(*world.LevelCollection(), (LevelRecordList{2, 2, 2}));
}

TEST_F(SaveModel, UpdatesStoreWhateverTheyAreGiven) {
    SensibleDataWorld world;
    world.SetLevelCollection(std::make_shared<LevelRecordList>(LevelRecordList{0, 0, 0, 2}));
    // The update replaces 2 with 1 without comparing them. A caller that wants to keep the higher
    // record must compare before calling.
    world.UpdateLevel(3, 1);
    EXPECT_EQ(*world.LevelCollection(), (LevelRecordList{0, 0, 0, 1})) << "a record can be lowered";

    data.UpdateCharacter(2, true);
    EXPECT_EQ(*data.CharacterCollection(), (CharacterFlagList{true, false, true}));

    data.UpdateChallengeStatus(ChallengeType::ReachExpertLevels, true);
    data.UpdateUserFeedback(UserFeedbackType::Vibration, false);
    EXPECT_EQ(*data.ChallengeCollection(), (ChallengeStatusMap{{ChallengeType::ReachExpertLevels, true}}));
    EXPECT_EQ(*data.UserFeedbackCollection(), (UserFeedbackMap{{UserFeedbackType::Vibration, false}}));
    // The first update added the entry to an empty map; this one overwrites it, leaving one entry.
    data.UpdateUserFeedback(UserFeedbackType::Vibration, true);
    EXPECT_EQ(*data.UserFeedbackCollection(), (UserFeedbackMap{{UserFeedbackType::Vibration, true}}));
}

TEST_F(SaveModel, GitModeStartsTheQueuedStepOnceAndRecordsTheLastValue) {
    int started = 0;
    SensibleDataBaseClass::GitQueue() = [&started] { ++started; };
    SensibleDataBaseClass::SetGitMode(SensibleDataKeeperGitMode::UnCommittedButQueueCommitAndPush);
    EXPECT_EQ(started, 1);
    // The mode change has emptied the queue, which is why the two changes below start nothing and
    // the count stays at 1.
    EXPECT_FALSE(SensibleDataBaseClass::GitQueue());
    SensibleDataBaseClass::SetGitMode(SensibleDataKeeperGitMode::UnCommittedChanges);
    SensibleDataBaseClass::SetGitMode(SensibleDataKeeperGitMode::CommitAndPush);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(SensibleDataBaseClass::keeperGitMode(), SensibleDataKeeperGitMode::CommitAndPush);
    EXPECT_FALSE(SensibleDataBaseClass::EditorMode());
}

// A plain test, not the fixture, because it must decide itself when a Runtime begins and ends.
TEST(ProgressState, EndsWithItsRuntime) {
    std::weak_ptr<SensibleData> ended;
    int started = 0;
    {
        Engine::Runtime first;
        auto progress = std::make_shared<SensibleData>();
        ended = progress;
        // Moving the pointer in leaves the run-wide state as the only owner, and the weak pointer
        // can then tell when that state lets go.
        SensibleDataBaseClass::instanceData() = std::move(progress);
        SensibleDataBaseClass::OfflineMode() = true;
        SensibleDataBaseClass::currentUserId() = "player 1";
        SensibleDataBaseClass::SetGitMode(SensibleDataKeeperGitMode::CommitAndPush);
        // The step is queued after the mode is set, so no mode change can start it while this
        // Runtime lives.
        SensibleDataBaseClass::GitQueue() = [&started] { ++started; };
    }
    EXPECT_TRUE(ended.expired()) << "the live progress went with its Runtime";

    Engine::Runtime next;
    EXPECT_EQ(SensibleDataBaseClass::instanceData(), nullptr);
    EXPECT_FALSE(SensibleDataBaseClass::OfflineMode());
    EXPECT_EQ(SensibleDataBaseClass::currentUserId(), "");
    EXPECT_EQ(SensibleDataBaseClass::keeperGitMode(), SensibleDataKeeperGitMode::UnCommittedChanges);
    EXPECT_FALSE(SensibleDataBaseClass::GitQueue());
    SensibleDataBaseClass::SetGitMode(SensibleDataKeeperGitMode::CommitAndPush);
    EXPECT_EQ(started, 0) << "the step queued in the ended Runtime never starts";
}

}  // namespace
