#pragma once

#include <memory>

#include "game/model/SensibleDataBaseClass.hpp"
#include "game/model/SensibleDataCollections.hpp"
#include "game/model/SensibleDataGeneral.hpp"
#include "game/model/SensibleDataWorld.hpp"

// The player's saved progress. One instance is live (SensibleDataBaseClass::instanceData()); its
// members may be the very objects of the default-progress asset, so changing them changes both.
// A member is null when absent (a save that lacks it, before completion).
class SensibleData : public SensibleDataBaseClass {
public:
    const std::shared_ptr<SensibleDataGeneral>& General() const { return general_; }
    void SetGeneral(std::shared_ptr<SensibleDataGeneral> general) { general_ = std::move(general); }

    const std::shared_ptr<CharacterFlagList>& CharacterCollection() const { return characterCollection_; }
    void SetCharacterCollection(std::shared_ptr<CharacterFlagList> characters) {
        characterCollection_ = std::move(characters);
    }

    const std::shared_ptr<ChallengeStatusMap>& ChallengeCollection() const { return challengeCollection_; }
    void SetChallengeCollection(std::shared_ptr<ChallengeStatusMap> challenges) {
        challengeCollection_ = std::move(challenges);
    }

    const std::shared_ptr<WorldRecordList>& WorldCollection() const { return worldCollection_; }
    // Sets every record's worldIndex to its position, then stores the list (shared, not copied).
    // NullReferenceException for an absent list or record; nothing changes then.
    void SetWorldCollection(std::shared_ptr<WorldRecordList> worlds);

    const std::shared_ptr<UserFeedbackMap>& UserFeedbackCollection() const { return userFeedbackCollection_; }
    void SetUserFeedbackCollection(std::shared_ptr<UserFeedbackMap> feedback) {
        userFeedbackCollection_ = std::move(feedback);
    }

    // ArgumentOutOfRangeException for an index outside the list; nothing changes then.
    void UpdateCharacter(int index, bool unlocked);
    // Adds the key when missing.
    void UpdateChallengeStatus(ChallengeType challengeType, bool unlocked);
    // Adds the key when missing.
    void UpdateUserFeedback(UserFeedbackType feedbackType, bool isEnabled);

private:
    std::shared_ptr<SensibleDataGeneral> general_;
    std::shared_ptr<CharacterFlagList> characterCollection_;
    std::shared_ptr<ChallengeStatusMap> challengeCollection_;
    std::shared_ptr<WorldRecordList> worldCollection_;
    std::shared_ptr<UserFeedbackMap> userFeedbackCollection_;
};
