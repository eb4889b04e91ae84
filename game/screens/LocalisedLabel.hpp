#pragma once

#include <string>

#include "engine/core/Component.hpp"

namespace Engine {
class TextLabel;
}

// A label that shows one keyed text of the game's language table in the saved language. The text
// is set once, on the first frame; a later change of language shows when the scene is made again.
// A failed look-up (no such key, no text in that language, no table or progress yet) logs an error
// naming the key and the language and leaves the label's authored text.
class LocalisedLabel : public Engine::Component {
public:
    // Authored: the label to fill and the key of its text.
    Engine::TextLabel* value = nullptr;
    std::string languageValue;

protected:
    // Expand turns every "[EL]" of the text into a line break.
    enum class LineBreaks { Expand, Keep };

    explicit LocalisedLabel(LineBreaks lineBreaks) : lineBreaks_(lineBreaks) {}

    void Start() override;

private:
    LineBreaks lineBreaks_;
};
