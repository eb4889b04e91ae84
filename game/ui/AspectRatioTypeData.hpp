#pragma once

#include <utility>

// One row of the table of supported screen shapes: width / height, and the reference resolution
// (width, height) the layouts of that shape are made at.
struct AspectRatioTypeData {
    float ratio = 0.0f;
    std::pair<int, int> dimensions{0, 0};
};
