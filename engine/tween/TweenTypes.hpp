#pragma once

namespace Engine {

// How a tween runs its loops after the first.
enum class LoopType {
    Restart,      // each loop jumps back to the start value
    Yoyo,         // odd loops retrace the eased curve backwards
    Incremental,  // each loop starts where the previous one ended
};

// How a rotation tween turns from its start to its end angles.
enum class RotateMode {
    Fast,           // per axis, the short way round (never more than 180 degrees)
    FastBeyond360,  // end minus start as given, so 0 -> 720 is two turns
    WorldAxisAdd,   // end is an offset applied about the fixed axes
    LocalAxisAdd,   // end is an offset applied about the rotated axes
};

// Characters a text tween shows in place of the letters not yet written.
enum class ScrambleMode { None, All, Uppercase, Lowercase, Numerals, Custom };

// Which tick advances a tween: the frame's tween phase or the physics fixed step.
enum class UpdateType { Normal, Fixed };

// The single component a vector tween writes (the others keep the target's current values).
enum class AxisConstraint { None, X, Y, Z };

}  // namespace Engine
