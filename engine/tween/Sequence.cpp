/*
 * Forwards timeline edits from a light handle to the SequenceCore behind it. Each editing method
 * first asks Typed for a live core, has Resolve check the added tween if there is one, and only
 * then passes the call on. They all return *this, so a chain of calls carries on even when one of
 * them was ignored.
 */
#include "engine/tween/Sequence.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/tween/SequenceCore.hpp"

namespace Engine {

// Gives the core of a live tween, or logs and returns null, which the callers take as the signal
// to leave the timeline alone.
TweenCore* Sequence::Resolve(const Tween& tween, const char* operation) {
    if (!tween.IsActive()) {
        Log::Error(std::string("Tween: Sequence::") + operation +
                   "() given a killed or empty tween; ignored.\n");
        return nullptr;
    }
    return tween.core_;
}

Sequence::Sequence(SequenceCore* sequence) : BasicTween<Sequence>(sequence) {}

// Null for an empty handle and for a killed sequence alike. Callers then do nothing and log
// nothing, because this test comes before Resolve.
SequenceCore* Sequence::Typed() const {
    TweenCore* core = Core();
    // Only SequenceCore objects ever build this handle type.
    return core != nullptr && core->IsActive() ? static_cast<SequenceCore*>(core) : nullptr;
}

Sequence& Sequence::Append(const Tween& tween) {
    if (SequenceCore* sequence = Typed()) {
        if (TweenCore* child = Resolve(tween, "Append")) {
            sequence->Append(*child);
        }
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (SequenceCore* sequence = Typed()) {
        if (TweenCore* child = Resolve(tween, "Join")) {
            sequence->Join(*child);
        }
    }
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (SequenceCore* sequence = Typed()) {
        if (TweenCore* child = Resolve(tween, "Insert")) {
            sequence->Insert(at, *child);
        }
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* sequence = Typed()) {
        sequence->AppendInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (SequenceCore* sequence = Typed()) {
        sequence->PrependInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::SetDelay(float seconds, bool asPrependedInterval) {
    if (SequenceCore* sequence = Typed()) {
        if (asPrependedInterval) {
            // This moves the items already added and lengthens the timeline, whereas the other
            // branch goes to the tween's plain delay and leaves the items where they are.
            sequence->PrependInterval(seconds);
        } else {
            sequence->SetOneTimeDelay(seconds);
        }
    }
    return *this;
}

Sequence& Sequence::AddAppendCallback(TweenCallback callback) {
    if (SequenceCore* sequence = Typed()) {
        sequence->AppendCallback(std::move(callback));
    }
    return *this;
}

Sequence& Sequence::AddInsertCallback(float at, TweenCallback callback) {
    if (SequenceCore* sequence = Typed()) {
        sequence->InsertCallback(at, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::AddJoinCallback(TweenCallback callback) {
    if (SequenceCore* sequence = Typed()) {
        sequence->JoinCallback(std::move(callback));
    }
    return *this;
}

}  // namespace Engine
