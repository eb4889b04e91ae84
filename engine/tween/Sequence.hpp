#pragma once

#include <utility>

#include "engine/tween/BasicTween.hpp"
#include "engine/tween/Tween.hpp"

namespace Engine {

class SequenceCore;

// A handle to a sequence: a timeline of tweens and callbacks played as one tween (Linear ease
// by default). Everything is added before the sequence's first update; later additions are
// ignored. A tween added here is nested: control it through the sequence.
class Sequence : public BasicTween<Sequence> {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start of the last item added (or of the last interval).
    Sequence& Join(const Tween& tween);
    // At `at` seconds, lengthening the timeline if it ends later.
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Shifts everything by `seconds`.
    Sequence& PrependInterval(float seconds);
    // The callback runs when the playhead reaches or passes its time.
    template <class F>
    Sequence& AppendCallback(F&& callback) {
        return AddAppendCallback(TweenCallback(std::forward<F>(callback)));
    }
    template <class F>
    Sequence& InsertCallback(float at, F&& callback) {
        return AddInsertCallback(at, TweenCallback(std::forward<F>(callback)));
    }
    template <class F>
    Sequence& JoinCallback(F&& callback) {
        return AddJoinCallback(TweenCallback(std::forward<F>(callback)));
    }
    // By default the delay is an interval prepended to the timeline, so it comes again every loop;
    // asPrependedInterval = false makes it a one-time delay before the first loop.
    Sequence& SetDelay(float seconds, bool asPrependedInterval = true);

private:
    friend class TweenManager;
    explicit Sequence(SequenceCore* sequence);

    SequenceCore* Typed() const;
    static TweenCore* Resolve(const Tween& tween, const char* operation);
    Sequence& AddAppendCallback(TweenCallback callback);
    Sequence& AddInsertCallback(float at, TweenCallback callback);
    Sequence& AddJoinCallback(TweenCallback callback);
};

}  // namespace Engine
