#include "game/screens/FeedbackSwitchToggle.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/SensibleDataBaseClass.hpp"
#include "game/save/FirebaseSensibleDataKeeper.hpp"

void FeedbackSwitchToggle::Start() {
    if (Engine::Toggle* shown = toggle.get()) {
        connection_ = shown->onValueChanged.Connect([this](bool isOn) { Flip(isOn); });
        connected_ = true;
    }
    ListenTo<&FeedbackSwitchToggle::Refresh>(GameEvent::OptionsViewOpened, this);
    Refresh();
}

void FeedbackSwitchToggle::OnDestroy() {
    StopListeningTo<&FeedbackSwitchToggle::Refresh>(GameEvent::OptionsViewOpened, this);
    if (Engine::Toggle* shown = toggle.get(); shown != nullptr && connected_) {
        shown->onValueChanged.Disconnect(connection_);
    }
    connected_ = false;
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
    shown->SetIsOnWithoutNotify(found == switches.end() || found->second);
    ShowOffGraphic(shown->isOn());
}

void FeedbackSwitchToggle::ShowOffGraphic(bool isOn) {
    if (Engine::Graphic* graphic = offGraphic.get()) {
        graphic->SetEnabled(!isOn);
    }
}

void FeedbackSwitchToggle::Flip(bool isOn) {
    const auto& progress = SensibleDataBaseClass::instanceData();
    if (!progress || !progress->UserFeedbackCollection()) {
        return;
    }
    ShowOffGraphic(isOn);
    progress->UpdateUserFeedback(feedback, isOn);
    if (FirebaseSensibleDataKeeper::HasInstance()) {
        FirebaseSensibleDataKeeper::Instance().SaveData();
    }
}
