/*
 * Stores just the time of the asking Back: with one at 10.0, a Back at 12.9 quits, while one at
 * 13.0 asks again.
 */
#include "game/screens/QuitConfirmation.hpp"

bool QuitConfirmation::Back(float now) {
    if (asking(now)) {
        askedAt_.reset();
        return true;
    }
    askedAt_ = now;
    return false;
}

bool QuitConfirmation::asking(float now) const {
    return askedAt_ && now - *askedAt_ < AskSeconds;
}
