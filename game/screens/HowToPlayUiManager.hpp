#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "game/screens/UiDocument.hpp"
#include "game/ui/VerticalUiSliderBehaviour.hpp"

namespace Engine {
class TextLabel;
}

// The "How to play" slides on the arrow carousel: each group panel has a picture ("SlidePicture"),
// a title ("SlideTitle") and a text ("SlideText") filled from the slide it is given, in the saved
// language, and the page label says which slide is centred. A group given no slide (fewer than
// three slides) shows nothing.
class HowToPlayUiManager : public VerticalUiSliderBehaviour {
public:
    // Authored.
    std::vector<UiSlideData> slides;
    Engine::Weak<Engine::TextLabel> pageLabel;

    // The texts of slide k as shown, once the first frame has read them.
    const std::string& title(int slide) const { return titles_.at(static_cast<std::size_t>(slide)); }
    const std::string& text(int slide) const { return texts_.at(static_cast<std::size_t>(slide)); }

protected:
    void StartRunMode() override;
    void UpdateSingleGroupPanel(const GroupIndexInfo& groupToUpdate) override;
    void GroupToActivate(::GroupType groupType) override;

private:
    void ReadTexts();

    std::vector<std::string> titles_;
    std::vector<std::string> texts_;
};
