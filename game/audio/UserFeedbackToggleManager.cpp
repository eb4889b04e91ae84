/*
 * Keeps a toggle, the saved switch and the sound player in step. A click goes from the toggle's
 * action lists to Store and then ExecuteAction, while a load goes the other way, from the saved
 * collection through SetIsOn to the same ExecuteAction. ExecuteAction reads the toggle and not the
 * saved data, so the toggle must hold the new state before it runs.
 */
#include "game/audio/UserFeedbackToggleManager.hpp"

#include <string>

#include "engine/audio/SoundGroupPlayer.hpp"
#include "engine/core/Exceptions.hpp"
#include "engine/platform/Handheld.hpp"
#include "game/audio/FeedbackToggle.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/SensibleDataBaseClass.hpp"

void UserFeedbackToggleManager::AwakeRunMode() {
    EnhancedBehaviour::AwakeRunMode();
    self_ = std::make_shared<UserFeedbackToggleManager*>(this);
    // SetIsOn runs no actions, so only a click vibrates, not the loading of a saved switch.
    if (userFeedbackType == UserFeedbackType::Vibration) {
        toggle->AddOnAction([] { Engine::Handheld::Vibrate(); });
    }
    // The action holds its own copy of the shared pointer, so the cell it tests lives as long as
    // the toggle keeps the action.
    toggle->AddOffAction([self = self_] {
        if (*self != nullptr) {
            (*self)->Store(false);
            (*self)->ExecuteAction();
        }
    });
    toggle->AddOnAction([self = self_] {
        if (*self != nullptr) {
            (*self)->Store(true);
            (*self)->ExecuteAction();
        }
    });
    ListenTo<&UserFeedbackToggleManager::InitializeSession>(GameEvent::SwitchAccountCompleted, this);
}

void UserFeedbackToggleManager::StartRunMode() {
    EnhancedBehaviour::StartRunMode();
    InitializeSession();
}

void UserFeedbackToggleManager::OnDestroy() {
    // Only AwakeRunMode fills self_, so an empty one means that nothing was registered and no
    // listener needs removing.
    if (self_) {
        *self_ = nullptr;
        StopListeningTo<&UserFeedbackToggleManager::InitializeSession>(GameEvent::SwitchAccountCompleted,
                                                                       this);
    }
}

void UserFeedbackToggleManager::Store(bool isEnabled) {
    SensibleDataBaseClass::instanceData()->UpdateUserFeedback(userFeedbackType, isEnabled);
}

void UserFeedbackToggleManager::InitializeSession() {
    const auto& switches = SensibleDataBaseClass::instanceData()->UserFeedbackCollection();
    if (!switches) {
        throw Engine::NullReferenceException("SensibleData.UserFeedbackCollection");
    }
    const auto found = switches->find(userFeedbackType);
    // A switch the progress lacks is on: the default progress carries every one.
    toggle->SetIsOn(found == switches->end() || found->second);
    // Setting the toggle ran none of its actions, so the loaded state is applied here.
    ExecuteAction();
}

void UserFeedbackToggleManager::ExecuteAction() {
    const bool on = toggle->IsOn();
    switch (userFeedbackType) {
        case UserFeedbackType::Music:
            if (on) {
                Engine::SoundGroupPlayer::UnmutePlaylist();
            } else {
                Engine::SoundGroupPlayer::MutePlaylist();
            }
            return;
        case UserFeedbackType::SoundEffect:
            for (const char* bus : {"Match Sounds", "UI Sounds"}) {
                if (on) {
                    Engine::SoundGroupPlayer::UnmuteBus(bus);
                } else {
                    Engine::SoundGroupPlayer::MuteBus(bus);
                }
            }
            return;
        // There is no lasting state to apply, as the pulse is an on action of its own.
        case UserFeedbackType::Vibration:
            return;
    }
    throw Engine::ArgumentOutOfRangeException("userFeedbackType",
                                              std::to_string(static_cast<std::int32_t>(userFeedbackType)));
}
