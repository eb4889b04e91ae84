/*
 * Plays a list of timed items, nested tweens and callbacks, by turning each movement of the
 * sequence's own playhead into movements of its children. The adding methods fill the list until
 * Startup locks it and sorts it by start time, an order that Move depends on. After that Apply
 * compares the old and new playhead, splits the way between them into loops, and hands each piece
 * through Traverse to Move. Move fires the callbacks it crosses and passes the tweens to
 * MoveChild, which converts timeline time into a child's position and loop count. A false result
 * travels back up the same path and stops the rest of the step.
 */
#include "engine/tween/SequenceCore.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/tween/TweenManager.hpp"

namespace Engine {

// A callback takes no time, so it ends where it starts. A tween's end uses the same Duration(true)
// that MoveChild takes as the point of completion.
float SequenceCore::Item::End() const {
    return tween != nullptr ? start + tween->Duration(true) : start;
}

void SequenceCore::Append(TweenCore& tween) {
    Add(duration_, tween, "Append");
}

void SequenceCore::Join(TweenCore& tween) {
    Add(lastInsertTime_, tween, "Join");
}

void SequenceCore::Insert(float at, TweenCore& tween) {
    Add(at, tween, "Insert");
}

void SequenceCore::AppendCallback(TweenCallback callback) {
    AddCallback(duration_, std::move(callback), "AppendCallback");
}

void SequenceCore::InsertCallback(float at, TweenCallback callback) {
    AddCallback(at, std::move(callback), "InsertCallback");
}

void SequenceCore::JoinCallback(TweenCallback callback) {
    AddCallback(lastInsertTime_, std::move(callback), "JoinCallback");
}

void SequenceCore::AppendInterval(float seconds) {
    if (!CanAdd("AppendInterval")) {
        return;
    }
    // Recorded before the timeline grows, so a following Join lands at the start of the interval
    // and not after it.
    lastInsertTime_ = duration_;
    duration_ += std::max(0.0f, seconds);
}

void SequenceCore::PrependInterval(float seconds) {
    if (!CanAdd("PrependInterval")) {
        return;
    }
    // A negative interval counts as 0. Items at 0 and 1 on a timeline of 2 seconds move to 0.5 and
    // 1.5 for an interval of 0.5, and the length becomes 2.5. A later Join then starts at 0,
    // together with the new interval.
    seconds = std::max(0.0f, seconds);
    for (Item& item : items_) {
        item.start += seconds;
    }
    duration_ += seconds;
    lastInsertTime_ = 0.0f;
}

bool SequenceCore::CanAdd(std::string_view operation) const {
    return active_ && !RefuseLocked(operation);
}

void SequenceCore::Add(float at, TweenCore& tween, std::string_view operation) {
    if (!CanAdd(operation)) {
        return;
    }
    // Tested before anything is changed, so a refused tween keeps its own settings and the
    // timeline keeps its length.
    if (!tween.active_ || tween.parent_ != nullptr || tween.locked_ || &tween == this) {
        Log::Error(
            "Tween: " + std::string(operation) +
            "() refused: the tween is killed, already nested, already started, or the sequence itself.\n");
        return;
    }
    manager_.Detach(tween);
    tween.parent_ = this;
    tween.locked_ = true;
    tween.isPlaying_ = false;
    tween.autoKill_ = false;
    // An endless child needs a finite count: with a negative one, the limit of loops_ - 1 in
    // MoveChild would give a negative loop number.
    if (tween.loops_ < 0) {
        tween.loops_ = std::numeric_limits<int>::max();
    }
    // The nested tween's delay becomes its offset on the timeline.
    const float start = std::max(0.0f, at) + tween.delay_;
    tween.delay_ = 0.0f;
    tween.elapsedDelay_ = 0.0f;
    tween.delayComplete_ = true;

    Item item;
    item.start = start;
    item.tween = &tween;
    duration_ = std::max(duration_, item.End());
    // The join point leaves out the child's own delay. Appending a 1 second tween with a 0.5 delay
    // to a 2 second timeline places it at 2.5 and ends the timeline at 3.5, yet a following Join
    // starts at 2.
    lastInsertTime_ = std::max(0.0f, at);
    items_.push_back(std::move(item));
    children_.push_back(&tween);
}

void SequenceCore::AddCallback(float at, TweenCallback callback, std::string_view operation) {
    if (!CanAdd(operation)) {
        return;
    }
    Item item;
    item.start = std::max(0.0f, at);
    item.callback = std::move(callback);
    // A callback past the end lengthens the timeline to its time. Unlike Add, this leaves
    // lastInsertTime_ alone, so a Join after a callback still lines up with the last tween or
    // interval.
    duration_ = std::max(duration_, item.start);
    items_.push_back(std::move(item));
}

// Locks the timeline even when it is empty, and reports an empty one as unable to start.
bool SequenceCore::Startup() {
    locked_ = true;
    if (items_.empty()) {
        return false;
    }
    // Insertion sort: stable, in place (std::stable_sort may allocate), and timelines are short.
    for (std::size_t i = 1; i < items_.size(); ++i) {
        for (std::size_t j = i; j > 0 && items_[j - 1].start > items_[j].start; --j) {
            std::swap(items_[j - 1], items_[j]);
        }
    }
    PassOuterCycles(0);
    startupDone_ = true;
    return true;
}

// Called when the loops of an enclosing tween change. The children get fresh totals at once,
// computed for the loop this sequence is in now.
void SequenceCore::SetOuterCycles(int cycles) {
    outerCycles_ = cycles;
    PassOuterCycles(PlayheadAt(position_, completedLoops_).cycle);
}

// Only an Incremental sequence adds its own loop number. In its third loop (cycle 2), with no
// outer cycles, the children receive 2; with another loop type they receive 0.
void SequenceCore::PassOuterCycles(int cycle) {
    const int ownCycles = loopType_ == LoopType::Incremental ? cycle : 0;
    for (TweenCore* child : children_) {
        child->SetOuterCycles(ownCycles + outerCycles_ * NetCycles());
    }
}

void SequenceCore::ResetState() {
    TweenCore::ResetState();
    // clear() keeps the capacity: a recycled sequence fills up again without allocating.
    items_.clear();
    children_.clear();
    lastInsertTime_ = 0.0f;
    atFreshStart_ = true;
}

bool SequenceCore::Apply(float previousPosition, int previousLoops, StepMode mode) {
    const Playhead from = PlayheadAt(previousPosition, previousLoops);
    const Playhead to = PlayheadAt(position_, completedLoops_);
    bool alive = true;
    if (to.cycle == from.cycle) {
        alive = Traverse(to.cycle, from.time, to.time, atFreshStart_, mode);
    } else if (to.cycle > from.cycle && mode == StepMode::Update) {
        // Played through loop ends: every loop in between runs, with its callbacks.
        alive = Traverse(from.cycle, from.time, duration_, atFreshStart_, mode);
        // A restarting loop puts its children back and includes time 0, so callbacks placed there
        // fire again. A Yoyo loop turns round where it stands, and including the turning point
        // would fire its callback twice.
        const bool restarts = loopType_ != LoopType::Yoyo;
        for (int cycle = from.cycle + 1; alive && cycle <= to.cycle; ++cycle) {
            if (restarts) {
                ResetChildren(cycle);
            }
            alive = active_ && Traverse(cycle, 0.0f, cycle == to.cycle ? to.time : duration_, restarts, mode);
        }
    } else {
        // A jump (rewind, complete): children are put back and the timeline replayed silently.
        ResetChildren(to.cycle);
        const float target = TimelineAt(to.cycle, to.time);
        // For a silent jump to 0 the reset is enough. Moving as well would call Goto on children
        // at time 0 that have not started yet.
        if (target > 0.0f || mode == StepMode::Update) {
            alive = Move(0.0f, target, true, mode);
        }
    }
    // Back at the very beginning without an Update step, the next step must include time 0 again,
    // or callbacks placed there would be missed.
    atFreshStart_ = mode != StepMode::Update && position_ <= 0.0f && completedLoops_ == 0;
    return alive && active_;
}

float SequenceCore::TimelineAt(int cycle, float time) const {
    if (duration_ <= 0.0f) {
        return 0.0f;
    }
    // Odd Yoyo cycles run backwards: with a duration of 2 and a Linear ease, 0.5 seconds into
    // cycle 1 is 1.5 on the timeline.
    const bool inverse = loopType_ == LoopType::Yoyo && cycle % 2 == 1;
    // The sequence's own ease warps its whole timeline; children keep their eases.
    return EvaluateEase(ease_, inverse ? duration_ - time : time, duration_, overshoot_, period_) * duration_;
}

bool SequenceCore::Traverse(int cycle, float from, float to, bool includeFrom, StepMode mode) {
    const bool inverse = loopType_ == LoopType::Yoyo && cycle % 2 == 1;
    return Move(TimelineAt(cycle, from), TimelineAt(cycle, to), includeFrom && !inverse, mode);
}

// Going forward, callbacks after from and up to to fire; going back, those from to up to just
// before from. A callback on the boundary of two steps in the same direction therefore fires once,
// and includeFrom opens the lower bound for a fresh start.
bool SequenceCore::Move(float from, float to, bool includeFrom, StepMode mode) {
    const bool fireCallbacks = mode == StepMode::Update;
    if (to >= from) {
        for (const Item& item : items_) {
            const float start = item.start;
            const float end = item.End();
            // The items are sorted by start, so nothing further on can have been reached.
            if (start > to) {
                break;
            }
            if (item.tween == nullptr) {
                const bool reached = start > from || (includeFrom && start >= from);
                if (reached && fireCallbacks && !FireCallback(item.callback)) {
                    return false;
                }
            } else if ((end > from || (includeFrom && end >= from)) && !MoveChild(item, to, mode)) {
                return false;
            }
        }
        return active_;
    }
    // Walked from the latest start to the earliest, so that overlapping children are undone in the
    // reverse of the order they were played.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        const Item& item = *it;
        const float start = item.start;
        const float end = item.End();
        if (item.tween == nullptr) {
            if (start >= to && start < from && fireCallbacks && !FireCallback(item.callback)) {
                return false;
            }
        } else if (start < from && end > to && !MoveChild(item, to, mode)) {
            return false;
        }
    }
    return active_;
}

// Before its start a child is held at position 0, and past its full length at its end with its
// loops complete. In between, a child starting at 1 with 3 loops of 0.5 seconds has, at timeline
// time 2.2, run 1.2 seconds: 2 loops done and a position of 0.2.
bool SequenceCore::MoveChild(const Item& item, float to, StepMode mode) {
    TweenCore& child = *item.tween;
    const float elapsed = to - item.start;
    float position = 0.0f;
    int loops = 0;
    if (elapsed >= child.Duration(true)) {
        position = child.duration_;
        loops = child.loops_;
    } else if (elapsed > 0.0f && child.duration_ > 0.0f) {
        const double whole = std::floor(static_cast<double>(elapsed) / child.duration_);
        // The limit keeps rounding near the end from reporting the last loop as complete too
        // early.
        loops = std::min(static_cast<int>(whole), child.loops_ - 1);
        position = std::clamp(elapsed - static_cast<float>(loops) * child.duration_, 0.0f, child.duration_);
    }
    if (child.Goto(position, loops, mode) && !child.startupDone_) {
        // A nested tween that cannot start (its target is gone) ends the whole sequence.
        manager_.MarkForKill(Root());
    }
    return active_;
}

void SequenceCore::ResetChildren(int cycle) {
    // The cycle counts go first, so that the Goto calls below already work with those of the new
    // loop.
    PassOuterCycles(cycle);
    // Backwards, so that where several children drive one value the earliest start wins.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        TweenCore* child = it->tween;
        if (child != nullptr && child->startupDone_ &&
            (child->position_ > 0.0f || child->completedLoops_ > 0)) {
            child->Goto(0.0f, 0, StepMode::Silent);
        }
    }
}

}  // namespace Engine
