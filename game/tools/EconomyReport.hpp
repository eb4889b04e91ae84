#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/tools/EconomyAttempt.hpp"

class GameContent;

// What the game pays and what it asks, from the bot's matches: per Story world the coins a
// match brings, the golden coins the world yields, and what buying the next world takes; per
// coin character how many matches it costs and when the savings first cover it; per Endless
// score what its match pays.
//
// The progression is that of a player who plays each world once through (every level until it
// is completed, from a record of 0) and buys the next world as soon as the coins allow, with
// the revive taken and the coin-multiplier offer never pressed. A level cleared in c of its a
// matches that paid P coins in all costs a/c matches and pays P/c on the way through. What is
// missing for the next world after the pass is made up by replays, which pay a match's coins
// without the level end's bonus (the records already stand). The golden coins available are
// the best records of the worlds played, summed.
class EconomyReport {
public:
    enum class Format { Text, Markdown };

    struct World {
        std::string name;
        int coinsToPay = 0;
        int collectiblesToOwn = 0;
        int levels = 8;
    };
    struct Character {
        std::string name;
        int price = 0;
    };
    struct Prices {
        // Every Story world in order, played or not: the last one played is priced against the next.
        std::vector<World> worlds;
        // The coin characters only.
        std::vector<Character> characters;
        int startingCoins = 0;
    };

    struct WorldRow {
        int world = 0;
        std::string name;
        int matches = 0;
        int completed = 0;
        double payPerMatch = 0.0;
        double bonusPerMatch = 0.0;
        double offerPerMatch = 0.0;
        double replayPay = 0.0;
        // Every level was completed at least once: the world can be played through.
        bool cleared = false;
        double passMatches = 0.0;
        double passPay = 0.0;
        int golden = 0;
        int goldenMax = 0;
        // The next world, when there is one.
        std::optional<int> nextPrice;
        int nextGoldenRequired = 0;
        // The next world's price in this world's matches, from nothing.
        double priceInMatches = 0.0;
        // Along the progression (absent once a world before could not be played through or a
        // replay pays nothing): the coins saved at the end of the pass, the replays still
        // needed, and what is left after the purchase.
        std::optional<double> savedAfterPass;
        std::optional<int> replays;
        std::optional<double> leftover;
        int goldenAvailable = 0;
    };
    struct CharacterRow {
        std::string name;
        int price = 0;
        double matchesAtFirstWorld = 0.0;
        // The first world at the end of whose pass the progression's savings cover the price,
        // or none; the matches and passes of it are counted at that world's pay (at the last
        // world's when there is none).
        std::optional<int> typicalWorld;
        double matchesThere = 0.0;
        double worldsWorth = 0.0;
    };
    struct EndlessRow {
        int target = 0;
        int matches = 0;
        double score = 0.0;
        double coins = 0.0;
        double bonus = 0.0;
        double offer = 0.0;
    };

    explicit EconomyReport(Prices prices);
    // The Story worlds, the coin characters and the default coins of the content.
    static Prices PricesOf(const GameContent& content);

    void AddStory(int world, int level, const EconomyAttempt& attempt);
    void AddEndless(int targetScore, const EconomyAttempt& attempt);

    // The worlds played, in order.
    std::vector<WorldRow> Worlds() const;
    std::vector<CharacterRow> Characters() const;
    std::vector<EndlessRow> Endless() const;

    // The three tables, each under a title, with the model in a few lines before them.
    std::string Print(Format format) const;

private:
    struct LevelTotals {
        int matches = 0;
        int completed = 0;
        long coins = 0;
        long bonus = 0;
        long offer = 0;
        int bestGolden = 0;
    };
    struct EndlessTotals {
        int matches = 0;
        long score = 0;
        long coins = 0;
        long bonus = 0;
        long offer = 0;
    };

    Prices prices_;
    // world → level → totals
    std::map<int, std::map<int, LevelTotals>> story_;
    std::map<int, EndlessTotals> endless_;
};
