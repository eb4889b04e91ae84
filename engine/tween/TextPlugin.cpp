/*
 * Builds the text shown at each step from the visible part of the end text plus a filler.
 * Configure picks the scramble characters, SetStart, SetEnd and Startup store the texts with their
 * visible lengths, and Compose rebuilds the output buffer on each write. The filler is either a
 * run of scramble characters or the rest of the start text. Lengths count visible characters under
 * the current rich text setting, so they are measured again whenever a text or that setting
 * changes.
 */
#include "engine/tween/TextPlugin.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Mathf.hpp"
#include "engine/tween/RichText.hpp"
#include "engine/tween/TweenRandom.hpp"

namespace Engine {

void TextPlugin::Configure(const TextOptions& options, TweenRandom& random, std::string_view builtInSet) {
    random_ = &random;
    richText_ = options.richText;
    scramble_ = options.scramble;
    // Only a view is kept, so the built-in characters must outlive their use here. In Custom mode
    // it is pointed at customSet_ instead, which must then stay unchanged while the view is in
    // use.
    characters_ = builtInSet;
    if (scramble_ == ScrambleMode::Custom) {
        customSet_.assign(options.customCharacters);
        // One character would leave no other choice for the next step's offset.
        if (customSet_.size() == 1) {
            customSet_.push_back(customSet_.front());
        }
        // A Fisher-Yates shuffle: AppendScrambled reads neighbouring characters in order, so
        // without it the given order would show in the text.
        for (std::size_t i = customSet_.size(); i > 1; --i) {
            std::swap(customSet_[i - 1],
                      customSet_[static_cast<std::size_t>(random.Index(static_cast<int>(i)))]);
        }
        characters_ = customSet_;
    }
    startLength_ = RichText::VisibleLength(start_, richText_);
    endLength_ = RichText::VisibleLength(end_, richText_);
}

void TextPlugin::SetEnd(const std::string& end) {
    end_ = end;
    endLength_ = RichText::VisibleLength(end_, richText_);
    relative_ = false;
}

void TextPlugin::SetStart(const std::string& start) {
    start_ = start;
    startLength_ = RichText::VisibleLength(start_, richText_);
}

void TextPlugin::Startup(const std::string& current, bool relative) {
    SetStart(current);
    relative_ = relative;
}

void TextPlugin::Compose(float eased) {
    // Clamped because an ease may leave the range 0 to 1. With 10 visible characters and an eased
    // value of 0.3, 3 are shown and a scramble fills the other 7.
    const int length = std::clamp(Mathf::RoundToInt(static_cast<float>(endLength_) * eased), 0, endLength_);
    output_.clear();
    if (relative_) {
        output_.append(start_);
    }
    RichText::AppendRange(end_, 0, length, richText_, output_);
    if (scramble_ != ScrambleMode::None) {
        AppendScrambled(endLength_ - length);
        return;
    }
    if (relative_) {
        return;
    }
    // A longer start text shrinks towards the end length as the tween runs.
    int shown = startLength_;
    // From 8 characters to 4, at half way: 2 come from the end text and shown is 6, so the start
    // text supplies its characters from 2 up to 6.
    if (startLength_ > endLength_) {
        shown =
            Mathf::RoundToInt(static_cast<float>(startLength_) +
                              static_cast<float>(endLength_ - startLength_) * std::clamp(eased, 0.0f, 1.0f));
    }
    RichText::AppendRange(start_, length, std::min(shown, startLength_), richText_, output_);
}

void TextPlugin::AppendScrambled(int count) {
    const int size = static_cast<int>(characters_.size());
    if (count <= 0 || size == 0 || random_ == nullptr) {
        return;
    }
    int offset = random_->Index(size);
    // Never repeats the previous offset when there is a choice. If 2 comes up again in a set of 5,
    // adding 1 to 4 leads to 3, 4, 0 or 1. The initial -1 matches no draw.
    if (offset == lastOffset_ && size > 1) {
        offset = (offset + 1 + random_->Index(size - 1)) % size;
    }
    lastOffset_ = offset;
    for (int i = 0; i < count; ++i) {
        // The modulo wraps around, so a filler longer than the set repeats it.
        output_.push_back(characters_[static_cast<std::size_t>((offset + i) % size)]);
    }
}

void TextPlugin::Reset() {
    // The strings keep their capacity, so a recycled text tween does not allocate again.
    start_.clear();
    end_.clear();
    output_.clear();
    customSet_.clear();
    characters_ = {};
    random_ = nullptr;
    startLength_ = 0;
    endLength_ = 0;
    lastOffset_ = -1;
    richText_ = true;
    relative_ = false;
    scramble_ = ScrambleMode::None;
}

}  // namespace Engine
