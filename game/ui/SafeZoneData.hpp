#pragma once

// A band of content positions, from initialValue to endValue, in which one slide counts as centred.
struct SafeZoneData {
    float initialValue = 0.0f;
    float endValue = 0.0f;
};
