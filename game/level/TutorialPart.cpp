/*
 * Fades a hint's pictures and labels together by scaling their recorded alphas with a single
 * opacity. Awake records the alphas, fills in the label texts, hides the hint and makes the tween;
 * FadeIn and FadeOut then go through FadeTo, which either sets the opacity directly or restarts
 * that tween. Every change of opacity ends in SetOpacity.
 */
#include "game/level/TutorialPart.hpp"

#include <exception>

#include <fmt/core.h>

#include "engine/core/Log.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/ScreenLabel.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/LanguageSettings.hpp"
#include "game/model/SensibleData.hpp"

namespace {

constexpr std::string_view lineBreakToken = "[EL]";

// Each "[EL]" of the text made a line break.
std::string ExpandLineBreaks(const std::string& text) {
    std::string expanded;
    std::size_t from = 0;
    // For "Tap[EL]now" the token is found at 3, "Tap" and a line break are appended, and the
    // search goes on from 7; the rest, "now", is added after the loop.
    for (std::size_t at = text.find(lineBreakToken); at != std::string::npos;
         at = text.find(lineBreakToken, from)) {
        expanded.append(text, from, at - from).push_back('\n');
        from = at + lineBreakToken.size();
    }
    return expanded.append(text, from, std::string::npos);
}

}  // namespace

void TutorialPart::Awake() {
    // The alphas have to be recorded before SetOpacity(0.0f), which reads them by index and
    // overwrites the colours they come from.
    spriteAlphas_.clear();
    for (const Engine::SpriteRenderer* sprite : spriteRendererCollection) {
        spriteAlphas_.push_back(sprite->color.a);
    }
    textAlphas_.clear();
    for (const Engine::ScreenLabel* label : textCollection) {
        textAlphas_.push_back(label->color.a);
    }
    ShowTexts();
    SetOpacity(0.0f);
    // The end value and duration given here are replaced by FadeTo before each restart. Auto-kill
    // is off so that the tween survives the end of a fade and can be used again.
    fadeTween_ = Engine::TweenManager::Instance()
                     .To([this] { return opacity_; }, [this](float value) { SetOpacity(value); }, 1.0f, 0.0f)
                     .SetAutoKill(false)
                     .SetTarget(*this);
}

void TutorialPart::OnDestroy() {
    // The tween's callbacks hold this component's pointer, so the tween must not outlive it.
    fadeTween_.Kill();
}

void TutorialPart::FadeIn(bool instant) {
    FadeTo(1.0f, fadeInTime, instant);
}

void TutorialPart::FadeOut(bool instant) {
    FadeTo(0.0f, fadeOutTime, instant);
}

void TutorialPart::FadeTo(float end, float seconds, bool instant) {
    // Written as a negation so that NaN also counts as no fade time, along with zero and negative
    // values.
    if (instant || !(seconds > 0.0f)) {
        // A fade still running would otherwise overwrite the value set next.
        fadeTween_.Pause();
        SetOpacity(end);
        return;
    }
    fadeTween_.ChangeEndValue(end, seconds, true).Restart();
}

void TutorialPart::SetOpacity(float value) {
    opacity_ = value;
    for (std::size_t i = 0; i < spriteRendererCollection.size(); ++i) {
        // Scaling the recorded alpha, not the current one, lets a hint come back from 0: an
        // authored 0.8 at opacity 0.5 gives 0.4, and at 1 gives 0.8 again. Both collections must
        // keep the size they had in Awake.
        spriteRendererCollection[i]->color.a = spriteAlphas_[i] * value;
    }
    for (std::size_t i = 0; i < textCollection.size(); ++i) {
        textCollection[i]->color.a = textAlphas_[i] * value;
    }
}

void TutorialPart::ShowTexts() {
    if (textKeyCollection.empty()) {
        return;
    }
    const SensibleDataOnClientSettings* gameState = GameplaySceneManager::sensibleDataOnClientSettings();
    LanguageSettings* table = gameState != nullptr ? gameState->languageSettings : nullptr;
    const auto& progress = SensibleDataBaseClass::instanceData();
    const SensibleDataGeneral* general = progress ? progress->General().get() : nullptr;
    if (table == nullptr || general == nullptr) {
        Engine::Log::Error(fmt::format(
            "The hint '{}' cannot show its texts: {}.", gameObject().name(),
            table == nullptr ? "the game state has no language table" : "no saved progress is live"));
        return;
    }
    const Engine::SystemLanguage language = general->systemLanguage;
    // Stops at the shorter list, so a label without a key keeps the text it has.
    for (std::size_t i = 0; i < textCollection.size() && i < textKeyCollection.size(); ++i) {
        const std::string& key = textKeyCollection[i];
        // Caught per key, so one missing text does not keep the remaining labels from being
        // filled.
        try {
            const std::string text = ExpandLineBreaks(table->Text(key, language));
            textCollection[i]->gameObject().GetRequiredComponent<Engine::TextLabel>().SetText(text);
        } catch (const std::exception& failure) {
            Engine::Log::Error(fmt::format("The language table has no text for the key '{}' in {}: {}", key,
                                           Engine::ToString(language), failure.what()));
        }
    }
}
