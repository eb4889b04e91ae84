#pragma once

#include <vector>

#include "game/ui/SafeZoneData.hpp"

// The swipe carousels' bands of content positions, one a slide: while the content's position lies
// inside band k, slide k counts as centred. Each band is a slide long less a quarter, an eighth
// in from either end of its slide, so the gaps between bands keep a slide from flickering on its
// edge.
class SlideBands {
public:
    // count bands from start, one slideSize apart, running towards sign (+1 or -1): band k spans
    // start + sign * (k * slideSize + slideSize / 8) to start + sign * (k * slideSize + 7 * slideSize / 8).
    // Reuses the list's room: a second build of as many bands allocates nothing.
    void Build(float start, float slideSize, float sign, int count);
    // The first band holding the position strictly inside it (a border lies in none), or -1.
    int Find(float position) const;
    const std::vector<SafeZoneData>& zones() const { return zones_; }

private:
    std::vector<SafeZoneData> zones_;
};
