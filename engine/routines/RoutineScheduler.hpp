#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routines/CoroutineHandle.hpp"
#include "engine/routines/Routine.hpp"
#include "engine/routines/Segment.hpp"

namespace Engine {

// The routine slots and the three segments' run orders behind Timing. Clock values come in
// through Tick, so the scheduler itself reads no engine state.
//
// Storage: slots live in one vector and are recycled through a free list; each segment keeps
// the ids of its routines in start order. Nothing is allocated while ticking, and starting a
// routine in steady state reuses a slot, an order entry and (through RoutineFramePool) a frame.
//
// Killing destroys the routine's frame at once, so the destructors of its locals run (RAII
// cleanup happens; there is no "abandoned" state). A routine killed while it is executing — it
// killed itself, or something it called did — runs on to its next suspension and is destroyed
// there.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step now, except in EndOfFrame (first step at that segment's next tick).
    // An empty routine gives the invalid handle.
    CoroutineHandle Run(Routine routine, Segment segment, std::string_view tag);
    // Runs a routine in the segment and under the tag of the routine executing now (Update and
    // no tag outside any routine).
    CoroutineHandle RunNested(Routine routine);

    // Sets the segment's clock, then visits each of its routines once, in start order.
    // Routines started during the tick take their next step in a later tick.
    void Tick(Segment segment, double localTime, double deltaTime);
    void SetClock(Segment segment, double localTime, double deltaTime);

    // Counts are of routines whose state the call changed.
    int Kill(CoroutineHandle handle);
    int Kill(std::string_view tag);
    int KillAll();
    int Pause(CoroutineHandle handle);
    int Pause(std::string_view tag);
    int PauseAll();
    int Resume(CoroutineHandle handle);
    int Resume(std::string_view tag);
    int ResumeAll();

    bool IsRunning(CoroutineHandle handle) const;
    bool IsAliveAndPaused(CoroutineHandle handle) const;
    std::size_t RunningCount() const;

    // The segment of the routine executing now, else of the tick in progress, else Update.
    Segment CurrentSegment() const;
    double LocalTime(Segment segment) const;
    double DeltaTime(Segment segment) const;

private:
    static constexpr std::uint32_t kNone = 0xffffffffu;

    enum class Wait : std::uint8_t { Time, Held, Condition };

    struct Slot {
        Routine::Handle frame;
        std::uint32_t generation = 1;
        Segment segment = Segment::Update;
        Wait wait = Wait::Time;
        bool paused = false;
        bool hasRemaining = false;
        // Resumed or polled right now; a kill then leaves the frame for Step to destroy.
        bool executing = false;
        // Killed or finished: no longer running, whatever is left of it is being torn down.
        bool ended = false;
        bool ownsTarget = false;
        std::uint32_t tag = kNone;
        // Start serial: a kill by tag or of all spares routines started while it tears others down.
        std::uint64_t started = 0;
        double resumeAt = 0.0;
        // Time left of a timed wait while paused.
        double remaining = 0.0;
        // The routine this one is held on, and the intrusive list of the routines held on this one.
        std::uint32_t target = kNone;
        std::uint32_t firstWaiter = kNone;
        std::uint32_t nextWaiter = kNone;
    };

    struct SegmentState {
        std::vector<std::uint64_t> order;
        double localTime = 0.0;
        double deltaTime = 0.0;
        bool ticking = false;
        // Order holds ids of freed slots.
        bool stale = false;
        // Position being visited and end of the positions this tick visits.
        std::ptrdiff_t cursor = 0;
        std::ptrdiff_t visitEnd = 0;
    };

    struct Tag {
        std::string name;
        std::uint32_t users = 0;
    };

    static std::uint64_t IdOf(std::uint32_t index, std::uint32_t generation);
    // Index of the running (not ended) routine the handle names, or kNone.
    std::uint32_t Find(CoroutineHandle handle) const;
    bool IsLive(std::uint64_t id) const;
    SegmentState& StateOf(std::uint32_t index) {
        return segments_[static_cast<std::size_t>(slots_[index].segment)];
    }

    CoroutineHandle Start(Routine::Handle frame, Segment segment, std::uint32_t tag);
    std::uint32_t AcquireSlot();
    void Step(std::uint32_t index);
    // Reads what the routine yielded; false when it asked to step again at once.
    bool ApplyRequest(std::uint32_t index);
    bool HoldOn(std::uint32_t index, WaitForRoutine wait);
    bool ReadyToStep(std::uint32_t index);
    void Finish(std::uint32_t index);
    void KillSlot(std::uint32_t index);
    void DestroyAndFree(std::uint32_t index);
    void Unhold(std::uint32_t index);
    void ReleaseWaiters(std::uint32_t index);
    void MoveBehindCursor(std::uint32_t index);
    void Compact(SegmentState& state);
    void LogException(std::uint32_t index, const std::exception_ptr& exception) const;

    int PauseSlot(std::uint32_t index);
    int ResumeSlot(std::uint32_t index);
    void StoreRemaining(std::uint32_t index);
    template <class Match>
    int KillMatching(Match match);
    template <class Match, class Change>
    int ChangeMatching(Match match, Change change);

    std::uint32_t InternTag(std::string_view tag);
    std::uint32_t FindTag(std::string_view tag) const;
    void ReleaseTag(std::uint32_t tag);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::array<SegmentState, 3> segments_;
    std::vector<Tag> tags_;
    std::uint32_t current_ = kNone;
    int tickingSegment_ = -1;
    std::uint64_t startSerial_ = 0;
    bool closing_ = false;
};

}  // namespace Engine
