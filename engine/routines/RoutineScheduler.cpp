/*
 * Drives coroutines segment by segment: Start gives a routine a slot and an order entry, Tick
 * visits the entries, ReadyToStep decides whether a wait is over, Step resumes the frame and
 * ApplyRequest turns what it yielded into the next wait. Endings go through DestroyAndFree, which
 * raises the slot's generation so old handles and order entries stop matching. User code runs
 * inside resumes, conditions and frame destruction and may call back in, so slots are marked
 * beforehand and looked up by index again afterwards, as slots_ may have grown. current_ and
 * tickingSegment_ are saved and restored around such nesting.
 */
#include "engine/routines/RoutineScheduler.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.hpp"

namespace Engine {

namespace {

// A resume time every clock has reached: the routine steps at its segment's next visit.
constexpr double kNextVisit = -std::numeric_limits<double>::infinity();
constexpr std::size_t kReservedTags = 32;

std::size_t SegmentIndex(Segment segment) {
    return static_cast<std::size_t>(segment);
}

// Yielded times are floats: one within float rounding of the clock counts as reached, so a wait of
// exactly n frames' worth of seconds (0.1 s at 60 Hz) takes n frames, not n + 1.
bool Reached(double now, double resumeAt) {
    // The slack grows with the time: at 100 s it is 0.000026 s. kNextVisit stays minus infinity
    // and passes; plus infinity turns into NaN, which no clock reaches, so such a routine keeps
    // waiting.
    return now >= resumeAt - (std::abs(resumeAt) * 2.5e-7 + 1e-6);
}

}  // namespace

RoutineScheduler::RoutineScheduler() {
    // Room for the tags a game keeps in use at once: a tag taken in a busy frame then finds a
    // free entry instead of growing the table in the middle of a match.
    tags_.reserve(kReservedTags);
}

RoutineScheduler::~RoutineScheduler() {
    // Destructors of the routines' locals run here; routines they try to start are refused.
    closing_ = true;
    KillAll();
}

std::uint64_t RoutineScheduler::IdOf(std::uint32_t index, std::uint32_t generation) {
    return (static_cast<std::uint64_t>(generation) << 32) | index;
}

// A routine being torn down may still have its frame, so IsLive alone would accept it; the ended
// check turns its handle away.
std::uint32_t RoutineScheduler::Find(CoroutineHandle handle) const {
    if (!IsLive(handle.Id())) {
        return kNone;
    }
    const auto index = static_cast<std::uint32_t>(handle.Id());
    return slots_[index].ended ? kNone : index;
}

// The low half of an id is the slot, the high half its generation: slot 5 in generation 2 is
// 0x200000005. Freeing the slot raises its generation, so the old id fails here even after the
// slot is reused.
bool RoutineScheduler::IsLive(std::uint64_t id) const {
    const auto index = static_cast<std::uint32_t>(id);
    const auto generation = static_cast<std::uint32_t>(id >> 32);
    return index < slots_.size() && slots_[index].generation == generation && slots_[index].frame;
}

CoroutineHandle RoutineScheduler::Run(Routine routine, Segment segment, std::string_view tag) {
    if (!routine || closing_) {
        return {};
    }
    return Start(routine.Release(), segment, InternTag(tag));
}

CoroutineHandle RoutineScheduler::RunNested(Routine routine) {
    if (current_ == kNone) {
        return Run(std::move(routine), Segment::Update, {});
    }
    if (!routine || closing_) {
        return {};
    }
    const Segment segment = slots_[current_].segment;
    const std::uint32_t tag = slots_[current_].tag;
    if (tag != kNone) {
        // The new slot needs a user of its own, because DestroyAndFree gives one back when it
        // ends.
        ++tags_[tag].users;
    }
    return Start(routine.Release(), segment, tag);
}

CoroutineHandle RoutineScheduler::Start(Routine::Handle frame, Segment segment, std::uint32_t tag) {
    const std::uint32_t index = AcquireSlot();
    Slot& slot = slots_[index];
    slot.frame = frame;
    slot.segment = segment;
    slot.tag = tag;
    slot.started = ++startSerial_;
    slot.resumeAt = kNextVisit;
    // Taken before Step: a routine that ends in its first step has its slot freed and the
    // generation raised, and the caller then gets a handle that no longer matches.
    const std::uint64_t id = IdOf(index, slot.generation);

    SegmentState& state = segments_[SegmentIndex(segment)];
    // Drops dead entries so routines that start and end between ticks do not pile up. Not during a
    // tick: erasing would shift the positions that cursor and visitEnd refer to.
    if (state.stale && !state.ticking) {
        Compact(state);
    }
    state.order.push_back(id);
    if (segment != Segment::EndOfFrame) {
        Step(index);
    }
    return CoroutineHandle(id);
}

std::uint32_t RoutineScheduler::AcquireSlot() {
    if (!freeSlots_.empty()) {
        const std::uint32_t index = freeSlots_.back();
        freeSlots_.pop_back();
        return index;
    }
    slots_.emplace_back();
    return static_cast<std::uint32_t>(slots_.size() - 1);
}

void RoutineScheduler::SetClock(Segment segment, double localTime, double deltaTime) {
    SegmentState& state = segments_[SegmentIndex(segment)];
    state.localTime = localTime;
    state.deltaTime = deltaTime;
}

void RoutineScheduler::Tick(Segment segment, double localTime, double deltaTime) {
    SetClock(segment, localTime, deltaTime);
    SegmentState& state = segments_[SegmentIndex(segment)];
    // Ticking a segment from within its own tick updates the clock but visits nothing, as both
    // loops would share one cursor.
    if (state.ticking) {
        return;
    }
    state.ticking = true;
    const int outerTick = std::exchange(tickingSegment_, static_cast<int>(segment));
    // The order may grow (routines started now) and be reordered (waiters released behind the
    // routine being visited); entries are re-read by position each time.
    state.visitEnd = static_cast<std::ptrdiff_t>(state.order.size());
    for (state.cursor = 0; state.cursor < state.visitEnd; ++state.cursor) {
        const std::uint64_t id = state.order[static_cast<std::size_t>(state.cursor)];
        if (!IsLive(id)) {
            continue;
        }
        const auto index = static_cast<std::uint32_t>(id);
        if (!slots_[index].ended && ReadyToStep(index)) {
            Step(index);
        }
    }
    state.ticking = false;
    state.cursor = 0;
    state.visitEnd = 0;
    tickingSegment_ = outerTick;
    if (state.stale) {
        Compact(state);
    }
}

bool RoutineScheduler::ReadyToStep(std::uint32_t index) {
    Slot& slot = slots_[index];
    // An executing routine is not suspended, so it must not be resumed; this comes up when a
    // routine ticks its own segment from its first step.
    if (slot.paused || slot.executing) {
        return false;
    }
    switch (slot.wait) {
        case Wait::Held:
            return false;
        case Wait::Time:
            return Reached(StateOf(index).localTime, slot.resumeAt);
        case Wait::Condition:
            break;
    }
    // The condition is user code living in the routine's frame: mark the slot executing so a kill
    // from inside the condition does not destroy the frame under it.
    const std::uint32_t outer = std::exchange(current_, index);
    slot.executing = true;
    bool satisfied = false;
    std::exception_ptr exception;
    try {
        satisfied = slot.frame.promise().ConditionSatisfied();
    } catch (...) {
        exception = std::current_exception();
    }
    current_ = outer;
    slots_[index].executing = false;
    // The condition killed its own routine: KillSlot released the waiters but left the frame to be
    // destroyed here.
    if (slots_[index].ended) {
        DestroyAndFree(index);
        return false;
    }
    if (exception) {
        LogException(index, exception);
        Finish(index);
        return false;
    }
    return satisfied;
}

// Resumes until the routine asks for a real wait: ApplyRequest gives false for a NaN time or a
// nested routine that has already ended, and the loop then resumes at once. current_ is put back
// at the end, because this step may itself run inside another routine's step.
void RoutineScheduler::Step(std::uint32_t index) {
    const std::uint32_t outer = std::exchange(current_, index);
    for (bool settled = false; !settled;) {
        const Routine::Handle frame = slots_[index].frame;
        slots_[index].executing = true;
        frame.resume();
        slots_[index].executing = false;
        // Checked before the exception and the end: a kill during the run has already released the
        // waiters, so Finish has nothing left to do for it.
        if (slots_[index].ended) {
            DestroyAndFree(index);
            break;
        }
        if (const std::exception_ptr exception = frame.promise().Exception()) {
            LogException(index, exception);
            Finish(index);
            break;
        }
        if (frame.done()) {
            Finish(index);
            break;
        }
        settled = ApplyRequest(index);
    }
    current_ = outer;
}

bool RoutineScheduler::ApplyRequest(std::uint32_t index) {
    Slot& slot = slots_[index];
    const Routine::promise_type& promise = slot.frame.promise();
    switch (promise.PendingRequest()) {
        case Routine::Request::Time: {
            const float resumeAt = promise.ResumeAt();
            if (std::isnan(resumeAt)) {
                return false;
            }
            slot.wait = Wait::Time;
            slot.resumeAt = resumeAt;
            break;
        }
        case Routine::Request::Condition:
            slot.wait = Wait::Condition;
            break;
        case Routine::Request::Done:
            if (!HoldOn(index, promise.Target())) {
                return false;
            }
            break;
    }
    // The routine was paused during its own step. StoreRemaining passed it over then because it
    // was executing, so the time left is taken now that the wait is known.
    if (slots_[index].paused) {
        StoreRemaining(index);
    }
    return true;
}

// Starts from a wait that ends at the next visit, so the early returns leave a usable state. True
// keeps the routine suspended, false lets Step resume it at once. With a target that has ended, a
// nested wait gives false, while a plain one goes on at the next visit.
bool RoutineScheduler::HoldOn(std::uint32_t index, WaitForRoutine wait) {
    Slot& slot = slots_[index];
    slot.wait = Wait::Time;
    slot.resumeAt = kNextVisit;
    if (!wait.target.IsValid()) {
        Log::Warning("WaitUntilDone was given an invalid handle; the routine goes on at the next tick.");
        return true;
    }
    if (wait.target.Id() == IdOf(index, slot.generation)) {
        Log::Warning("A routine cannot wait until it is done itself; it goes on at the next frame.");
        return true;
    }
    const std::uint32_t target = Find(wait.target);
    if (target == kNone) {
        // A nested routine that finished within its first step hands control straight back.
        return !wait.nested;
    }
    slot.wait = Wait::Held;
    slot.target = target;
    slot.ownsTarget = wait.nested;
    slot.nextWaiter = slots_[target].firstWaiter;
    slots_[target].firstWaiter = index;
    return true;
}

// Marked ended first, so Find refuses it to code run from here on. Waiters are released before the
// slot is freed, since DestroyAndFree resets the slot and with it the list head.
void RoutineScheduler::Finish(std::uint32_t index) {
    slots_[index].ended = true;
    ReleaseWaiters(index);
    DestroyAndFree(index);
}

// Also takes down the nested routine this one is held on, and so on down the chain. Target and
// ownership are copied before Unhold clears them, and Unhold comes before the nested kill so the
// target's ReleaseWaiters no longer finds this slot. Routines waiting on a killed one are released
// as after a normal end.
void RoutineScheduler::KillSlot(std::uint32_t index) {
    slots_[index].ended = true;
    if (slots_[index].wait == Wait::Held) {
        const std::uint32_t target = slots_[index].target;
        const bool owned = slots_[index].ownsTarget;
        Unhold(index);
        if (owned && !slots_[target].ended) {
            KillSlot(target);
        }
    }
    ReleaseWaiters(index);
    if (!slots_[index].executing) {
        DestroyAndFree(index);
    }
}

void RoutineScheduler::DestroyAndFree(std::uint32_t index) {
    // Unlinked before destruction: the locals' destructors may call back into the scheduler.
    const Routine::Handle frame = std::exchange(slots_[index].frame, {});
    frame.destroy();
    Slot& slot = slots_[index];
    ReleaseTag(slot.tag);
    StateOf(index).stale = true;
    // Carried over the reset below, so handles to the old routine stop matching. The wrap goes to
    // 1, which keeps generation 0 out of use.
    const std::uint32_t generation = slot.generation == 0xffffffffu ? 1 : slot.generation + 1;
    slot = Slot{};
    slot.generation = generation;
    // Joins the free list last, so a routine started by one of the destructors above cannot land
    // in a slot still being torn down.
    freeSlots_.push_back(index);
}

// Walks the target's list by the address of each link, so the first waiter and a later one are
// removed the same way.
void RoutineScheduler::Unhold(std::uint32_t index) {
    Slot& slot = slots_[index];
    std::uint32_t* link = &slots_[slot.target].firstWaiter;
    while (*link != kNone && *link != index) {
        link = &slots_[*link].nextWaiter;
    }
    if (*link == index) {
        *link = slot.nextWaiter;
    }
    slot.target = kNone;
    slot.nextWaiter = kNone;
    slot.ownsTarget = false;
    slot.wait = Wait::Time;
    slot.resumeAt = kNextVisit;
}

// HoldOn pushes at the head, so the list runs from newest to oldest. Each waiter moved goes
// directly behind the cursor, so the last one moved, the oldest, is visited first. A paused waiter
// is released too but stays paused.
void RoutineScheduler::ReleaseWaiters(std::uint32_t index) {
    std::uint32_t waiter = std::exchange(slots_[index].firstWaiter, kNone);
    while (waiter != kNone) {
        Slot& slot = slots_[waiter];
        const std::uint32_t next = slot.nextWaiter;
        slot.nextWaiter = kNone;
        slot.target = kNone;
        slot.ownsTarget = false;
        slot.wait = Wait::Time;
        slot.resumeAt = kNextVisit;
        MoveBehindCursor(waiter);
        waiter = next;
    }
}

void RoutineScheduler::MoveBehindCursor(std::uint32_t index) {
    // A waiter already visited in this tick goes right behind the routine being visited, so it
    // can still go on in the tick its target ended in.
    SegmentState& state = StateOf(index);
    if (!state.ticking) {
        return;
    }
    const std::uint64_t id = IdOf(index, slots_[index].generation);
    const auto visiting = state.order.begin() + state.cursor;
    // With order [W, T] and the cursor at 1 on T, W is found at 0; the rotation gives [T, W] and
    // the cursor drops to 0, still on T, so the loop's increment reaches W next. A waiter at or
    // past the cursor is outside the searched range and stays put.
    const auto found = std::find(state.order.begin(), visiting, id);
    if (found == visiting) {
        return;
    }
    std::rotate(found, found + 1, visiting + 1);
    --state.cursor;
}

void RoutineScheduler::Compact(SegmentState& state) {
    std::erase_if(state.order, [this](std::uint64_t id) { return !IsLive(id); });
    state.stale = false;
}

void RoutineScheduler::LogException(std::uint32_t index, const std::exception_ptr& exception) const {
    std::string what;
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unknown exception";
    }
    const std::uint32_t tag = slots_[index].tag;
    if (tag == kNone) {
        Log::Error(fmt::format("Routine ended by an exception: {}", what));
    } else {
        Log::Error(fmt::format("Routine '{}' ended by an exception: {}", tags_[tag].name, what));
    }
}

// With A held on nested B under one tag the count is 2: killing A destroys B too, the loop passes
// B's empty slot, and 2 is still returned. Nested routines that do not match are not counted.
template <class Match>
int RoutineScheduler::KillMatching(Match match) {
    // Counted first: a kill may take a nested routine along before the loop reaches it.
    int count = 0;
    for (const Slot& slot : slots_) {
        count += slot.frame && !slot.ended && match(slot) ? 1 : 0;
    }
    // Destructors run by a kill may start routines, even in a slot the loop has yet to reach;
    // their serials are higher, so they are passed over.
    const std::uint64_t lastStarted = startSerial_;
    for (std::size_t index = 0; index < slots_.size(); ++index) {
        const Slot& slot = slots_[index];
        if (slot.frame && !slot.ended && slot.started <= lastStarted && match(slot)) {
            KillSlot(static_cast<std::uint32_t>(index));
        }
    }
    return count;
}

template <class Match, class Change>
int RoutineScheduler::ChangeMatching(Match match, Change change) {
    int count = 0;
    for (std::size_t index = 0; index < slots_.size(); ++index) {
        const Slot& slot = slots_[index];
        if (slot.frame && !slot.ended && match(slot)) {
            count += change(static_cast<std::uint32_t>(index));
        }
    }
    return count;
}

int RoutineScheduler::Kill(CoroutineHandle handle) {
    const std::uint32_t index = Find(handle);
    if (index == kNone) {
        return 0;
    }
    KillSlot(index);
    return 1;
}

int RoutineScheduler::Kill(std::string_view tag) {
    const std::uint32_t id = FindTag(tag);
    if (id == kNone) {
        return 0;
    }
    return KillMatching([id](const Slot& slot) { return slot.tag == id; });
}

int RoutineScheduler::KillAll() {
    return KillMatching([](const Slot&) { return true; });
}

// The result speaks for the named routine alone: nested ones down the chain are paused but not
// counted, even when the named one was paused already.
int RoutineScheduler::Pause(CoroutineHandle handle) {
    const std::uint32_t index = Find(handle);
    if (index == kNone) {
        return 0;
    }
    const int changed = PauseSlot(index);
    // A nested routine is part of its caller's step: it pauses with it.
    for (std::uint32_t at = index; slots_[at].wait == Wait::Held && slots_[at].ownsTarget;) {
        at = slots_[at].target;
        PauseSlot(at);
    }
    return changed;
}

int RoutineScheduler::Pause(std::string_view tag) {
    const std::uint32_t id = FindTag(tag);
    if (id == kNone) {
        return 0;
    }
    return ChangeMatching([id](const Slot& slot) { return slot.tag == id; },
                          [this](std::uint32_t index) { return PauseSlot(index); });
}

int RoutineScheduler::PauseAll() {
    return ChangeMatching([](const Slot&) { return true; },
                          [this](std::uint32_t index) { return PauseSlot(index); });
}

// Follows the same chain as Pause, so a nested routine paused through its own handle is resumed
// here too.
int RoutineScheduler::Resume(CoroutineHandle handle) {
    const std::uint32_t index = Find(handle);
    if (index == kNone) {
        return 0;
    }
    const int changed = ResumeSlot(index);
    for (std::uint32_t at = index; slots_[at].wait == Wait::Held && slots_[at].ownsTarget;) {
        at = slots_[at].target;
        ResumeSlot(at);
    }
    return changed;
}

int RoutineScheduler::Resume(std::string_view tag) {
    const std::uint32_t id = FindTag(tag);
    if (id == kNone) {
        return 0;
    }
    return ChangeMatching([id](const Slot& slot) { return slot.tag == id; },
                          [this](std::uint32_t index) { return ResumeSlot(index); });
}

int RoutineScheduler::ResumeAll() {
    return ChangeMatching([](const Slot&) { return true; },
                          [this](std::uint32_t index) { return ResumeSlot(index); });
}

int RoutineScheduler::PauseSlot(std::uint32_t index) {
    if (slots_[index].paused) {
        return 0;
    }
    slots_[index].paused = true;
    StoreRemaining(index);
    return 1;
}

int RoutineScheduler::ResumeSlot(std::uint32_t index) {
    Slot& slot = slots_[index];
    if (!slot.paused) {
        return 0;
    }
    slot.paused = false;
    if (slot.hasRemaining) {
        // Shifts the wait by the length of the pause: due at 12 and paused at 10 leaves 2, so
        // resuming at 30 makes it due at 32.
        slot.resumeAt = StateOf(index).localTime + slot.remaining;
        slot.hasRemaining = false;
    }
    return 1;
}

void RoutineScheduler::StoreRemaining(std::uint32_t index) {
    // While the routine executes its next wait is not known yet; ApplyRequest comes back here.
    Slot& slot = slots_[index];
    if (slot.executing || slot.wait != Wait::Time || slot.hasRemaining) {
        return;
    }
    const double now = StateOf(index).localTime;
    // A wait already due keeps its time and is still due after Resume. The infinite times are kept
    // as they are too, since they do not depend on the clock.
    if (std::isfinite(slot.resumeAt) && slot.resumeAt > now) {
        slot.remaining = slot.resumeAt - now;
        slot.hasRemaining = true;
    }
}

bool RoutineScheduler::IsRunning(CoroutineHandle handle) const {
    return Find(handle) != kNone;
}

bool RoutineScheduler::IsAliveAndPaused(CoroutineHandle handle) const {
    const std::uint32_t index = Find(handle);
    return index != kNone && slots_[index].paused;
}

// Walks all slots, so the cost follows the peak number of routines: slots_ does not shrink.
std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(
        slots_.begin(), slots_.end(), [](const Slot& slot) { return slot.frame && !slot.ended; }));
}

Segment RoutineScheduler::CurrentSegment() const {
    if (current_ != kNone) {
        return slots_[current_].segment;
    }
    return tickingSegment_ >= 0 ? static_cast<Segment>(tickingSegment_) : Segment::Update;
}

double RoutineScheduler::LocalTime(Segment segment) const {
    return segments_[SegmentIndex(segment)].localTime;
}

double RoutineScheduler::DeltaTime(Segment segment) const {
    return segments_[SegmentIndex(segment)].deltaTime;
}

// Adds one user, which DestroyAndFree gives back. The search goes on past the first free entry,
// because the tag may be in use further along and a second entry would split its routines between
// two ids.
std::uint32_t RoutineScheduler::InternTag(std::string_view tag) {
    if (tag.empty()) {
        return kNone;
    }
    std::uint32_t spare = kNone;
    for (std::uint32_t id = 0; id < tags_.size(); ++id) {
        if (tags_[id].users == 0) {
            spare = spare == kNone ? id : spare;
        } else if (tags_[id].name == tag) {
            ++tags_[id].users;
            return id;
        }
    }
    if (spare == kNone) {
        tags_.emplace_back();
        spare = static_cast<std::uint32_t>(tags_.size() - 1);
    }
    // A recycled entry keeps its string's capacity, so a recurring tag does not allocate again.
    tags_[spare].name.assign(tag);
    tags_[spare].users = 1;
    return spare;
}

// Entries without users keep their old name, so the count is checked first; otherwise a stale
// entry could be found ahead of the one in use.
std::uint32_t RoutineScheduler::FindTag(std::string_view tag) const {
    for (std::uint32_t id = 0; id < tags_.size(); ++id) {
        if (tags_[id].users > 0 && tags_[id].name == tag) {
            return id;
        }
    }
    return kNone;
}

// The name stays in place; at zero users the entry is free for InternTag to reuse.
void RoutineScheduler::ReleaseTag(std::uint32_t tag) {
    if (tag != kNone) {
        --tags_[tag].users;
    }
}

}  // namespace Engine
