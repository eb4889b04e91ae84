#pragma once

#include "game/screens/LocalisedLabel.hpp"

// A label placed in the game world (not on the UI canvas) showing a keyed text, "[EL]" made a line
// break. The label is a TextLabel like the UI's; where it is drawn is its object's business.
class LanguageEnvImmutableText : public LocalisedLabel {
public:
    LanguageEnvImmutableText() : LocalisedLabel(LineBreaks::Expand) {}
};
