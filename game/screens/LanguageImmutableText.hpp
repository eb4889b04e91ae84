#pragma once

#include "game/screens/LocalisedLabel.hpp"

// A UI label showing a keyed text, "[EL]" made a line break.
class LanguageImmutableText : public LocalisedLabel {
public:
    LanguageImmutableText() : LocalisedLabel(LineBreaks::Expand) {}
};
