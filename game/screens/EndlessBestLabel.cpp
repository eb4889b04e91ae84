/*
 * Writes one line made of a translated text and the best Endless score, once in Start and again on
 * each MenuViewOpened, so a new record or a changed language shows when the menu returns.
 */
#include "game/screens/EndlessBestLabel.hpp"

#include <exception>

#include "engine/core/Log.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/LanguageSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/SensibleDataBaseClass.hpp"

void EndlessBestLabel::Start() {
    ListenTo<&EndlessBestLabel::Refresh>(GameEvent::MenuViewOpened, this);
    Refresh();
}

void EndlessBestLabel::OnDestroy() {
    StopListeningTo<&EndlessBestLabel::Refresh>(GameEvent::MenuViewOpened, this);
}

void EndlessBestLabel::Refresh() {
    const SensibleDataOnClientSettings* state = GameplaySceneManager::sensibleDataOnClientSettings();
    const auto& progress = SensibleDataBaseClass::instanceData();
    // Any missing piece leaves the label as it is; the next menu opening tries again.
    if (value == nullptr || state == nullptr || state->languageSettings == nullptr || !progress) {
        return;
    }
    const SensibleDataGeneral& general = *progress->General();
    // The line is built before SetText is called, so a failed lookup is logged and the old line
    // stays.
    try {
        value->SetText(state->languageSettings->Text(bestTextLanguageName, general.systemLanguage) + " " +
                       std::to_string(general.bestEndlessScore));
    } catch (const std::exception& failure) {
        Engine::Log::Error(std::string("The best Endless score's label has no text: ") + failure.what());
    }
}
