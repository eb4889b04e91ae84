#pragma once

#include <optional>

// Quitting from a menu takes two Backs: the first asks (the screen shows a prompt), a second one
// within AskSeconds quits. Later the asking lapses, and a Back asks again. Times are real seconds
// from any one clock.
class QuitConfirmation {
public:
    static constexpr float AskSeconds = 3.0f;

    // A Back at now: true when it answers a question still open, which means quit.
    bool Back(float now);
    // Something else happened (the player played on): no question is open any more.
    void Cancel() { askedAt_.reset(); }
    // Whether the prompt is to be shown at now.
    bool asking(float now) const;

private:
    std::optional<float> askedAt_;
};
