#pragma once

#include <vector>

#include "engine/core/Vector3.hpp"

// What a player learns by watching one course object: where it has been, frame by frame, and
// whether its motion repeats. Course objects move on looping tweens, so once a whole period has
// been seen, the place an object will have some frames on is the place it had that many frames,
// less whole periods, ago; nothing about the tween itself is read.
class MotionTrack {
public:
    enum class Motion {
        // Too few frames seen to say.
        Unseen,
        // Has not moved over the last frames.
        Still,
        // Repeats after period() frames.
        Periodic,
        // Moves, and no repeat has been seen (yet).
        Unknown,
    };

    // Frames kept: enough for the longest course motion and the window that confirms it.
    static constexpr int capacity = 600;
    // Frames compared to accept a period, and the shortest period looked for.
    static constexpr int window = 45;
    static constexpr int shortestPeriod = 12;
    // Places closer than this count as the same.
    static constexpr float tolerance = 0.03f;

    MotionTrack();

    // Once a frame, with where the object is now.
    void Observe(Engine::Vector3 position);
    void Reset();

    Motion motion() const { return motion_; }
    int period() const { return period_; }
    int framesSeen() const { return count_; }
    Engine::Vector3 latest() const { return Back(0); }
    // Its mean motion per frame over the last frames (fewer when fewer were seen).
    Engine::Vector3 RecentMotion(int frames) const;
    // Where the object will be that many frames on (0: now): a periodic motion is followed, any
    // other stays where it was last seen.
    Engine::Vector3 Predict(int frames) const;
    // Corners of the box around every place it was seen in.
    Engine::Vector3 lowest() const { return lowest_; }
    Engine::Vector3 highest() const { return highest_; }

private:
    Engine::Vector3 Back(int framesAgo) const;
    bool StillFor(int frames) const;
    bool RepeatsAfter(int period) const;
    void Classify();

    std::vector<Engine::Vector3> history_;
    int newest_ = -1;
    int count_ = 0;
    Motion motion_ = Motion::Unseen;
    int period_ = 0;
    Engine::Vector3 lowest_;
    Engine::Vector3 highest_;
};
