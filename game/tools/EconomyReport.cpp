/*
 * Sums the attempts per Story level and per Endless target score, and works out averages only when
 * rows are asked for, so attempts may be added in any order. Worlds goes through the played worlds
 * by ascending number and carries one savings balance from each to the next. Characters reads its
 * answers off those rows, and Print turns the three sets of rows into tables. World numbers are
 * positions in the price list, which therefore has to be in Story order.
 */
#include "game/tools/EconomyReport.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "game/content/GameContent.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/CharacterScriptable.hpp"
#include "game/model/SensibleDataOnServerSettings.hpp"
#include "game/model/WorldScriptable.hpp"

namespace {

// Golden coins a Story level holds at most.
constexpr int goldenPerLevel = 3;

// A whole of 0 gives 0 instead of infinity or NaN, so a world that paid nothing still prints as a
// number.
double Ratio(double part, double whole) {
    return whole > 0.0 ? part / whole : 0.0;
}

// Matches to earn coins at pay a match: whole matches, none when nothing is missing.
int MatchesFor(double coins, double pay) {
    // The 1e-9 keeps rounding noise from costing a match: a quotient of 4.0000000001 gives 4,
    // while 3.75 still gives 4 and 4.01 gives 5. When coins are missing, pay must be above 0;
    // Worlds checks that before it calls.
    return coins <= 0.0 ? 0 : static_cast<int>(std::ceil(coins / pay - 1e-9));
}

std::string Fixed(double value, int decimals) {
    return fmt::format("{:.{}f}", value, decimals);
}

// The dash keeps a value that does not exist apart from one that was worked out as 0, such as no
// replays needed.
template <class T>
std::string OrDash(const std::optional<T>& value, int decimals = 0) {
    if (!value) {
        return "-";
    }
    return Fixed(static_cast<double>(*value), decimals);
}

// A table printed with fixed-width columns (the first left-aligned, the others right-aligned)
// or as Markdown.
class Table {
public:
    explicit Table(std::vector<std::string> header) : header_(std::move(header)) {}

    void Add(std::vector<std::string> row) { rows_.push_back(std::move(row)); }

    std::string Print(EconomyReport::Format format) const {
        std::string out;
        if (format == EconomyReport::Format::Markdown) {
            out.append(Line(header_, format));
            std::vector<std::string> rule;
            for (std::size_t c = 0; c < header_.size(); ++c) {
                // The rule row carries the alignment in Markdown: the colon at the end sets a
                // column to the right.
                rule.emplace_back(c == 0 ? "---" : "---:");
            }
            out.append(Line(rule, format));
        } else {
            out.append(Line(header_, format));
        }
        for (const std::vector<std::string>& row : rows_) {
            out.append(Line(row, format));
        }
        return out;
    }

private:
    std::string Line(const std::vector<std::string>& cells, EconomyReport::Format format) const {
        std::string line;
        if (format == EconomyReport::Format::Markdown) {
            for (const std::string& cell : cells) {
                line.append("| ").append(cell).append(" ");
            }
            return line.append("|\n");
        }
        // Widths depend on all the rows, so a text table can only be printed after its last Add.
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const std::size_t width = Width(c);
            line.append(c == 0 ? "" : "  ");
            line.append(c == 0 ? fmt::format("{:<{}}", cells[c], width)
                               : fmt::format("{:>{}}", cells[c], width));
        }
        // An empty last cell is all padding, which would otherwise trail at the end of the line.
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        return line.append("\n");
    }

    std::size_t Width(std::size_t column) const {
        std::size_t width = header_[column].size();
        for (const std::vector<std::string>& row : rows_) {
            // Cells are read by the header's column number without a check, so a row needs at
            // least as many cells as the header.
            width = std::max(width, row[column].size());
        }
        return width;
    }

    std::vector<std::string> header_;
    std::vector<std::vector<std::string>> rows_;
};

std::string Title(const std::string& title, EconomyReport::Format format) {
    return format == EconomyReport::Format::Markdown ? "\n### " + title + "\n\n" : "\n" + title + "\n";
}

}  // namespace

EconomyReport::EconomyReport(Prices prices) : prices_(std::move(prices)) {}

EconomyReport::Prices EconomyReport::PricesOf(const GameContent& content) {
    Prices prices;
    for (const WorldScriptable* world : content.gameState().worldCollection) {
        // A world without an English name is listed under its id.
        const auto name = world->worldNameCollection.find(Engine::SystemLanguage::English);
        prices.worlds.push_back({name != world->worldNameCollection.end() ? name->second : world->id(),
                                 world->coinsToPay, world->collectiblesToOwn,
                                 static_cast<int>(world->levelCollection.size())});
    }
    for (const CharacterScriptable* character : content.gameState().characterCollection) {
        // Characters acquired in another way have no coin price to set against the pay.
        if (character->acquisitionType == CharacterAcquisitionType::ByCoin) {
            prices.characters.push_back({character->id(), character->valueToUnlock});
        }
    }
    const SensibleDataOnServerSettings& defaults = content.defaultProgress();
    prices.startingCoins = defaults.general ? defaults.general->currentCoins : 0;
    return prices;
}

void EconomyReport::AddStory(int world, int level, const EconomyAttempt& attempt) {
    // Worlds later uses this number as an index into prices_.worlds without checking it, so a bad
    // one has to be stopped here. The level number is not checked.
    if (world < 0 || static_cast<std::size_t>(world) >= prices_.worlds.size()) {
        throw std::out_of_range("the economy report has no Story world " + std::to_string(world));
    }
    LevelTotals& totals = story_[world][level];
    ++totals.matches;
    totals.coins += attempt.coins;
    totals.bonus += attempt.bonus;
    totals.offer += attempt.offer;
    // A match that was not completed still counts in the matches and coins above, which is how
    // failures make a level dearer to pass. Its golden coins are left out, because PlayStory then
    // reports what was picked up and not the level's record.
    if (attempt.completed) {
        ++totals.completed;
        totals.bestGolden = std::max(totals.bestGolden, attempt.golden);
    }
}

void EconomyReport::AddEndless(int targetScore, const EconomyAttempt& attempt) {
    // The key is the score asked for; the scores reached are summed inside, so matches that
    // overshoot or die early stay in the same row.
    EndlessTotals& totals = endless_[targetScore];
    ++totals.matches;
    totals.score += attempt.score;
    totals.coins += attempt.coins;
    totals.bonus += attempt.bonus;
    totals.offer += attempt.offer;
}

std::vector<EconomyReport::WorldRow> EconomyReport::Worlds() const {
    std::vector<WorldRow> rows;
    // Empty means the progression has broken off. Nothing fills it again after a reset, so the
    // later worlds show no savings, replays or leftover.
    std::optional<double> saved = static_cast<double>(prices_.startingCoins);
    int goldenOwned = 0;
    for (const auto& [w, levels] : story_) {
        const World& price = prices_.worlds[static_cast<std::size_t>(w)];
        WorldRow row;
        row.world = w;
        row.name = price.name;
        row.goldenMax = goldenPerLevel * price.levels;
        long coins = 0;
        long bonus = 0;
        long offer = 0;
        // Only levels that were played have an entry, so a level never tried leaves the world
        // uncleared too.
        row.cleared = static_cast<int>(levels.size()) == price.levels;
        for (const auto& [l, level] : levels) {
            row.matches += level.matches;
            row.completed += level.completed;
            coins += level.coins;
            bonus += level.bonus;
            offer += level.offer;
            row.golden += level.bestGolden;
            // Leaving here avoids a division by zero below. The level's matches and coins are
            // already in the world's totals, so they count in the averages but not in the pass.
            if (level.completed == 0) {
                row.cleared = false;
                continue;
            }
            // A level completed in 2 of 4 matches that paid 100 coins adds 2 matches and 50 coins
            // to the pass. The cast keeps the fraction: 3 matches for 2 completions cost 1.5, not
            // 1.
            row.passMatches += static_cast<double>(level.matches) / level.completed;
            row.passPay += static_cast<double>(level.coins) / level.completed;
        }
        row.payPerMatch = Ratio(static_cast<double>(coins), row.matches);
        row.bonusPerMatch = Ratio(static_cast<double>(bonus), row.matches);
        row.offerPerMatch = Ratio(static_cast<double>(offer), row.matches);
        // With 600 coins over 10 matches, 200 of them bonus, a match pays 60 and a replay 40.
        row.replayPay = Ratio(static_cast<double>(coins - bonus), row.matches);
        // The sum runs on through uncleared worlds as well, since golden coins do not depend on
        // the savings.
        goldenOwned += row.golden;
        row.goldenAvailable = goldenOwned;
        if (!row.cleared) {
            saved.reset();
        }
        if (saved) {
            *saved += row.passPay;
            row.savedAfterPass = saved;
        }
        // The last world has nothing to buy after it, so its price fields stay empty and the
        // balance is left as it is.
        if (static_cast<std::size_t>(w) + 1 < prices_.worlds.size()) {
            const World& next = prices_.worlds[static_cast<std::size_t>(w) + 1];
            row.nextPrice = next.coinsToPay;
            row.nextGoldenRequired = next.collectiblesToOwn;
            row.priceInMatches = Ratio(next.coinsToPay, row.payPerMatch);
            // The purchase is possible when the savings already cover the price or when replays
            // bring coins; the second condition also keeps MatchesFor from dividing by 0. Golden
            // coins play no part here: a shortage is only marked by Print.
            if (saved && (*saved >= next.coinsToPay || row.replayPay > 0.0)) {
                // With 250 saved, a price of 400 and 40 a replay, 150 are missing: 3.75 becomes 4
                // replays, and 250 + 160 - 400 leaves 10. That 10 is what the next world's pass
                // starts from. Savings of 450 need no replay and leave 50.
                row.replays = MatchesFor(next.coinsToPay - *saved, row.replayPay);
                *saved += *row.replays * row.replayPay - next.coinsToPay;
                row.leftover = saved;
            } else {
                saved.reset();
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<EconomyReport::CharacterRow> EconomyReport::Characters() const {
    const std::vector<WorldRow> worlds = Worlds();
    std::vector<CharacterRow> rows;
    // Without this, front() and back() below would be called on an empty vector.
    if (worlds.empty()) {
        return rows;
    }
    for (const Character& character : prices_.characters) {
        CharacterRow row;
        row.name = character.name;
        row.price = character.price;
        row.matchesAtFirstWorld = Ratio(character.price, worlds.front().payPerMatch);
        // savedAfterPass is the balance before the next world is bought. It can fall from one
        // world to the next because of those purchases, so the first world that covers the price
        // counts, not the richest. Each character is weighed alone: none is deducted from the
        // savings.
        const auto affords = std::find_if(worlds.begin(), worlds.end(), [&character](const WorldRow& world) {
            return world.savedAfterPass && *world.savedAfterPass >= character.price;
        });
        // When no world covers the price, the last one only lends its pay for the figures below,
        // and typicalWorld stays empty to show it.
        const WorldRow& there = affords != worlds.end() ? *affords : worlds.back();
        if (affords != worlds.end()) {
            row.typicalWorld = there.world;
        }
        row.matchesThere = Ratio(character.price, there.payPerMatch);
        row.worldsWorth = Ratio(character.price, there.passPay);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<EconomyReport::EndlessRow> EconomyReport::Endless() const {
    std::vector<EndlessRow> rows;
    for (const auto& [target, totals] : endless_) {
        const double matches = totals.matches;
        // The values are matched to EndlessRow's fields by position, so reordering that struct
        // means reordering these too. Four of the fields are doubles, and the compiler would not
        // notice a swap among them.
        rows.push_back({target, totals.matches, Ratio(static_cast<double>(totals.score), matches),
                        Ratio(static_cast<double>(totals.coins), matches),
                        Ratio(static_cast<double>(totals.bonus), matches),
                        Ratio(static_cast<double>(totals.offer), matches)});
    }
    return rows;
}

std::string EconomyReport::Print(Format format) const {
    std::string out;
    const std::string bullet = format == Format::Markdown ? "- " : "  ";
    out.append(format == Format::Markdown ? "" : "Economy report\n");
    for (const char* line :
         {"pay: coins a match credits (coins taken, perfect landings, level-end bonus); revive taken, offer "
          "not pressed",
          "offer: what pressing the level end's coin multiplier adds",
          "pass: every level played until completed once; replays pay without the bonus",
          "saved, left: coins after the pass and after buying the next world as soon as affordable",
          "a character is affordable after the first world whose savings cover its price"}) {
        out.append(bullet).append(line).append("\n");
    }

    // The cells added below follow this order one for one; a new column needs its cell at the same
    // place.
    Table worlds({"world", "matches", "completed %", "pay/match", "bonus/match", "offer/match",
                  "pass matches", "pass pay", "golden", "next price", "price/pay", "saved", "replays", "left",
                  "golden need/have"});
    for (const WorldRow& row : Worlds()) {
        const std::string golden = fmt::format("{}/{}", row.golden, row.goldenMax);
        std::string need = "-";
        if (row.nextPrice) {
            // A world that asks for 12 golden coins when 9 are available shows as 12/9 SHORT.
            need = fmt::format("{}/{}{}", row.nextGoldenRequired, row.goldenAvailable,
                               row.nextGoldenRequired > row.goldenAvailable ? " SHORT" : "");
        }
        // For an uncleared world passMatches covers only the levels that were completed, so words
        // replace the number. The pass pay beside it is still printed and is just as partial.
        worlds.Add({fmt::format("{} {}", row.world, row.name), std::to_string(row.matches),
                    Fixed(100.0 * Ratio(row.completed, row.matches), 0), Fixed(row.payPerMatch, 1),
                    Fixed(row.bonusPerMatch, 1), Fixed(row.offerPerMatch, 1),
                    row.cleared ? Fixed(row.passMatches, 1) : "not cleared", Fixed(row.passPay, 0), golden,
                    OrDash(row.nextPrice), row.nextPrice ? Fixed(row.priceInMatches, 1) : "-",
                    OrDash(row.savedAfterPass), OrDash(row.replays), OrDash(row.leftover), need});
    }
    out.append(Title("Story worlds", format)).append(worlds.Print(format));

    Table characters({"character", "price", "matches at world 0 pay", "affordable after world",
                      "matches there", "passes of it"});
    // Characters works the world rows out afresh from the same totals, so both tables agree.
    for (const CharacterRow& row : Characters()) {
        characters.Add({row.name, std::to_string(row.price), Fixed(row.matchesAtFirstWorld, 1),
                        OrDash(row.typicalWorld), Fixed(row.matchesThere, 1), Fixed(row.worldsWorth, 1)});
    }
    out.append(Title("Coin characters (bought where the savings first cover the price)", format))
        .append(characters.Print(format));

    Table endless(
        {"Endless score asked", "matches", "score reached", "pay/match", "bonus/match", "offer/match"});
    for (const EndlessRow& row : Endless()) {
        endless.Add({std::to_string(row.target), std::to_string(row.matches), Fixed(row.score, 1),
                     Fixed(row.coins, 1), Fixed(row.bonus, 1), Fixed(row.offer, 1)});
    }
    // A table without rows still prints its title and header.
    out.append(Title("Endless", format)).append(endless.Print(format));
    return out;
}
