#include "game/tools/JumpPlanner.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Tap windows, in frames: the first tap of a bird in the air, the wait of a bird standing while
// a pillar moves (longer than any course motion's period), and each following tap after the one
// before it.
constexpr int airborneFirstTap = 75;
constexpr int standingWait = 240;
constexpr int followingTap = 80;
// Grid steps of the search, in frames, for two-tap and (coarser) three-tap plans.
constexpr int firstStride = 2;
constexpr int waitStride = 3;
constexpr int secondStride = 3;
constexpr int threeTapFirstStride = 3;
constexpr int threeTapWaitStride = 6;
constexpr int threeTapStride = 4;
// A landing this good is not worth another tap.
constexpr float excellent = 1.9f;
// Below both pillars' tops by this much, the bird is lost.
constexpr float fallDepth = 6.0f;
constexpr float farMiss = 20.0f;
// A standing bird that rolls this far past its pillar's edge (a share of its radius) falls.
constexpr float rollOffOverhang = 0.25f;
// How far the real landing place may stray from the model's: a little at once, more the longer
// the bird flies without a tap to correct it (units, units per second).
constexpr float strayAtOnce = 0.15f;
constexpr float strayPerSecond = 0.9f;
// Kept clear of a pillar's edge beyond that.
constexpr float edgeRoom = 0.15f;
// Room kept from an obstacle followed frame by frame, for each second ahead the bird passes it,
// and at most.
constexpr float obstacleStrayPerSecond = 0.3f;
constexpr float obstacleStrayMost = 0.8f;
// What a frame of standing before a jump takes from its landing's worth.
constexpr float waitingCost = 0.0002f;

constexpr float missedScore = -1.0f;
constexpr float rimScore = -0.6f;
constexpr float sideHitScore = -1.5f;
constexpr float obstacleScore = -3.0f;

float DistanceToSegment(Engine::Vector3 point, Engine::Vector3 from, Engine::Vector3 to) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = dx * dx + dy * dy;
    float share = 0.0f;
    if (length > 0.0f) {
        share = std::clamp(((point.x - from.x) * dx + (point.y - from.y) * dy) / length, 0.0f, 1.0f);
    }
    const float x = point.x - (from.x + share * dx);
    const float y = point.y - (from.y + share * dy);
    return std::sqrt(x * x + y * y);
}

// A jump is worth less for each frame the bird stood before it: of two jumps that end alike,
// the sooner is taken, so a bird does not put off its hop for a landing a hair better (nor,
// when it must jump, a miss it cannot help).
float Worth(const JumpPlanner::Outcome& outcome) {
    return outcome.score - waitingCost * static_cast<float>(outcome.takeOffFrame);
}

bool Better(const JumpPlanner::Outcome& a, const JumpPlanner::Outcome& b) {
    return Worth(a) > Worth(b) + 1e-4f;
}

}  // namespace

struct JumpPlanner::Flight {
    Engine::Vector3 position;
    Engine::Vector3 velocity;
    // From the top centre of the bird's own pillar, while it stands there, and how fast it
    // rolls along the top (the soft body does not keep still).
    Engine::Vector3 offset;
    float roll = 0.0f;
    // The velocity it had when the plan began.
    Engine::Vector3 startVelocity;
    float below = 0.0f;
    float ahead = 0.0f;
    FlightModel::Shape shape = FlightModel::Shape::Round;
    bool supported = false;
    bool pending = false;
    // The frame of the last tap that reached the body: no correction after it.
    int lastControl = 0;
    // The frame it left its pillar on a tap.
    int takeOff = 0;
    bool over = false;
    // Where it first came down through the target's top height, beside the pillar.
    bool crossed = false;
    float crossingOffset = 0.0f;
    int frame = 0;
    Outcome outcome;
};

JumpPlanner::JumpPlanner(const FlightModel& model, const CourseForecast& course, float stayScore)
    : model_(model), course_(course), stayScore_(stayScore) {}

bool JumpPlanner::Ordered(const Start& start, const Plan& plan) {
    for (int i = 0; i < plan.count; ++i) {
        const int tap = plan.taps[static_cast<std::size_t>(i)];
        const int earliest =
            i == 0 ? start.earliestTap : plan.taps[static_cast<std::size_t>(i - 1)] + tapSpacing;
        if (tap < earliest || tap >= CourseForecast::horizon) {
            return false;
        }
    }
    return true;
}

bool JumpPlanner::Safe(const Outcome& outcome) {
    return outcome.result == Result::Landed && outcome.score >= 1.0f;
}

JumpPlanner::Flight JumpPlanner::Launch(const Start& start) const {
    Flight flight;
    flight.position = start.position;
    flight.velocity = start.velocity;
    flight.supported = start.supported;
    flight.pending = start.tapPending;
    flight.startVelocity = start.velocity;
    flight.below = start.below;
    flight.ahead = start.ahead;
    flight.shape = start.shape;
    const CourseForecast::Pillar& own = course_.current(0);
    flight.offset = {start.position.x - own.centreX, start.position.y - own.top, 0.0f};
    if (start.supported) {
        flight.roll = start.velocity.x - (course_.current(1).centreX - own.centreX) / course_.frameTime();
    }
    return flight;
}

void JumpPlanner::End(Flight& flight, Result result, float score) const {
    flight.over = true;
    flight.outcome.result = result;
    flight.outcome.score = score;
    flight.outcome.landingFrame = flight.frame;
    flight.outcome.takeOffFrame = flight.takeOff;
}

float JumpPlanner::Stray(int frame, int lastControl) const {
    return strayAtOnce + strayPerSecond * static_cast<float>(frame - lastControl) * course_.frameTime();
}

JumpPlanner::Outcome JumpPlanner::Landing(float x, const CourseForecast::Pillar& pillar, int frame,
                                          int lastControl) const {
    const float offset = std::fabs(x + model_.landingBias() - pillar.centreX);
    const float stray = Stray(frame, lastControl);
    // As the game judges a landing, 1 at the middle and 0 at the edge, for a landing as far off
    // as it may stray.
    const float centred = std::max(0.0f, 1.0f - (offset + 0.5f * stray) / pillar.halfWidth);
    Outcome outcome;
    outcome.result = Result::Landed;
    // Near an edge it may roll off, and the next jump starts badly: worth less than any landing
    // with room, more than standing still.
    outcome.score = offset + stray <= pillar.halfWidth - edgeRoom ? 1.0f + centred : 0.2f + 0.5f * centred;
    outcome.landingX = x;
    outcome.landingFrame = frame;
    return outcome;
}

void JumpPlanner::Judge(Flight& flight, Engine::Vector3 previous) const {
    const float radius = model_.radius();
    const float bottom = flight.position.y - flight.below;
    const float previousBottom = previous.y - flight.below;
    const bool falling = flight.velocity.y < 0.0f;

    // The target as it stands at the end of this frame. The bird, taken as an ellipse of its
    // reach, first touches it on the top (a landing), on the rim with its centre beyond the
    // edge (it rolls off) or on the side.
    const CourseForecast::Pillar& target = course_.target(flight.frame + 1);
    const CourseForecast::Pillar& targetBefore = course_.target(flight.frame);
    const float bias = model_.landingBias();
    const float x = flight.position.x + bias;
    const float y = flight.position.y;
    const float nearestX =
        std::clamp(x, target.centreX - target.halfWidth, target.centreX + target.halfWidth);
    const float across = (x - nearestX) / flight.ahead;
    const float up = (y - std::min(y, target.top)) / flight.below;
    // Its lowest point over the top's height, after and before this step.
    const float above = bottom - target.top;
    const float wasAbove = previousBottom - targetBefore.top;
    const bool cameDown = falling && wasAbove >= 0.0f && above <= 0.0f;
    // Where it came down through that height (a step may carry it through the whole touch).
    const float share = cameDown && wasAbove > above ? wasAbove / (wasAbove - above) : 1.0f;
    const float downX = previous.x + (flight.position.x - previous.x) * share;
    if (across * across + up * up <= 1.0f) {
        const float landingX = cameDown ? downX : flight.position.x;
        if ((cameDown || y >= target.top) &&
            std::fabs(landingX + bias - target.centreX) <= target.halfWidth) {
            flight.outcome = Landing(landingX, target, flight.frame, flight.lastControl);
            flight.outcome.takeOffFrame = flight.takeOff;
            flight.over = true;
        } else {
            End(flight, Result::Missed, cameDown || y >= target.top ? rimScore : sideHitScore);
        }
        return;
    }
    if (cameDown && !flight.crossed) {
        flight.crossed = true;
        flight.crossingOffset = downX + bias - target.centreX;
    }
    // A moving obstacle is timed by eye: the further ahead the moment, the more room is kept.
    const float timing = std::min(
        obstacleStrayMost, obstacleStrayPerSecond * static_cast<float>(flight.frame) * course_.frameTime());
    const std::vector<CourseForecast::Obstacle>& obstacles = course_.obstacles();
    for (std::size_t i = 0; i < obstacles.size(); ++i) {
        const CourseForecast::Obstacle& obstacle = obstacles[i];
        const bool hit =
            obstacle.foreseen
                ? DistanceToSegment(flight.position, course_.obstacleAt(i, flight.frame),
                                    course_.obstacleAt(i, flight.frame + 1)) <
                      obstacle.radius + radius + timing
                : DistanceToSegment(flight.position, obstacle.from, obstacle.to) < obstacle.radius + radius;
        if (hit) {
            End(flight, Result::Missed, obstacleScore);
            return;
        }
    }
    const CourseForecast::Pillar& own = course_.current(flight.frame + 1);
    const CourseForecast::Pillar& ownBefore = course_.current(flight.frame);
    if (falling && previousBottom >= ownBefore.top && bottom <= own.top &&
        std::fabs(flight.position.x - own.centreX) <= own.halfWidth + 0.5f * radius) {
        End(flight, Result::Stayed, stayScore_);
        return;
    }
    if (flight.position.y < std::min(target.top, own.top) - fallDepth) {
        const float miss = flight.crossed ? flight.crossingOffset : x - target.centreX;
        End(flight, Result::Missed, missedScore - 0.05f * std::min(std::fabs(miss), farMiss));
    }
}

Engine::Vector3 JumpPlanner::PillarVelocity(const Flight& flight) const {
    const CourseForecast::Pillar& now = course_.current(flight.frame);
    const CourseForecast::Pillar& next = course_.current(flight.frame + 1);
    return {(next.centreX - now.centreX) / course_.frameTime() + flight.roll,
            (next.top - now.top) / course_.frameTime(), 0.0f};
}

void JumpPlanner::StepPhysics(Flight& flight) const {
    if (flight.pending) {
        if (flight.supported) {
            // Lifted off its pillar: now with the motion it has, later with the pillar's and its roll.
            const CourseForecast::Pillar& now = course_.current(flight.frame);
            flight.position = {now.centreX + flight.offset.x, now.top + flight.offset.y, 0.0f};
            flight.velocity = flight.frame == 0 ? flight.startVelocity : PillarVelocity(flight);
            flight.supported = false;
            flight.takeOff = flight.frame;
        }
        flight.velocity = model_.AfterTap(flight.shape, flight.velocity);
        flight.pending = false;
        flight.lastControl = flight.frame;
    }
    if (flight.supported) {
        return;
    }
    const Engine::Vector3 previous = flight.position;
    flight.velocity = model_.AfterStep(flight.velocity, course_.stepTime());
    flight.position += flight.velocity * course_.stepTime();
    Judge(flight, previous);
}

void JumpPlanner::StepFrame(Flight& flight, bool tap) const {
    if (flight.over) {
        return;
    }
    // A tap is taken after the frame's physics and reaches the body in the next step.
    for (int step = 0; step < course_.steps(flight.frame) && !flight.over; ++step) {
        StepPhysics(flight);
    }
    if (flight.over) {
        return;
    }
    if (flight.supported) {
        const CourseForecast::Pillar& own = course_.current(flight.frame + 1);
        flight.offset.x += flight.roll * course_.frameTime();
        flight.position = {own.centreX + flight.offset.x, own.top + flight.offset.y, 0.0f};
        if (std::fabs(flight.offset.x) > own.halfWidth + rollOffOverhang * model_.radius()) {
            // Rolled off the edge.
            flight.velocity = PillarVelocity(flight);
            flight.supported = false;
        }
    } else {
        flight.velocity = model_.Limited(flight.shape, flight.velocity);
    }
    flight.pending = flight.pending || tap;
    ++flight.frame;
    if (flight.frame >= CourseForecast::horizon) {
        End(flight, flight.supported ? Result::Stayed : Result::Missed,
            flight.supported ? stayScore_ : missedScore);
    }
}

void JumpPlanner::Finish(Flight& flight) const {
    while (!flight.over) {
        StepFrame(flight, false);
    }
}

JumpPlanner::Plan JumpPlanner::Evaluate(const Start& start, Plan plan) const {
    Flight flight = Launch(start);
    int next = 0;
    while (!flight.over) {
        while (next < plan.count && plan.taps[static_cast<std::size_t>(next)] < flight.frame) {
            ++next;
        }
        const bool tap = next < plan.count && plan.taps[static_cast<std::size_t>(next)] == flight.frame;
        StepFrame(flight, tap);
    }
    plan.outcome = flight.outcome;
    return plan;
}

void JumpPlanner::Explore(const Flight& from, int depth, int earliest, int latest, int stride, Plan& draft,
                          Plan& best) const {
    // The flight without this tap is carried along, so each branch flies only from its tap on.
    Flight running = from;
    for (int frame = earliest; frame <= latest && frame < CourseForecast::horizon; frame += stride) {
        while (running.frame < frame && !running.over) {
            StepFrame(running, false);
        }
        if (running.over) {
            return;
        }
        Flight tapped = running;
        StepFrame(tapped, true);
        draft.taps[static_cast<std::size_t>(draft.count++)] = frame;
        // Three-tap plans are searched on a coarser grid from their second tap on.
        const int nestedStride = depth > 2 || draft.count > 1 ? threeTapStride : secondStride;
        Flight landed = tapped;
        Finish(landed);
        if (Better(landed.outcome, best.outcome)) {
            best = draft;
            best.outcome = landed.outcome;
        }
        if (depth > 1 && landed.outcome.score < excellent) {
            Explore(tapped, depth - 1, frame + tapSpacing, frame + followingTap, nestedStride, draft, best);
        }
        --draft.count;
    }
}

JumpPlanner::Plan JumpPlanner::Search(const Start& start) const {
    const Flight root = Launch(start);
    Plan best = Evaluate(start, Plan{});
    Plan draft;
    const bool wait = start.supported && course_.worthWaiting();
    const int latest = start.supported ? (wait ? standingWait : 0) : airborneFirstTap;
    const int earliest = start.earliestTap;
    Explore(root, 2, earliest, earliest + latest, wait ? waitStride : firstStride, draft, best);
    if (!Safe(best.outcome)) {
        // Long gaps and climbs: a third tap, on a coarser grid.
        Explore(root, 3, earliest, earliest + latest, wait ? threeTapWaitStride : threeTapFirstStride, draft,
                best);
    }
    return Refine(start, best);
}

JumpPlanner::Plan JumpPlanner::Refine(const Start& start, Plan plan) const {
    plan = Evaluate(start, plan);
    constexpr int rounds = 4;
    for (int round = 0; round < rounds; ++round) {
        bool improved = false;
        for (int i = 0; i < plan.count; ++i) {
            for (const int shift : {-2, -1, 1, 2}) {
                // Standing by a still course the search does not wait (a standing bird's hop is
                // the same whenever it comes), and neither does the refining.
                if (i == 0 && shift > 0 && start.supported && !course_.worthWaiting()) {
                    continue;
                }
                Plan moved = plan;
                moved.taps[static_cast<std::size_t>(i)] += shift;
                if (!Ordered(start, moved)) {
                    continue;
                }
                moved = Evaluate(start, moved);
                if (Better(moved.outcome, plan.outcome)) {
                    plan = moved;
                    improved = true;
                }
            }
        }
        // The last taps first: of two taps in quick succession the later one sets the arc, and
        // dropping the earlier would put off the jump for nothing.
        for (int i = plan.count - 1; i >= 0; --i) {
            Plan fewer = plan;
            std::copy(fewer.taps.begin() + i + 1, fewer.taps.end(), fewer.taps.begin() + i);
            --fewer.count;
            if (!Ordered(start, fewer)) {
                continue;
            }
            fewer = Evaluate(start, fewer);
            // As good with a tap less: a tap that changes nothing (one the bird would take
            // only when it has landed) is left out.
            if (!Better(plan.outcome, fewer.outcome)) {
                plan = fewer;
                improved = true;
            }
        }
        if (!improved) {
            break;
        }
    }
    return plan;
}
