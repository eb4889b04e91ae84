#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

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

struct Attempt {
    bool completed = false;
    int landings = 0;
    int perfect = 0;
    int coins = 0;
};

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
    return {summary.over() && summary.result() == "completed", summary.landings(), summary.perfectLandings(),
            summary.coins()};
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
            for (int seed = 1; seed <= seedsPerLevel; ++seed) {
                const Attempt attempt = Play(options, static_cast<int>(w), static_cast<int>(l), seed);
                completed += attempt.completed ? 1 : 0;
                landings += attempt.landings;
                perfect += attempt.perfect;
                coins += attempt.coins;
            }
            ++levels;
            beaten += completed > 0 ? 1 : 0;
            std::printf("level %zu:%zu completed %d/%d perfect %.0f%% coins %.1f\n", w, l, completed,
                        seedsPerLevel, landings > 0 ? 100.0 * perfect / landings : 0.0,
                        static_cast<double>(coins) / seedsPerLevel);
            std::fflush(stdout);
        }
    }
    std::printf("%d of %d Story levels beaten by the bot\n", beaten, levels);
    return beaten == levels ? 0 : 1;
}
