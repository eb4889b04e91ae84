/*
 * Runs small squaring jobs through WorkerProcesses::Run and checks what comes back to the calling
 * process. Each result carries its job number and the process id that computed it, so the callback
 * can tell misrouted results and jobs run in the wrong process. The last test makes a worker fail
 * and expects Run to throw.
 */
#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/tools/WorkerProcesses.hpp"

namespace {

// The default job of -1 matches no real job, so a result that was never filled in cannot pass for
// job 0.
struct Square {
    int job = -1;
    long value = 0;
    pid_t worker = 0;
};

Square SquareOf(int job) {
    return {job, static_cast<long>(job) * job, ::getpid()};
}

// Every job runs once, in a process other than this one, and its result comes back to it.
TEST(WorkerProcesses, EveryJobsResultArrivesOnce) {
    struct Case {
        int jobs;
        int workers;
    };
    // The cases cover a single job, uneven shares (7 jobs over 3 workers) and more workers than
    // jobs.
    for (const Case& c : {Case{1, 1}, Case{7, 3}, Case{40, 4}, Case{3, 8}}) {
        std::vector<int> seen(static_cast<std::size_t>(c.jobs), 0);
        std::vector<pid_t> workers;
        WorkerProcesses::Run<Square>(c.jobs, c.workers, SquareOf, [&](int job, const Square& result) {
            ++seen[static_cast<std::size_t>(job)];
            EXPECT_EQ(result.job, job);
            EXPECT_EQ(result.value, static_cast<long>(job) * job);
            EXPECT_NE(result.worker, ::getpid());
            workers.push_back(result.worker);
        });
        for (int count : seen) {
            EXPECT_EQ(count, 1) << c.jobs << " jobs, " << c.workers << " workers";
        }
        // Duplicates must be adjacent for unique to drop them. With 3 jobs and 8 workers, at most
        // 3 distinct processes may remain.
        std::sort(workers.begin(), workers.end());
        workers.erase(std::unique(workers.begin(), workers.end()), workers.end());
        EXPECT_LE(static_cast<int>(workers.size()), std::min(c.jobs, c.workers));
    }
}

TEST(WorkerProcesses, NoJobsStartsNoWorker) {
    int results = 0;
    WorkerProcesses::Run<Square>(
        0, 4, [](int job) { return SquareOf(job); }, [&](int, const Square&) { ++results; });
    EXPECT_EQ(results, 0);
}

// A worker whose job throws, or that dies, is a failure of the run, not a shorter report.
TEST(WorkerProcesses, AFailedWorkerFailsTheRun) {
    const std::vector<std::pair<std::string, WorkerProcesses::Job<Square>>> failures{
        {"a job throws",
         [](int job) {
             if (job == 5) {
                 throw std::runtime_error("no level 5");
             }
             return SquareOf(job);
         }},
        {"a worker crashes",
         [](int job) {
             if (job == 2) {
                 // Abort ends the process with no exception to catch, so only the parent can
                 // notice this failure.
                 std::abort();
             }
             return SquareOf(job);
         }},
    };
    for (const auto& [name, job] : failures) {
        int results = 0;
        try {
            WorkerProcesses::Run<Square>(8, 2, job, [&](int, const Square&) { ++results; });
            ADD_FAILURE() << name << ": no failure reported";
        } catch (const std::runtime_error& failure) {
            EXPECT_NE(std::string(failure.what()).find("did not finish every job"), std::string::npos)
                << name;
        }
        // Results may arrive before the failure, so only the upper bound is fixed: the failing job
        // delivers none.
        EXPECT_LT(results, 8) << name;
    }
}

}  // namespace
