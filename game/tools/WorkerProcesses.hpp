#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <type_traits>

// Runs jobs 0..count-1 in worker processes forked from this one and hands each job's result
// back to this process as it arrives. The workers take the next job from a counter they share,
// so a slow job holds up only its own worker. A worker starts with a copy-on-write copy of all
// this process holds (content read once, before the workers start) and plays its jobs in its
// own memory: the game keeps its live match state in its content, so two matches cannot run on
// one copy of it at the same time.
//
// Throws std::runtime_error when a worker cannot start, fails (a job threw, it crashed), or
// results are missing; a job's exception is reported on stderr by its worker.
class WorkerProcesses {
public:
    template <class Result>
    using Job = std::function<Result(int job)>;
    template <class Result>
    using Done = std::function<void(int job, const Result& result)>;

    // workers: how many processes at most (never more than there are jobs; at least one).
    template <class Result>
    static void Run(int count, int workers, const Job<Result>& job, const Done<Result>& done) {
        static_assert(std::is_trivially_copyable_v<Result>, "results travel between processes as bytes");
        static_assert(sizeof(Result) <= maxResultSize, "a result is written to the pipe in one piece");
        Run(
            count, workers, sizeof(Result),
            [&job](int index, void* out) {
                const Result result = job(index);
                std::memcpy(out, &result, sizeof(Result));
            },
            [&done](int index, const void* in) {
                Result result;
                std::memcpy(&result, in, sizeof(Result));
                done(index, result);
            });
    }

    // The workers asked for, or one a hardware thread when asked is 0.
    static int Count(int asked);

    // A record (the job's number and its result) fits the size a pipe writes whole.
    static constexpr std::size_t maxResultSize = 500;

private:
    static void Run(int count, int workers, std::size_t resultSize,
                    const std::function<void(int, void*)>& job,
                    const std::function<void(int, const void*)>& done);
};
