#pragma once

#include "game/screens/LocalisedLabel.hpp"

// A UI label showing a keyed text exactly as written: "[EL]" is not replaced.
class LanguageImmutableImage : public LocalisedLabel {
public:
    LanguageImmutableImage() : LocalisedLabel(LineBreaks::Keep) {}
};
