/*
 * Changes the saved progress in memory: one method replaces the world list, the others overwrite a
 * single flag in a collection already held. The checks come before the first write, so a call
 * rejected by them leaves the progress as it was. The collections are shared, so a write reaches
 * every other holder of the same object.
 */
#include "game/model/SensibleData.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Exceptions.hpp"

void SensibleData::SetWorldCollection(std::shared_ptr<WorldRecordList> worlds) {
    if (!worlds) {
        throw Engine::NullReferenceException("SensibleData.WorldCollection");
    }
    if (std::any_of(worlds->begin(), worlds->end(), [](const auto& world) { return !world; })) {
        throw Engine::NullReferenceException("a record of SensibleData.WorldCollection");
    }
    // Numbered in a second loop, so that a null at position 2 cannot leave records 0 and 1
    // renumbered.
    for (std::size_t index = 0; index < worlds->size(); ++index) {
        (*worlds)[index]->worldIndex = static_cast<int>(index);
    }
    worldCollection_ = std::move(worlds);
}

void SensibleData::UpdateCharacter(int index, bool unlocked) {
    if (!characterCollection_) {
        throw Engine::NullReferenceException("SensibleData.CharacterCollection");
    }
    // With 5 characters, 0 to 4 pass while -1 and 5 throw; the list never grows here.
    if (index < 0 || static_cast<std::size_t>(index) >= characterCollection_->size()) {
        throw Engine::ArgumentOutOfRangeException(
            "index", std::to_string(index),
            "Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    (*characterCollection_)[static_cast<std::size_t>(index)] = unlocked;
}

void SensibleData::UpdateChallengeStatus(ChallengeType challengeType, bool unlocked) {
    if (!challengeCollection_) {
        throw Engine::NullReferenceException("SensibleData.ChallengeCollection");
    }
    (*challengeCollection_)[challengeType] = unlocked;
}

void SensibleData::UpdateUserFeedback(UserFeedbackType feedbackType, bool isEnabled) {
    if (!userFeedbackCollection_) {
        throw Engine::NullReferenceException("SensibleData.UserFeedbackCollection");
    }
    (*userFeedbackCollection_)[feedbackType] = isEnabled;
}
