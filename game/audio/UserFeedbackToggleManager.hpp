#pragma once

#include <memory>

#include "game/framework/EnhancedBehaviour.hpp"
#include "game/model/UserFeedbackType.hpp"

class FeedbackToggle;

// Binds one switch of the options screen to the user's music, sound-effect or vibration switch in
// the saved progress. A click stores the switch at once (the keeper decides when it is written) and
// applies it to the sound-group player: music mutes or unmutes the playlist player, sound effects
// the buses "Match Sounds" and "UI Sounds"; switching vibration on vibrates once to confirm. On its
// first frame and on "Switch Account Completed" the toggle takes the saved switch and the manager
// applies it itself, so the game starts with the sound the player chose.
class UserFeedbackToggleManager : public EnhancedBehaviour {
public:
    // The toggle outlives the component.
    UserFeedbackToggleManager(UserFeedbackType type, FeedbackToggle& feedbackToggle)
        : userFeedbackType(type), toggle(&feedbackToggle) {}

    // Authored.
    UserFeedbackType userFeedbackType;
    FeedbackToggle* toggle;

    // Takes the saved switch into the toggle and applies it.
    void InitializeSession();
    // Applies the toggle's state. An unknown type is an ArgumentOutOfRangeException.
    void ExecuteAction();

protected:
    void AwakeRunMode() override;
    void StartRunMode() override;
    void OnDestroy() override;

private:
    void Store(bool isEnabled);

    // The toggle's actions reach the manager through this; cleared when it is destroyed, so a
    // toggle that outlives it runs nothing.
    std::shared_ptr<UserFeedbackToggleManager*> self_;
};
