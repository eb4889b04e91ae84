#pragma once

#include <array>

#include "engine/core/Vector3.hpp"
#include "game/tools/CourseForecast.hpp"
#include "game/tools/FlightModel.hpp"

// Weighs jumps for the bot. A plan is up to three taps at chosen frames from now; it is flown
// through the forecast course with the flight model and judged by where the bird comes down:
// best near the middle of the next pillar, worse back on its own pillar, worst anywhere else.
class JumpPlanner {
public:
    static constexpr int maxTaps = 3;
    // Frames at least between two taps of a plan.
    static constexpr int tapSpacing = 2;

    struct Start {
        // The bird's centre and mean velocity.
        Engine::Vector3 position;
        Engine::Vector3 velocity;
        // Standing on its pillar: it moves with the pillar until a tap lifts it.
        bool supported = false;
        // A tap the game has taken that has not yet reached the body.
        bool tapPending = false;
        // How far the bird reaches below its centre and ahead of it: the soft body is not
        // always round.
        float below = 0.0f;
        float ahead = 0.0f;
        FlightModel::Shape shape = FlightModel::Shape::Round;
        // Taps come no sooner than this many frames from now (the last one was too recent).
        int earliestTap = 0;
    };

    enum class Result { Landed, Stayed, Missed };
    struct Outcome {
        Result result = Result::Missed;
        float score = -10.0f;
        // Where (landings; the learned bias not included) and after how many frames it came down.
        float landingX = 0.0f;
        int landingFrame = 0;
        // The frame a standing bird left its pillar (0 for a bird in the air, or one that stayed).
        int takeOffFrame = 0;
    };
    struct Plan {
        // Frames from now, ascending.
        std::array<int, maxTaps> taps{};
        int count = 0;
        Outcome outcome;
    };

    // stayScore: what coming back down on its own pillar is worth (staying put, for a bird
    // standing there); set it low to make the bird jump at all.
    JumpPlanner(const FlightModel& model, const CourseForecast& course, float stayScore = 0.0f);

    // Flies the plan and returns it with its outcome.
    Plan Evaluate(const Start& start, Plan plan) const;
    // The best plan on a grid of tap frames, refined around it.
    Plan Search(const Start& start) const;
    // The plan with its taps moved to neighbouring frames while that improves it.
    Plan Refine(const Start& start, Plan plan) const;

    // Landed with room to spare from the edges.
    static bool Safe(const Outcome& outcome);

private:
    struct Flight;

    Flight Launch(const Start& start) const;
    void StepFrame(Flight& flight, bool tap) const;
    Engine::Vector3 PillarVelocity(const Flight& flight) const;
    void StepPhysics(Flight& flight) const;
    void Judge(Flight& flight, Engine::Vector3 previous) const;
    void Finish(Flight& flight) const;
    void End(Flight& flight, Result result, float score) const;
    // How far the bird may be from where the model puts it, that many frames after its last tap.
    float Stray(int frame, int lastControl) const;
    Outcome Landing(float x, const CourseForecast::Pillar& pillar, int frame, int lastControl) const;
    static bool Ordered(const Start& start, const Plan& plan);
    void Explore(const Flight& from, int depth, int earliest, int latest, int stride, Plan& draft,
                 Plan& best) const;

    const FlightModel& model_;
    const CourseForecast& course_;
    float stayScore_;
};
