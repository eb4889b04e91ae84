#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/ProgressLine.hpp"
#include "app/RunLoops.hpp"
#include "engine/core/Log.hpp"
#include "game/content/GameContent.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/WorldScriptable.hpp"
#include "game/tools/EconomyAttempt.hpp"
#include "game/tools/EconomyReport.hpp"
#include "game/tools/WorkerProcesses.hpp"

namespace {

// The Endless scores whose pay the report shows: a short match, a fair one, a good one.
constexpr std::array<int, 3> endlessTargets{10, 25, 50};

// One match to play: a Story level, or an Endless match up to a score.
struct EconomyJob {
    bool endless = false;
    int world = 0;
    int level = 0;
    int target = 0;
    int seed = 1;

    std::string Name() const {
        return endless ? fmt::format("Endless {}", target) : fmt::format("level {}:{}", world, level);
    }
};

// The Endless matches first: the longest jobs, so that no worker is left with one at the end.
std::vector<EconomyJob> Jobs(const LaunchOptions& options, const GameContent& content) {
    const auto& worlds = content.gameState().worldCollection;
    const std::size_t played = options.economyWorlds > 0
                                   ? std::min(worlds.size(), static_cast<std::size_t>(options.economyWorlds))
                                   : worlds.size();
    std::vector<EconomyJob> jobs;
    for (const int target : endlessTargets) {
        for (int seed = 1; seed <= options.validationSeeds; ++seed) {
            jobs.push_back({true, 0, 0, target, seed});
        }
    }
    for (std::size_t w = 0; w < played; ++w) {
        for (std::size_t l = 0; l < worlds[w]->levelCollection.size(); ++l) {
            for (int seed = 1; seed <= options.validationSeeds; ++seed) {
                jobs.push_back({false, static_cast<int>(w), static_cast<int>(l), 0, seed});
            }
        }
    }
    return jobs;
}

}  // namespace

int RunEconomyReport(const LaunchOptions& options) {
    // The tables are the output; the games' own log lines would drown them.
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
    // Read once: every worker plays on its copy of it.
    GameContent content(options.session.contentDir ? *options.session.contentDir
                                                   : GameContent::DefaultFolder());
    const std::vector<EconomyJob> jobs = Jobs(options, content);
    const int count = static_cast<int>(jobs.size());
    const int workers = std::min(WorkerProcesses::Count(options.validationJobs), count);

    EconomyReport report(EconomyReport::PricesOf(content));
    ProgressLine progress("measuring", "matches", count, workers);
    int done = 0;
    WorkerProcesses::Run<EconomyAttempt>(
        count, workers,
        [&](int index) {
            const EconomyJob& job = jobs[static_cast<std::size_t>(index)];
            try {
                return job.endless ? EconomyAttempt::PlayEndless(content, job.target, job.seed)
                                   : EconomyAttempt::PlayStory(content, job.world, job.level, job.seed);
            } catch (const std::runtime_error& failure) {
                // The worker names the job by number only: say which match it was.
                throw std::runtime_error(job.Name() + " with seed " + std::to_string(job.seed) + ": " +
                                         failure.what());
            }
        },
        [&](int index, const EconomyAttempt& attempt) {
            const EconomyJob& job = jobs[static_cast<std::size_t>(index)];
            if (job.endless) {
                report.AddEndless(job.target, attempt);
            } else {
                report.AddStory(job.world, job.level, attempt);
            }
            progress.Advance(++done, job.Name());
        });
    const std::string printed = report.Print(options.reportFormat);
    std::fwrite(printed.data(), 1, printed.size(), stdout);
    return 0;
}
