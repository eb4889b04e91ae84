#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/RunLoops.hpp"
#include "engine/core/Log.hpp"
#include "game/content/GameContent.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/WorldScriptable.hpp"
#include "game/tools/AutoplayBot.hpp"
#include "game/tools/GameHarness.hpp"
#include "game/tools/MatchSummary.hpp"

namespace {

constexpr int seedsPerLevel = 3;
// Ten minutes of game time: a level the bot has not finished by then counts as not beaten.
constexpr int framesPerAttempt = 36000;

constexpr double framesPerSecond = 60.0;

struct Attempt {
    bool completed = false;
    int landings = 0;
    int perfect = 0;
    int coins = 0;
    int taps = 0;
    std::int64_t matchFrames = 0;
};

// What a player meets on a level, over the bot's attempts: how often it is finished, how many of
// its landings are perfect, and what each pillar reached costs in taps and in time.
struct LevelFigures {
    double completion = 0.0;
    double perfect = 0.0;
    double tapsPerPillar = 0.0;
    double secondsPerPillar = 0.0;
};

void PrintFiguresHeader() {
    std::printf("%-8s %7s %11s %9s %12s %10s\n", "world", "levels", "completed %", "perfect %", "taps/pillar",
                "s/pillar");
}

// A world's row: the mean of its levels' figures, each level weighing the same.
void PrintWorldRow(std::size_t world, const std::vector<LevelFigures>& levels) {
    if (levels.empty()) {
        return;
    }
    LevelFigures mean;
    for (const LevelFigures& level : levels) {
        mean.completion += level.completion;
        mean.perfect += level.perfect;
        mean.tapsPerPillar += level.tapsPerPillar;
        mean.secondsPerPillar += level.secondsPerPillar;
    }
    const auto count = static_cast<double>(levels.size());
    std::printf("%-8zu %7zu %11.0f %9.0f %12.2f %10.2f\n", world, levels.size(),
                100.0 * mean.completion / count, 100.0 * mean.perfect / count, mean.tapsPerPillar / count,
                mean.secondsPerPillar / count);
}

Attempt Play(const LaunchOptions& options, int world, int level, int seed) {
    // Every attempt starts from the default progress in a data folder of its own.
    SessionOptions session;
    session.contentDir = options.session.contentDir;
    session.language = options.session.language;
    session.match = MatchRequest{GameType::Story, world, level};
    session.seed = seed;
    GameHarness game(session);
    AutoplayBot bot(game.session().content());
    MatchSummary summary;
    for (int frame = 0; frame < framesPerAttempt && !summary.over(); ++frame) {
        bot.BeforeFrame();
        game.Step();
    }
    return {summary.over() && summary.result() == "completed",
            summary.landings(),
            summary.perfectLandings(),
            summary.coins(),
            bot.taps(),
            summary.matchFrames()};
}

// The level --level asks for (a designer tuning one level wants its report alone), or every level.
std::optional<MatchRequest> OnlyLevel(const LaunchOptions& options, const GameContent& content) {
    const std::optional<MatchRequest>& match = options.session.match;
    if (!match || match->gameType != GameType::Story || match->savedLevel) {
        return std::nullopt;
    }
    const auto& worlds = content.gameState().worldCollection;
    const auto world = static_cast<std::size_t>(match->world);
    if (world >= worlds.size() ||
        static_cast<std::size_t>(match->level) >= worlds[world]->levelCollection.size()) {
        throw std::invalid_argument("there is no Story level " + std::to_string(match->world) + ":" +
                                    std::to_string(match->level) + " to validate");
    }
    return match;
}

}  // namespace

int RunLevelValidation(const LaunchOptions& options) {
    // The per-level report is the output; the games' own log lines would drown it.
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
    const GameContent content(options.session.contentDir ? *options.session.contentDir
                                                         : GameContent::DefaultFolder());
    const auto& worlds = content.gameState().worldCollection;
    const std::optional<MatchRequest> only = OnlyLevel(options, content);
    int beaten = 0;
    int levels = 0;
    std::vector<std::vector<LevelFigures>> worldFigures(worlds.size());
    for (std::size_t w = 0; w < worlds.size(); ++w) {
        for (std::size_t l = 0; l < worlds[w]->levelCollection.size(); ++l) {
            if (only &&
                (static_cast<std::size_t>(only->world) != w || static_cast<std::size_t>(only->level) != l)) {
                continue;
            }
            int completed = 0;
            int landings = 0;
            int perfect = 0;
            int coins = 0;
            int taps = 0;
            std::int64_t matchFrames = 0;
            for (int seed = 1; seed <= seedsPerLevel; ++seed) {
                const Attempt attempt = Play(options, static_cast<int>(w), static_cast<int>(l), seed);
                completed += attempt.completed ? 1 : 0;
                landings += attempt.landings;
                perfect += attempt.perfect;
                coins += attempt.coins;
                taps += attempt.taps;
                matchFrames += attempt.matchFrames;
            }
            ++levels;
            beaten += completed > 0 ? 1 : 0;
            // Pillars reached, so an attempt that dies early still counts what it paid for them.
            const double pillars = landings > 0 ? landings : 1.0;
            const LevelFigures figures{static_cast<double>(completed) / seedsPerLevel,
                                       landings > 0 ? static_cast<double>(perfect) / landings : 0.0,
                                       taps / pillars,
                                       static_cast<double>(matchFrames) / framesPerSecond / pillars};
            worldFigures[w].push_back(figures);
            std::printf(
                "level %zu:%zu completed %d/%d perfect %.0f%% coins %.1f taps/pillar %.2f s/pillar %.2f\n", w,
                l, completed, seedsPerLevel, 100.0 * figures.perfect,
                static_cast<double>(coins) / seedsPerLevel, figures.tapsPerPillar, figures.secondsPerPillar);
            std::fflush(stdout);
        }
    }
    PrintFiguresHeader();
    for (std::size_t w = 0; w < worldFigures.size(); ++w) {
        PrintWorldRow(w, worldFigures[w]);
    }
    std::printf("%d of %d Story levels beaten by the bot\n", beaten, levels);
    return beaten == levels ? 0 : 1;
}
