/*
 * Links a toggle on screen with the saved switch it stands for, in two directions kept apart.
 * Refresh and SetIsOn carry a value to the toggle silently; Flip carries a change of the toggle to
 * the registered actions and then to the save. The actions have to be registered from outside,
 * since nothing here changes the saved switch itself.
 */
#include "game/screens/FeedbackSwitchToggle.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/SensibleDataBaseClass.hpp"
#include "game/save/FirebaseSensibleDataKeeper.hpp"

void FeedbackSwitchToggle::Start() {
    if (Engine::Toggle* shown = toggle.get()) {
        // The callback holds this object, so OnDestroy has to disconnect it.
        connection_ = shown->onValueChanged.Connect([this](bool isOn) { Flip(isOn); });
        connected_ = true;
    }
    ListenTo<&FeedbackSwitchToggle::Refresh>(GameEvent::OptionsViewOpened, this);
    Refresh();
}

void FeedbackSwitchToggle::OnDestroy() {
    StopListeningTo<&FeedbackSwitchToggle::Refresh>(GameEvent::OptionsViewOpened, this);
    // The toggle can be gone before this component, or may have been unset in Start, so both are
    // tested.
    if (Engine::Toggle* shown = toggle.get(); shown != nullptr && connected_) {
        shown->onValueChanged.Disconnect(connection_);
    }
    connected_ = false;
}

bool FeedbackSwitchToggle::IsOn() const {
    const Engine::Toggle* shown = toggle.get();
    return shown != nullptr && shown->isOn();
}

void FeedbackSwitchToggle::SetIsOn(bool isOn) {
    if (Engine::Toggle* shown = toggle.get()) {
        // Notifying here would run Flip, and with it the actions and a save, for a value that is
        // only being shown. The off graphic therefore needs its own update below.
        shown->SetIsOnWithoutNotify(isOn);
    }
    ShowOffGraphic(isOn);
}

void FeedbackSwitchToggle::AddOnAction(std::function<void()> action) {
    onActions_.push_back(std::move(action));
}

void FeedbackSwitchToggle::AddOffAction(std::function<void()> action) {
    offActions_.push_back(std::move(action));
}

void FeedbackSwitchToggle::Refresh() {
    const auto& progress = SensibleDataBaseClass::instanceData();
    Engine::Toggle* shown = toggle.get();
    if (!progress || !progress->UserFeedbackCollection() || shown == nullptr) {
        return;
    }
    const auto& switches = *progress->UserFeedbackCollection();
    const auto found = switches.find(feedback);
    // A switch the save does not list is on, as a new player's are.
    SetIsOn(found == switches.end() || found->second);
}

void FeedbackSwitchToggle::ShowOffGraphic(bool isOn) {
    if (Engine::Graphic* graphic = offGraphic.get()) {
        graphic->SetEnabled(!isOn);
    }
}

void FeedbackSwitchToggle::Flip(bool isOn) {
    ShowOffGraphic(isOn);
    for (const auto& action : isOn ? onActions_ : offActions_) {
        action();
    }
    // Saved after the actions, because they are what stores the new value. Without a keeper they
    // have still run and only the write is skipped.
    if (FirebaseSensibleDataKeeper::HasInstance()) {
        FirebaseSensibleDataKeeper::Instance().SaveData();
    }
}
