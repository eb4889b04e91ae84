/*
 * Lays out one band per slide along the content's travel and finds which band a position falls in.
 */
#include "game/ui/SlideBands.hpp"

#include <algorithm>

void SlideBands::Build(float start, float slideSize, float sign, int count) {
    zones_.clear();
    const float quarter = slideSize * 0.25f;
    float at = start;
    for (int slide = 0; slide < count; ++slide) {
        SafeZoneData zone;
        // With start 0, slideSize 800 and sign -1, the first band runs from -100 to -700 and at
        // ends on -800, where the next slide begins.
        at += quarter * sign * 0.5f;
        zone.initialValue = at;
        at += (slideSize - quarter) * sign;
        zone.endValue = at;
        zones_.push_back(zone);
        at += quarter * sign * 0.5f;
    }
}

int SlideBands::Find(float position) const {
    // Either order: a band built towards lower positions starts above where it ends.
    for (std::size_t index = 0; index < zones_.size(); ++index) {
        const SafeZoneData& zone = zones_[index];
        const float low = std::min(zone.initialValue, zone.endValue);
        const float high = std::max(zone.initialValue, zone.endValue);
        // With those bands -800 lies in a gap and -700 on a border, so both give -1.
        if (low < position && position < high) {
            return static_cast<int>(index);
        }
    }
    return -1;
}
