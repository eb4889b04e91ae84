/*
 * Reads the title and text of each slide once at the start, then fills carousel panels from those
 * stored copies whenever the base class hands over a group. The two text lists run parallel to the
 * slides and share their index, so the slides must not grow after the start. A language changed
 * later does not reach the panels until the texts are read again.
 */
#include "game/screens/HowToPlayUiManager.hpp"

#include <exception>

#include <fmt/core.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiSprite.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/LanguageSettings.hpp"
#include "game/model/SensibleData.hpp"

namespace {

constexpr std::string_view LineBreakToken = "[EL]";

// Copies the pieces between tokens and puts a newline in place of each token: "One[EL]Two" becomes
// two lines, and a text without a token comes back unchanged. The result can't outgrow the input,
// so one reservation is enough.
std::string WithLineBreaks(std::string_view text) {
    std::string broken;
    broken.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(LineBreakToken); at != std::string_view::npos;
         at = text.find(LineBreakToken, from)) {
        broken.append(text.substr(from, at - from)).push_back('\n');
        from = at + LineBreakToken.size();
    }
    return broken.append(text.substr(from));
}

// Gives null both when the panel has no child of that name and when the child lacks the component,
// so a caller can skip a part the panel doesn't have.
template <class Part>
Part* PartOf(Engine::RectTransform& panel, const char* name) {
    Engine::Transform* found = panel.transform().Find(name);
    return found != nullptr ? found->gameObject().GetComponent<Part>() : nullptr;
}

}  // namespace

// The slide count and the texts come before the base class starts, so that a panel update made
// during its start finds them ready.
void HowToPlayUiManager::StartRunMode() {
    slidesMaxNumber = static_cast<int>(slides.size());
    ReadTexts();
    VerticalUiSliderBehaviour::StartRunMode();
}

// Without loaded progress the language falls back to English; without a language table the texts
// stay empty.
void HowToPlayUiManager::ReadTexts() {
    titles_.clear();
    texts_.clear();
    const SensibleDataOnClientSettings* gameState = GameplaySceneManager::sensibleDataOnClientSettings();
    LanguageSettings* table = gameState != nullptr ? gameState->languageSettings : nullptr;
    const auto& progress = SensibleDataBaseClass::instanceData();
    const SensibleDataGeneral* general = progress ? progress->General().get() : nullptr;
    const Engine::SystemLanguage language =
        general != nullptr ? general->systemLanguage : Engine::SystemLanguage::English;
    for (const UiSlideData& slide : slides) {
        std::string title;
        std::string text;
        if (table != nullptr) {
            // The try sits inside the loop, so one slide with a missing key is logged and the
            // others still get their texts. If only the second lookup throws, the title already
            // read is kept.
            try {
                title = WithLineBreaks(table->Text(slide.titleKey, language));
                text = WithLineBreaks(table->Text(slide.textKey, language));
            } catch (const std::exception& failure) {
                Engine::Log::Error(fmt::format("The slide '{}' has no text in {}: {}", slide.titleKey,
                                               Engine::ToString(language), failure.what()));
            }
        }
        // Pushed even when empty, to keep entry k of both lists belonging to slide k.
        titles_.push_back(std::move(title));
        texts_.push_back(std::move(text));
    }
}

void HowToPlayUiManager::UpdateSingleGroupPanel(const GroupIndexInfo& groupToUpdate) {
    const auto group = static_cast<std::size_t>(groupToUpdate.groupType);
    if (group >= groupTransformCollection().size()) {
        return;
    }
    Engine::RectTransform& panel = *groupTransformCollection()[group];
    // With two slides, indices 0 and 1 are shown, while -1 or 2 blanks the labels and disables the
    // picture. The cast index below is meaningless in that case and is used only behind this flag.
    const bool shown =
        groupToUpdate.logicIndex >= 0 && groupToUpdate.logicIndex < static_cast<int>(slides.size());
    const auto slide = static_cast<std::size_t>(groupToUpdate.logicIndex);
    if (auto* title = PartOf<Engine::TextLabel>(panel, "SlideTitle")) {
        title->SetText(shown ? titles_[slide] : std::string());
    }
    if (auto* text = PartOf<Engine::TextLabel>(panel, "SlideText")) {
        text->SetText(shown ? texts_[slide] : std::string());
    }
    if (auto* picture = PartOf<Engine::UiImage>(panel, "SlidePicture")) {
        picture->SetEnabled(shown);
        if (shown && slides[slide].sprite != nullptr) {
            picture->sprite = Engine::UiSprite::Of(*slides[slide].sprite);
        }
    }
}

void HowToPlayUiManager::GroupToActivate(::GroupType /*groupType*/) {
    if (Engine::TextLabel* page = pageLabel.get()) {
        // The index counts from zero, so the first of five slides reads "1 / 5".
        page->SetText(fmt::format("{} / {}", slideCurrentIndex() + 1, slides.size()));
    }
}
