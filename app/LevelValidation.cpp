#include <cstdint>
#include <cstdio>
#include <optional>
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
#include "game/tools/ValidationAttempt.hpp"
#include "game/tools/WorkerProcesses.hpp"

namespace {

constexpr double framesPerSecond = 60.0;

struct LevelId {
    int world = 0;
    int level = 0;
};

// A level's attempts added up.
struct LevelTotals {
    int attempts = 0;
    int completed = 0;
    int landings = 0;
    int perfect = 0;
    int coins = 0;
    int taps = 0;
    int deaths = 0;
    std::int64_t matchFrames = 0;

    void Add(const ValidationAttempt& attempt) {
        ++attempts;
        completed += attempt.completed ? 1 : 0;
        landings += attempt.landings;
        perfect += attempt.perfect;
        coins += attempt.coins;
        taps += attempt.taps;
        deaths += attempt.deaths;
        matchFrames += attempt.matchFrames;
    }
};

// What a player meets on a level, over the bot's attempts: how often it is finished, how many of
// its landings are perfect, what each pillar reached costs in taps and in time, and how often
// the bird dies on the way.
struct LevelFigures {
    double completion = 0.0;
    double perfect = 0.0;
    double tapsPerPillar = 0.0;
    double secondsPerPillar = 0.0;
    double deathsPerAttempt = 0.0;

    explicit LevelFigures(const LevelTotals& totals) {
        const double attempts = totals.attempts > 0 ? totals.attempts : 1.0;
        // Pillars reached, so an attempt that dies early still counts what it paid for them.
        const double pillars = totals.landings > 0 ? totals.landings : 1.0;
        completion = totals.completed / attempts;
        perfect = totals.landings > 0 ? totals.perfect / pillars : 0.0;
        tapsPerPillar = totals.taps / pillars;
        secondsPerPillar = static_cast<double>(totals.matchFrames) / framesPerSecond / pillars;
        deathsPerAttempt = totals.deaths / attempts;
    }
    LevelFigures() = default;

    LevelFigures& operator+=(const LevelFigures& other) {
        completion += other.completion;
        perfect += other.perfect;
        tapsPerPillar += other.tapsPerPillar;
        secondsPerPillar += other.secondsPerPillar;
        deathsPerAttempt += other.deathsPerAttempt;
        return *this;
    }
};

// A world's figures: the mean of its levels', each level weighing the same.
LevelFigures WorldMean(const std::vector<LevelFigures>& levels) {
    LevelFigures mean;
    for (const LevelFigures& level : levels) {
        mean += level;
    }
    const auto count = static_cast<double>(levels.empty() ? 1 : levels.size());
    mean.completion /= count;
    mean.perfect /= count;
    mean.tapsPerPillar /= count;
    mean.secondsPerPillar /= count;
    mean.deathsPerAttempt /= count;
    return mean;
}

void PrintFiguresHeader() {
    std::printf("%-8s %7s %11s %9s %12s %10s %15s\n", "world", "levels", "completed %", "perfect %",
                "taps/pillar", "s/pillar", "deaths/attempt");
}

void PrintWorldRow(std::size_t world, std::size_t levels, const LevelFigures& mean) {
    std::printf("%-8zu %7zu %11.0f %9.0f %12.2f %10.2f %15.2f\n", world, levels, 100.0 * mean.completion,
                100.0 * mean.perfect, mean.tapsPerPillar, mean.secondsPerPillar, mean.deathsPerAttempt);
}

// The difficulty curve, by completion: a level the bot finishes more often than it finished the
// world before on average breaks it. Only worlds played whole, after a world played whole.
void PrintCurve(const std::vector<std::vector<LevelFigures>>& worlds) {
    std::string easier;
    int compared = 0;
    for (std::size_t w = 1; w < worlds.size(); ++w) {
        if (worlds[w].size() != 8 || worlds[w - 1].size() != 8) {
            continue;
        }
        const double before = WorldMean(worlds[w - 1]).completion;
        for (std::size_t l = 0; l < worlds[w].size(); ++l) {
            ++compared;
            if (worlds[w][l].completion > before + 1e-9) {
                easier.append(fmt::format(" {}:{} ({:.0f}% > {:.0f}%)", w, l, 100.0 * worlds[w][l].completion,
                                          100.0 * before));
            }
        }
    }
    if (compared == 0) {
        return;
    }
    if (easier.empty()) {
        std::printf("curve: no level is completed more often than the world before it on average\n");
    } else {
        std::printf("curve: completed more often than the world before it on average:%s\n", easier.c_str());
    }
}

// The level --level asks for (a designer tuning one level wants its report alone), or every level.
std::vector<LevelId> LevelsToValidate(const LaunchOptions& options, const GameContent& content) {
    const auto& worlds = content.gameState().worldCollection;
    const std::optional<MatchRequest>& match = options.session.match;
    if (match && match->gameType == GameType::Story && !match->savedLevel) {
        const auto world = static_cast<std::size_t>(match->world);
        if (match->world < 0 || world >= worlds.size() || match->level < 0 ||
            static_cast<std::size_t>(match->level) >= worlds[world]->levelCollection.size()) {
            throw std::invalid_argument("there is no Story level " + std::to_string(match->world) + ":" +
                                        std::to_string(match->level) + " to validate");
        }
        return {{match->world, match->level}};
    }
    std::vector<LevelId> levels;
    for (std::size_t w = 0; w < worlds.size(); ++w) {
        for (std::size_t l = 0; l < worlds[w]->levelCollection.size(); ++l) {
            levels.push_back({static_cast<int>(w), static_cast<int>(l)});
        }
    }
    return levels;
}

}  // namespace

int RunLevelValidation(const LaunchOptions& options) {
    // The per-level report is the output; the games' own log lines would drown it.
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
    // Read once: every worker plays on its copy of it.
    GameContent content(options.session.contentDir ? *options.session.contentDir
                                                   : GameContent::DefaultFolder());
    const std::vector<LevelId> levels = LevelsToValidate(options, content);
    const int seeds = options.validationSeeds;
    const int attempts = static_cast<int>(levels.size()) * seeds;
    const int workers = std::min(WorkerProcesses::Count(options.validationJobs), attempts);

    // Attempt i plays level i / seeds with seed 1 + i % seeds.
    std::vector<LevelTotals> totals(levels.size());
    ProgressLine progress("validating", "attempts", attempts, workers);
    int done = 0;
    WorkerProcesses::Run<ValidationAttempt>(
        attempts, workers,
        [&](int attempt) {
            const LevelId level = levels[static_cast<std::size_t>(attempt / seeds)];
            return ValidationAttempt::Play(content, level.world, level.level, 1 + attempt % seeds);
        },
        [&](int attempt, const ValidationAttempt& result) {
            const auto level = static_cast<std::size_t>(attempt / seeds);
            totals[level].Add(result);
            progress.Advance(++done, fmt::format("level {}:{}", levels[level].world, levels[level].level));
        });

    const std::size_t worldCount = content.gameState().worldCollection.size();
    std::vector<std::vector<LevelFigures>> worldFigures(worldCount);
    int beaten = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelTotals& level = totals[i];
        const LevelFigures figures(level);
        worldFigures[static_cast<std::size_t>(levels[i].world)].push_back(figures);
        beaten += level.completed > 0 ? 1 : 0;
        std::printf(
            "level %d:%d completed %d/%d perfect %.0f%% coins %.1f taps/pillar %.2f s/pillar %.2f "
            "deaths/attempt "
            "%.2f\n",
            levels[i].world, levels[i].level, level.completed, level.attempts, 100.0 * figures.perfect,
            static_cast<double>(level.coins) / level.attempts, figures.tapsPerPillar,
            figures.secondsPerPillar, figures.deathsPerAttempt);
    }
    PrintFiguresHeader();
    for (std::size_t w = 0; w < worldCount; ++w) {
        if (!worldFigures[w].empty()) {
            PrintWorldRow(w, worldFigures[w].size(), WorldMean(worldFigures[w]));
        }
    }
    PrintCurve(worldFigures);
    std::printf("%d of %zu Story levels beaten by the bot\n", beaten, levels.size());
    return beaten == static_cast<int>(levels.size()) ? 0 : 1;
}
