#pragma once

namespace Engine {

// Where in the frame a routine is resumed, each with its own clock:
//   Update     — before component updates; local time is the sum of scaled frame deltas.
//   SlowUpdate — after the tweens, at most once a frame and only when its interval has passed in
//                real time; local time is real time, delta time is real time since its last tick.
//   EndOfFrame — after rendering; local time is the sum of scaled frame deltas. A routine started
//                here takes its first step at the next end of frame, not inside RunCoroutine.
enum class Segment { Update, SlowUpdate, EndOfFrame };

}  // namespace Engine
