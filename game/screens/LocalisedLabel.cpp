/*
 * Fills its label once from the language table, in the language held in the saved progress. Start
 * first makes sure that label, table and progress are all there, then looks the key up and, if the
 * mode given at construction asks for it, turns line-break tokens into real breaks. The label is
 * written last, so a failure on the way leaves it untouched.
 */
#include "game/screens/LocalisedLabel.hpp"

#include <exception>

#include <fmt/core.h>

#include "engine/core/Log.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/LanguageSettings.hpp"
#include "game/model/SensibleData.hpp"

namespace {

constexpr std::string_view LineBreakToken = "[EL]";

// Copies the stretches between tokens and puts a newline for each token: "One[EL]Two" becomes
// "One", a newline, "Two".
void ExpandLineBreaks(std::string& text) {
    std::string expanded;
    std::size_t from = 0;
    for (std::size_t at = text.find(LineBreakToken); at != std::string::npos;
         at = text.find(LineBreakToken, from)) {
        expanded.append(text, from, at - from).push_back('\n');
        from = at + LineBreakToken.size();
    }
    // Still zero only when no token was found, as even a token at the very start moves it to 4;
    // the text then stays as it is.
    if (from != 0) {
        text = expanded.append(text, from, std::string::npos);
    }
}

}  // namespace

void LocalisedLabel::Start() {
    const SensibleDataOnClientSettings* gameState = GameplaySceneManager::sensibleDataOnClientSettings();
    LanguageSettings* table = gameState != nullptr ? gameState->languageSettings : nullptr;
    const auto& progress = SensibleDataBaseClass::instanceData();
    const SensibleDataGeneral* general = progress ? progress->General().get() : nullptr;
    if (value == nullptr || table == nullptr || general == nullptr) {
        // Names just the first thing missing, in the order label, table, progress.
        Engine::Log::Error(fmt::format("The text '{}' on '{}' cannot be shown: {}.", languageValue,
                                       gameObject().name(),
                                       value == nullptr   ? "the component has no label"
                                       : table == nullptr ? "the game state has no language table"
                                                          : "no saved progress is live"));
        return;
    }
    const Engine::SystemLanguage language = general->systemLanguage;
    // The look-up reports a missing key or language by throwing; caught here so that one bad text
    // doesn't stop the scene.
    try {
        std::string text = table->Text(languageValue, language);
        if (lineBreaks_ == LineBreaks::Expand) {
            ExpandLineBreaks(text);
        }
        value->SetText(text);
    } catch (const std::exception& failure) {
        Engine::Log::Error(fmt::format("The language table has no text for the key '{}' in {}: {}",
                                       languageValue, Engine::ToString(language), failure.what()));
    }
}
