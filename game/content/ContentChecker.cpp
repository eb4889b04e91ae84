/*
 * Checks the loaded content as a whole and throws a ContentError at the first rule it breaks. The
 * largest part replays the course generator's choices for a level, to prove that a course can
 * always go on, that Story courses end and hold few enough coins, and that object pools are big
 * enough. The others compare worlds, backdrops, colours, characters and sounds.
 * ContentChecker::Check runs the full set on a game's content, in an order in which early checks
 * establish what later ones read without asking; CheckAssets runs those that need only a database.
 */
#include "game/content/ContentChecker.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentError.hpp"
#include "engine/audio/Playlist.hpp"
#include "engine/audio/SoundGroup.hpp"
#include "game/audio/SoundOnEventManager.hpp"
#include "game/content/AspectRatioContentTypes.hpp"
#include "game/content/GameContent.hpp"
#include "game/content/LevelLikeness.hpp"
#include "game/content/ScreenContentTypes.hpp"
#include "game/content/TutorialContentTypes.hpp"
#include "game/content/UiContentTypes.hpp"
#include "game/level/EnvironmentLoader.hpp"
#include "game/level/ParallaxLoader.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/ChallengeScriptable.hpp"
#include "game/model/CharacterScriptable.hpp"
#include "game/model/EnumNames.hpp"
#include "game/model/EnvironmentLoaderSettings.hpp"
#include "game/model/EnvironmentMaterialScriptable.hpp"
#include "game/model/LanguageSettings.hpp"
#include "game/model/LevelScriptable.hpp"
#include "game/model/LogicUnitScriptable.hpp"
#include "game/model/ParallaxLoaderSettings.hpp"
#include "game/model/ParallaxUnitScriptable.hpp"
#include "game/model/ParallaxWorldScriptable.hpp"
#include "game/model/PlayerGeneralSettings.hpp"
#include "game/model/PlayerSceneSettings.hpp"
#include "game/model/WorldScriptable.hpp"
#include "game/screens/ChallengePopupManager.hpp"

namespace {

// Used twice: as the limit for a single Story course and, in CheckGoldenRequirements, as the
// number each earlier level is assumed to hold.
constexpr int maximumGoldenCoinsPerLevel = 3;
// The levels view and the saved progress read Story worlds 10 to 12 as the expert worlds.
constexpr std::size_t firstExpertWorld = 10;
// Also fixes the least number of Story worlds: CheckWorlds wants this index to exist, so 13
// worlds.
constexpr std::size_t lastExpertWorld = 12;
// This and the two values below come from the loaders themselves, so that the checks here measure
// with the same distances as the game.
constexpr float gapBetweenUnits = EnvironmentLoader::gapBetweenUnits;
constexpr auto menuPosition = static_cast<float>(ParallaxLoader::menuPosition);
constexpr float layerOriginShift = ParallaxLoader::layerOriginShift;
// The grain of the lengths the pool check remembers its stretches by.
constexpr float roomStep = 5.0f;
// Each world looks its own: no world's backdrop uses more than this share of another's pictures.
constexpr int sharedBackdropDenominator = 3;
// How far apart (RGB, 0 to 255 a channel) a moving pillar's colour stands from the standing
// pillars', so that a player sees which pillar will move.
constexpr float movingPillarContrast = 60.0f;

// The pointer given is relative to the asset. The asset's own pointer goes in front, so the error
// is right even when the asset is not at the root of its file.
[[noreturn]] void Reject(const Engine::Asset& asset, const std::string& pointer, const std::string& problem) {
    throw Engine::ContentError(asset.sourceFile(), asset.sourcePointer() + pointer, problem);
}

// Two decimals, as content is authored.
std::string Decimal(float value) {
    // Only for messages. The checks compare the full values, so a clearance of 0.498 is printed as
    // 0.50 but judged as 0.498.
    return fmt::format("{:.2f}", value);
}

std::string GroupPointer(int group) {
    return "/logicUnitDifficultyGroupCollection/" + std::to_string(group);
}

std::string ElementPointer(int group, int element) {
    return GroupPointer(group) + "/logicUnitLevelElementCollection/" + std::to_string(element);
}

// Walks every course the generator can build for one level: states are (difficulty, units
// placed at it, last element), transitions follow the generator's leap rule exactly.
class CourseExplorer {
public:
    // The level is held by reference and must outlive the explorer.
    CourseExplorer(const LevelScriptable& level, bool story) : level_(level), story_(story) {}

    // Checks what the walk takes for granted, then walks from the opening unit. It fills best_,
    // which MostAtOnce reads afterwards.
    void Explore() {
        const auto& groups = level_.logicUnitDifficultyGroupCollection;
        if (groups.empty() || groups[0].logicUnitLevelElementCollection.empty()) {
            Reject(level_,
                   groups.empty() ? "/logicUnitDifficultyGroupCollection"
                                  : GroupPointer(0) + "/logicUnitLevelElementCollection",
                   "the first difficulty group has no logic unit to open the course with");
        }
        // Every unit of the level is tested, also those no course reaches. Stretch reads the last
        // pillar of a unit, and later checks read the first pillar of the opener, without asking
        // whether there is one.
        for (std::size_t g = 0; g < groups.size(); ++g) {
            for (std::size_t e = 0; e < groups[g].logicUnitLevelElementCollection.size(); ++e) {
                const LogicUnitScriptable* unit =
                    groups[g].logicUnitLevelElementCollection[e].logicUnitScriptable;
                if (unit->pillarLevelSaveDataCollection.empty()) {
                    Reject(*unit, "/pillarLevelSaveDataCollection", "a logic unit needs at least one pillar");
                }
            }
        }
        const LogicUnitScriptable* opener = groups[0].logicUnitLevelElementCollection[0].logicUnitScriptable;
        // The course opens with the first unit of the first group, so one unit counts as placed at
        // difficulty 0. Visit returns only what can follow a state, which is why the opener's own
        // coins are added here.
        const int coins = Visit({0, Clamp(0, 1), 0, 0}) + Coins(*opener);
        if (story_ && !reachedFinal_) {
            Reject(level_, "/logicUnitDifficultyGroupCollection",
                   "no course of this Story level reaches a \"Final\" unit");
        }
        // Only Story levels are limited. For the others the sum may leave out coins, because Visit
        // cuts off courses that repeat.
        if (story_ && coins > maximumGoldenCoinsPerLevel) {
            Reject(level_, "/logicUnitDifficultyGroupCollection",
                   "a course of this Story level can hold " + std::to_string(coins) +
                       " golden coins; a level hides at most " + std::to_string(maximumGoldenCoinsPerLevel));
        }
    }

    // The most records of each template that any stretch of `reach` along any course of the
    // level can hold: a stretch meets a first unit, the units wholly inside it, and a last one.
    // Call after Explore.
    void MostAtOnce(float reach, std::map<const Engine::ObjectTemplate*, int>& most) {
        // The keys of best_ are the states the walk reached, so each unit is tried as the start of
        // a stretch in each situation it can occur in. Before Explore the map is empty and nothing
        // would be added.
        for (const auto& [state, coins] : best_) {
            for (const auto& [objectTemplate, count] : Stretch(state, Room(reach), true)) {
                // The caller's map is raised, never lowered, so the result is the highest count
                // over all starts.
                most[objectTemplate] = std::max(most[objectTemplate], count);
            }
        }
    }

private:
    // One situation of the generator: all that its next choice depends on. The states made here
    // have group equal to difficulty, since a unit is drawn from the group of the current
    // difficulty.
    struct State {
        int difficulty;
        int placed;
        int group;
        int element;
        // Gives the ordering that std::map and std::set need to use a state as a key. A new member
        // joins the comparison by itself and so splits states that were one before.
        auto operator<=>(const State&) const = default;
    };

    // Each collectible record counts as one golden coin, whatever its template.
    static int Coins(const LogicUnitScriptable& unit) {
        return static_cast<int>(unit.collectibleLevelSaveDataCollection.size());
    }

    // Units placed only matter up to the group's maximum (and not at all in the last group).
    int Clamp(int difficulty, int placed) const {
        const auto& groups = level_.logicUnitDifficultyGroupCollection;
        // In the last group there is nowhere left to leap, so the count no longer affects any
        // choice. Dropping it makes two visits to the same unit the same state, which is how an
        // endless course is recognised.
        if (difficulty >= static_cast<int>(groups.size()) - 1) {
            return 0;
        }
        // The extra one keeps "past the maximum" apart from "at the maximum", because
        // NextDifficulties treats them differently: at the maximum the course must leap, past it
        // the course stays. With a maximum of 3, counts of 4, 5 and 6 all become 4, so the number
        // of states stays finite.
        return std::min(placed, groups[static_cast<std::size_t>(difficulty)].rangeLeapMax + 1);
    }

    // The most coins any continuation from this state can still collect.
    int Visit(const State& state) {
        // A depth-first search that remembers its results. Without this lookup a unit that many
        // courses lead to would be explored again for each of them.
        if (const auto done = best_.find(state); done != best_.end()) {
            return done->second;
        }
        const auto& groups = level_.logicUnitDifficultyGroupCollection;
        const LogicUnitLevelElement& last =
            groups[static_cast<std::size_t>(state.group)]
                .logicUnitLevelElementCollection[static_cast<std::size_t>(state.element)];
        // A Final unit ends the course, so nothing can be added after it; its own coins were
        // counted by the caller. It is still stored, because MostAtOnce needs every reached state
        // as a key.
        if (last.logicUnitScriptable->IsFinal()) {
            reachedFinal_ = true;
            best_[state] = 0;
            return 0;
        }
        // A failed insert means the state is one of those the current course came through, so the
        // course can repeat itself. That is an error for a Story level, which has to end, and
        // normal for the rest.
        if (!onPath_.insert(state).second) {
            if (story_) {
                Reject(level_, ElementPointer(state.group, state.element),
                       "a course of this Story level can go on forever (it can come back to '" +
                           last.logicUnitScriptable->name() + "' without reaching a \"Final\" unit)");
            }
            // Not stored in best_: the outer call for this same state is still running and will
            // store its result. Zero only stops the recursion, so coin totals around a loop may be
            // too low; they are used for Story levels alone, where a loop is rejected.
            return 0;
        }
        int best = 0;
        for (const int next : NextDifficulties(state)) {
            // Staying at a difficulty goes on counting; a leap starts again from 0, so the first
            // unit of the new group makes the count 1.
            const int placedBefore = next == state.difficulty ? state.placed : 0;
            const auto& candidates = groups[static_cast<std::size_t>(next)].logicUnitLevelElementCollection;
            bool any = false;
            for (std::size_t c = 0; c < candidates.size(); ++c) {
                if (last.Excludes(candidates[c].logicUnitScriptable)) {
                    continue;
                }
                any = true;
                const State following{next, Clamp(next, placedBefore + 1), next, static_cast<int>(c)};
                // The unit's own coins plus the best that can follow it; the maximum over the
                // candidates is the richest course.
                best = std::max(best, Coins(*candidates[c].logicUnitScriptable) + Visit(following));
            }
            // Tested for each possible difficulty on its own. A group whose units are all excluded
            // after this one is an error even if the other difficulty still offers units, because
            // the generator may pick either.
            if (!any) {
                Reject(level_, ElementPointer(state.group, state.element) + "/logicUnitExclusionCollection",
                       "after '" + last.logicUnitScriptable->name() + "' no unit of difficulty group " +
                           std::to_string(next) + " is left to choose");
            }
        }
        // The state leaves the current course as its result is stored. From here on the lookup at
        // the top answers for it, so another course that arrives here is not mistaken for a loop.
        onPath_.erase(state);
        best_[state] = best;
        return best;
    }

    const LogicUnitScriptable& UnitOf(const State& state) const {
        return *level_.logicUnitDifficultyGroupCollection[static_cast<std::size_t>(state.group)]
                    .logicUnitLevelElementCollection[static_cast<std::size_t>(state.element)]
                    .logicUnitScriptable;
    }

    using Counts = std::map<const Engine::ObjectTemplate*, int>;

    // The unit's records of each template from that place on.
    static void Count(const LogicUnitScriptable& unit, float from, Counts& counts) {
        for (const PillarLevelSaveData& record : unit.pillarLevelSaveDataCollection) {
            // A record standing exactly at the start place counts. Adding 0 for the ones before it
            // leaves an entry of zero, which changes no maximum or sum.
            counts[record.templateReference] += record.xPosition >= from ? 1 : 0;
        }
        for (const ObstacleLevelSaveData& record : unit.obstacleLevelSaveDataCollection) {
            counts[record.templateReference] += record.xPosition >= from ? 1 : 0;
        }
        for (const CollectibleLevelSaveData& record : unit.collectibleLevelSaveDataCollection) {
            counts[record.templateReference] += record.xPosition >= from ? 1 : 0;
        }
    }

    // Room left, rounded up to steps of roomStep so that stretches can be remembered; more room
    // only ever allows more records, so the answer stays on the safe side.
    static int Room(float length) { return static_cast<int>(std::ceil(length / roomStep)); }

    // The units that can follow this state's unit, by the generator's rules.
    std::vector<State> Successors(const State& state) const {
        // Makes the same transitions as Visit, without the coins or the rejections. The two must
        // change together: MostAtOnce starts from the states Visit found, and Stretch follows the
        // ones found here.
        const auto& groups = level_.logicUnitDifficultyGroupCollection;
        const LogicUnitLevelElement& last =
            groups[static_cast<std::size_t>(state.group)]
                .logicUnitLevelElementCollection[static_cast<std::size_t>(state.element)];
        std::vector<State> following;
        for (const int next : NextDifficulties(state)) {
            const int placedBefore = next == state.difficulty ? state.placed : 0;
            const auto& candidates = groups[static_cast<std::size_t>(next)].logicUnitLevelElementCollection;
            for (std::size_t c = 0; c < candidates.size(); ++c) {
                if (!last.Excludes(candidates[c].logicUnitScriptable)) {
                    following.push_back({next, Clamp(next, placedBefore + 1), next, static_cast<int>(c)});
                }
            }
        }
        return following;
    }

    // The most records of each template a stretch beginning at this state's unit holds. A first
    // unit may lie partly behind the stretch: it begins at one of the unit's records and holds
    // the unit's records from there on; every later unit it goes past uses up its length, from
    // its origin to the next unit's.
    const Counts& Stretch(const State& state, int room, bool first) {
        // The same state and room give different counts for a first unit, which may be cut, and a
        // later one, which is taken whole, so the flag is part of the key.
        const auto key = std::make_tuple(state, room, first);
        if (const auto known = stretches_.find(key); known != stretches_.end()) {
            return known->second;
        }
        const LogicUnitScriptable& unit = UnitOf(state);
        // Back from steps to a length, now rounded up: a reach of 42 became 9 steps, so 45 is used
        // here.
        const float length = static_cast<float>(room) * roomStep;
        // A unit runs from its origin to the origin of the next, which is the gap beyond its last
        // listed pillar. This uses the last record in the list and not the largest position.
        const float unitLength = unit.pillarLevelSaveDataCollection.back().xPosition + gapBetweenUnits;
        Counts counts;
        if (!first) {
            // No place lies before minus infinity, so the whole unit is counted.
            Count(unit, -std::numeric_limits<float>::infinity(), counts);
            // With a length of 45 and a unit 12 long, 33 is left; Room makes that 7 steps, so the
            // units after it are measured against 35.
            AddFurther(state, unit, length - unitLength, counts);
        } else {
            // Trying only the records' places is enough. A stretch that begins between two records
            // can be moved forward to the next one: it loses nothing behind it and can only gain
            // in front.
            for (const float from : Places(unit)) {
                Counts fromHere;
                Count(unit, from, fromHere);
                // Only the part of the unit from the start place on uses up length. In a unit 30
                // long, starting at 20 uses 10 and leaves the rest for the units that follow.
                AddFurther(state, unit, length - (unitLength - from), fromHere);
                for (const auto& [objectTemplate, count] : fromHere) {
                    // Each template keeps its own best start, so two counts in the result may come
                    // from different starts. That suits the caller, which compares each pool with
                    // its own template only.
                    counts[objectTemplate] = std::max(counts[objectTemplate], count);
                }
            }
        }
        // The reference that is returned stays valid while later calls add entries, because
        // std::map does not move its elements. A container that does would break callers that
        // still read the result.
        return stretches_.emplace(key, std::move(counts)).first->second;
    }

    // Where a unit's records stand.
    static std::vector<float> Places(const LogicUnitScriptable& unit) {
        // In the order of the lists, not by position. Records at the same place give it twice,
        // which repeats work but does not change a maximum.
        std::vector<float> places;
        for (const PillarLevelSaveData& record : unit.pillarLevelSaveDataCollection) {
            places.push_back(record.xPosition);
        }
        for (const ObstacleLevelSaveData& record : unit.obstacleLevelSaveDataCollection) {
            places.push_back(record.xPosition);
        }
        for (const CollectibleLevelSaveData& record : unit.collectibleLevelSaveDataCollection) {
            places.push_back(record.xPosition);
        }
        return places;
    }

    // The most any unit that may follow adds, in the room left after this one.
    void AddFurther(const State& state, const LogicUnitScriptable& unit, float left, Counts& counts) {
        // Nothing is added once the length is used up, or after a Final unit, behind which the
        // course has no more units.
        if (left <= 0.0f || unit.IsFinal()) {
            return;
        }
        // Only one of the possible units really follows, so their counts are compared, not added.
        // The maximum is taken per template, so the result may mix several followers and is an
        // upper bound for each template.
        Counts further;
        for (const State& next : Successors(state)) {
            for (const auto& [objectTemplate, count] : Stretch(next, Room(left), false)) {
                further[objectTemplate] = std::max(further[objectTemplate], count);
            }
        }
        // Added only after all followers were compared: adding inside the loop above would sum up
        // units that exclude one another.
        for (const auto& [objectTemplate, count] : further) {
            counts[objectTemplate] += count;
        }
    }

    // The difficulties the next unit can come from, by the leap rule.
    std::vector<int> NextDifficulties(const State& state) const {
        const auto& groups = level_.logicUnitDifficultyGroupCollection;
        const int last = static_cast<int>(groups.size()) - 1;
        // The last group has no next one, so the course stays in it however many units it has
        // placed.
        if (state.difficulty >= last) {
            return {state.difficulty};
        }
        const LogicUnitDifficultyGroup& group = groups[static_cast<std::size_t>(state.difficulty)];
        // With a range of 2 to 4, the first unit cannot leap, after two or three the course may
        // stay or leap, and after four it must leap. A count already past the maximum stays for
        // good: with a maximum of 0, the first unit makes the count 1 and the course never leaves
        // that group.
        if (state.placed < group.rangeLeapMin || state.placed > group.rangeLeapMax) {
            return {state.difficulty};
        }
        // Both outcomes are returned, since either may be chosen; Visit and Successors follow each
        // of them.
        if (state.placed < group.rangeLeapMax) {
            return {state.difficulty, state.difficulty + 1};
        }
        return {state.difficulty + 1};
    }

    const LevelScriptable& level_;
    bool story_;
    bool reachedFinal_ = false;
    // For each finished state, the most coins that can still follow. The keys also serve as the
    // list of states a course can reach.
    std::map<State, int> best_;
    // The states of the course being followed right now, from the opener to the current call.
    // Empty again when a walk ends without a rejection.
    std::set<State> onPath_;
    // Results of Stretch by state, room and whether the unit is the first. Callers hold references
    // into it, so entries must not be erased while a result is in use.
    std::map<std::tuple<State, int, bool>, Counts> stretches_;
};

// Objects stay out from their spawn, spawnRelativeOffset ahead of the bird, until they lie
// deSpawnRelativeOffset behind it: no pool may hold fewer than the most records of its template
// any stretch that long of any course holds.
void CheckPoolCapacities(const EnvironmentLoaderSettings& loader, const LevelScriptable& level,
                         CourseExplorer& explorer) {
    // An object spawned 30 ahead and removed 12 behind is out over a length of 42, so that is the
    // stretch to count records in.
    const float reach = loader.spawnRelativeOffset + loader.deSpawnRelativeOffset;
    std::map<const Engine::ObjectTemplate*, int> most;
    explorer.MostAtOnce(reach, most);
    for (std::size_t p = 0; p < loader.poolerCollection.size(); ++p) {
        const EnvironmentLoaderSettings::Pool& pool = loader.poolerCollection[p];
        const auto needed = most.find(pool.objectTemplate);
        // A template the level does not use needs no room. One that is used but has no pool is not
        // seen here, since the loop goes over the pools; CheckPools looks for that.
        if (needed != most.end() && needed->second > pool.capacity) {
            Reject(loader, "/poolerCollection/" + std::to_string(p) + "/capacity",
                   "the pool of '" + pool.objectTemplate->name() + "' holds " +
                       std::to_string(pool.capacity) + " objects, but a course of '" + level.name() +
                       "' can have " + std::to_string(needed->second) + " out at once");
        }
    }
}

// Every level's courses, explored once: whether they can be built (and, for Story, end with at
// most three coins) and, given the loader, whether its pools hold what they put out at once.
void ExploreLevels(const WorldScriptable& world, bool story, const EnvironmentLoaderSettings* loader) {
    for (const LevelScriptable* level : world.levelCollection) {
        // Each level gets an explorer of its own, as the remembered results hold for one level
        // only. Explore comes first because the pool check reads the states it found.
        CourseExplorer explorer(*level, story);
        explorer.Explore();
        if (loader != nullptr) {
            CheckPoolCapacities(*loader, *level, explorer);
        }
    }
}

// Each Story level is its own: a level that plays exactly as an earlier one (the same physics,
// the same groups of the same units, whatever the ids) is a copy a player would meet twice.
void CheckStoryLevelsDiffer(const SensibleDataOnClientSettings& state) {
    // Remembers where a level was found, so that the error can name both places.
    struct Placed {
        const LevelScriptable* level;
        std::size_t world;
        std::size_t index;
    };
    std::vector<Placed> earlier;
    for (std::size_t w = 0; w < state.worldCollection.size(); ++w) {
        const auto& levels = state.worldCollection[w]->levelCollection;
        for (std::size_t l = 0; l < levels.size(); ++l) {
            // Each level is compared with all those before it, across worlds, so every pair is
            // compared once and the later level gets the blame.
            for (const Placed& before : earlier) {
                if (LevelLikeness::SameLevel(*before.level, *levels[l])) {
                    Reject(*levels[l], "",
                           "Story world " + std::to_string(w) + ", level " + std::to_string(l) +
                               ", plays exactly as '" + before.level->name() + "' (world " +
                               std::to_string(before.world) + ", level " + std::to_string(before.index) +
                               "): every Story level needs a course of its own");
                }
            }
            earlier.push_back({levels[l], w, l});
        }
    }
}

// A world that asks for more golden coins than every Story world before it holds could never be
// bought by a player who plays the worlds in order.
void CheckGoldenRequirements(const SensibleDataOnClientSettings& state) {
    // The most coins the worlds so far can hold. With eight levels of at most three coins, a world
    // adds 24: the first world may ask for none, the second for up to 24, the third for up to 48.
    int earlier = 0;
    for (const WorldScriptable* world : state.worldCollection) {
        if (world->collectiblesToOwn > earlier) {
            std::string problem = "'";
            problem.append(world->name())
                .append("' asks for ")
                .append(std::to_string(world->collectiblesToOwn))
                .append(" golden coins, but the Story worlds before it hold at most ")
                .append(std::to_string(earlier));
            Reject(*world, "/collectiblesToOwn", problem);
        }
        // Added after the test, so a world's own coins do not count towards its own price. This is
        // an upper limit and not the number of coins the levels really hold.
        earlier += maximumGoldenCoinsPerLevel * static_cast<int>(world->levelCollection.size());
    }
}

// The order inside matters little for the result, but the number of worlds and of levels is
// checked before the walks, so a badly sized list is reported as such. A null loader leaves out
// the pool capacities.
void CheckWorlds(const SensibleDataOnClientSettings& state, const EnvironmentLoaderSettings* loader) {
    if (state.worldCollection.size() <= lastExpertWorld) {
        Reject(state, "/worldCollection",
               "the game needs at least " + std::to_string(lastExpertWorld + 1) + " Story worlds (" +
                   std::to_string(firstExpertWorld) + " to " + std::to_string(lastExpertWorld) +
                   " are the expert worlds), found " + std::to_string(state.worldCollection.size()));
    }
    for (std::size_t w = 0; w < state.worldCollection.size(); ++w) {
        const bool expertPlace = w >= firstExpertWorld && w <= lastExpertWorld;
        // Works both ways: a world in an expert place must be marked as one, and a world anywhere
        // else must not be.
        if (state.worldCollection[w]->IsExpert() != expertPlace) {
            Reject(state, "/worldCollection/" + std::to_string(w),
                   "'" + state.worldCollection[w]->name() + "' is Story world " + std::to_string(w) +
                       (expertPlace ? ", an expert world, but its English name does not contain \"Expert\""
                                    : "; only worlds " + std::to_string(firstExpertWorld) + " to " +
                                          std::to_string(lastExpertWorld) +
                                          " are expert worlds, yet its name marks it as one"));
        }
    }
    if (state.endlessWorldCollection.empty()) {
        Reject(state, "/endlessWorldCollection", "the game needs at least one Endless world");
    }
    for (const WorldScriptable* world : state.worldCollection) {
        // Tested before this world's levels are explored.
        if (world->levelCollection.size() != 8) {
            Reject(*world, "/levelCollection",
                   "a Story world has exactly eight levels, found " +
                       std::to_string(world->levelCollection.size()));
        }
        ExploreLevels(*world, true, loader);
    }
    CheckStoryLevelsDiffer(state);
    CheckGoldenRequirements(state);
    for (const WorldScriptable* world : state.endlessWorldCollection) {
        if (world->levelCollection.empty()) {
            Reject(*world, "/levelCollection", "an Endless world needs at least one level");
        }
        // Not explored as Story: these courses may go on for ever, need no Final unit and have no
        // coin limit. Dead ends and empty units are still refused.
        ExploreLevels(*world, false, loader);
    }
}

// A tile is out from when its right edge comes within spawnRelativeOffset (plus one tile, as
// the row spawns while the edge before it is within reach) until that edge lies
// deSpawnRelativeOffset behind the bird.
void CheckBackdropPoolCapacities(const GameContent& content) {
    const ParallaxLoaderSettings& parallax = content.parallaxLoaderSettings();
    // The right edge of a tile may lie anywhere in this length plus one tile width while the tile
    // is out, and the edges of a row stand one width apart. That is where the needed count below
    // comes from.
    const float reach = parallax.spawnRelativeOffset + parallax.deSpawnRelativeOffset;
    const SensibleDataOnClientSettings& state = content.gameState();
    for (const auto* worlds : {&state.worldCollection, &state.endlessWorldCollection}) {
        for (const WorldScriptable* world : *worlds) {
            const ParallaxWorldScriptable& backdrop = *world->environmentParallaxScriptable;
            for (const auto& [layer, name] : EnumNames::ParallaxTypes) {
                const auto data = backdrop.parallaxDataCollection.find(layer);
                const float width = data != backdrop.parallaxDataCollection.end()
                                        ? data->second.tileValue.x * data->second.xScale
                                        : 0.0f;
                // A layer with no geometry or no width is left out, which also avoids dividing by
                // zero. CheckLooks, which runs after this, reports a layer that is missing from
                // the backdrop.
                if (width <= 0.0f) {
                    continue;
                }
                // A row is laid at a load without despawning: from its first tile to the reach of
                // the load's reference (the menu's, or the first pillar of a level of the world).
                const float layerOrigin = data->second.firstElementPosition.x - layerOriginShift;
                // Starts from the menu and is raised to the farthest opening pillar among the
                // world's levels, so the longest row a load can lay is the one measured.
                float loadReference = menuPosition;
                for (const LevelScriptable* level : world->levelCollection) {
                    const LogicUnitScriptable& opener = *level->logicUnitDifficultyGroupCollection.at(0)
                                                             .logicUnitLevelElementCollection.at(0)
                                                             .logicUnitScriptable;
                    loadReference =
                        std::max(loadReference, opener.pillarLevelSaveDataCollection.at(0).xPosition);
                }
                // For a reference of 0, a spawn offset of 30, a row origin of -10 and tiles 20
                // wide, this is floor(40 / 20 + 0.5) + 1 = 3 tiles.
                const float laidAtLoad =
                    std::floor((loadReference + parallax.spawnRelativeOffset - layerOrigin) / width + 0.5f) +
                    1.0f;
                // The larger of two needs: while the bird flies and right after a load. For a
                // reach of 50 and tiles 20 wide, the edges may lie within 70, which holds floor(50
                // / 20) + 2 = 4 of them; against 3 laid at a load, the pool needs 4.
                const int needed =
                    std::max(static_cast<int>(std::floor(reach / width)) + 2, static_cast<int>(laidAtLoad));
                // CheckPools has already made sure that each layer has a pool, so at() finds one.
                const int capacity = parallax.poolerCollection.at(layer).capacity;
                if (needed > capacity) {
                    Reject(parallax, "/poolerCollection/" + std::string(name) + "/capacity",
                           "the pool of the layer " + std::string(name) + " holds " +
                               std::to_string(capacity) + " tiles, but the backdrop '" + backdrop.name() +
                               "' can have " + std::to_string(needed) + " out at once");
                }
            }
        }
    }
}

// Checks that a pool exists for each template and layer in use. The capacities of the object pools
// were checked during the walks of CheckWorlds; those of the backdrop pools follow at the end.
void CheckPools(const GameContent& content) {
    const EnvironmentLoaderSettings& loader = content.environmentLoaderSettings();
    if (loader.FindPool(loader.pillarInitialTemplate) == nullptr) {
        Reject(loader, "/pillarInitialTemplate",
               "no pool in poolerCollection for '" + loader.pillarInitialTemplate->name() + "'");
    }
    // The pointer names the record, and the field is added here. The error falls on the unit,
    // which names the template, and mentions the loader's file, where the pool would be.
    const auto require = [&](const LogicUnitScriptable& unit, const Engine::ObjectTemplate* objectTemplate,
                             const std::string& pointer) {
        if (loader.FindPool(objectTemplate) == nullptr) {
            Reject(unit, pointer + "/templateReference",
                   "no pool in " + loader.sourceFile().generic_string() + " for the template '" +
                       objectTemplate->name() + "'");
        }
    };
    // Covers every unit in the game state's collection, whether or not a level uses it.
    for (const LogicUnitScriptable* unit : content.gameState().logicUnitCollection) {
        for (std::size_t i = 0; i < unit->pillarLevelSaveDataCollection.size(); ++i) {
            require(*unit, unit->pillarLevelSaveDataCollection[i].templateReference,
                    "/pillarLevelSaveDataCollection/" + std::to_string(i));
        }
        for (std::size_t i = 0; i < unit->obstacleLevelSaveDataCollection.size(); ++i) {
            require(*unit, unit->obstacleLevelSaveDataCollection[i].templateReference,
                    "/obstacleLevelSaveDataCollection/" + std::to_string(i));
        }
        for (std::size_t i = 0; i < unit->collectibleLevelSaveDataCollection.size(); ++i) {
            require(*unit, unit->collectibleLevelSaveDataCollection[i].templateReference,
                    "/collectibleLevelSaveDataCollection/" + std::to_string(i));
        }
    }
    const ParallaxLoaderSettings& parallax = content.parallaxLoaderSettings();
    for (const auto& [layer, name] : EnumNames::ParallaxTypes) {
        if (!parallax.poolerCollection.contains(layer)) {
            Reject(parallax, "/poolerCollection", "no pool for the layer " + std::string(name));
        }
    }
    // Last, because it looks up the pool of each layer without testing for it. It also reads the
    // first unit and pillar of each level, which the walks in CheckWorlds have shown to exist.
    CheckBackdropPoolCapacities(content);
}

// A bird put on a pillar (at the match start or a revive) appears above it and drops onto its
// top: the placement must leave the whole bird, its ring of points included, clear of the pillar.
void CheckBirdPlacements(const GameContent& content) {
    const Engine::SoftBody::Settings& bird = content.playerSceneSettings().softBody;
    // The farthest the body extends from its centre: either the core or the ring with the size of
    // its points. A core of 0.3 and a ring of 0.4 with points of 0.1 give 0.5.
    const float reach = std::max(bird.coreRadius, bird.radius + bird.pointRadius);
    for (const LogicUnitScriptable* unit : content.gameState().logicUnitCollection) {
        for (std::size_t i = 0; i < unit->pillarLevelSaveDataCollection.size(); ++i) {
            const PillarLevelSaveData& record = unit->pillarLevelSaveDataCollection[i];
            // Measured from the pillar's top to the bird's centre, which is why it is compared
            // with a reach from the centre.
            const float clearance = record.BirdPlacementHeight() - record.Top();
            // Touching is refused too: a clearance of 0.5 does not pass for a reach of 0.5. The
            // message tells the two cases apart.
            if (clearance <= reach) {
                Reject(*unit, "/pillarLevelSaveDataCollection/" + std::to_string(i),
                       "a bird placed on pillar record " + std::to_string(i) + " of '" + unit->name() +
                           "' would start " + Decimal(clearance) +
                           " above the pillar's top, but it reaches " + Decimal(reach) +
                           " below its centre: it would " +
                           (clearance < reach ? "start inside the pillar" : "touch the pillar"));
            }
        }
    }
}

void CheckBackdrop(const ParallaxWorldScriptable& backdrop) {
    for (const auto& [layer, name] : EnumNames::ParallaxTypes) {
        if (!backdrop.parallaxDataCollection.contains(layer)) {
            Reject(backdrop, "/parallaxDataCollection", "no geometry for the layer " + std::string(name));
        }
    }
    const auto& elements = backdrop.parallaxUnitLevelElementCollection;
    if (elements.empty()) {
        Reject(backdrop, "/parallaxUnitLevelElementCollection", "a backdrop needs at least one unit");
    }
    // Each unit must have a picture for every layer and must leave at least one unit that may
    // follow it.
    for (std::size_t e = 0; e < elements.size(); ++e) {
        const ParallaxUnitScriptable* unit = elements[e].parallaxUnitScriptable;
        for (const auto& [layer, name] : EnumNames::ParallaxTypes) {
            if (!unit->spriteCollection.contains(layer)) {
                Reject(*unit, "/spriteCollection", "no picture for the layer " + std::string(name));
            }
        }
        // The unit itself is among the candidates, so a backdrop of a single unit passes as long
        // as that unit does not exclude itself.
        const bool anyLeft =
            std::any_of(elements.begin(), elements.end(), [&](const ParallaxUnitLevelElement& other) {
                return !elements[e].Excludes(other.parallaxUnitScriptable);
            });
        if (!anyLeft) {
            Reject(backdrop,
                   "/parallaxUnitLevelElementCollection/" + std::to_string(e) +
                       "/parallaxUnitExclusionCollection",
                   "after '" + unit->name() + "' no backdrop unit is left to choose");
        }
    }
}

// A picture of a backdrop: its file, and its piece when it is one piece of an atlas.
using Picture = std::tuple<std::string, float, float, float, float>;

// A set, so a picture shown by several units or layers counts once. Its order also serves the
// comparison in CheckBackdropsOwnPictures.
std::set<Picture> PicturesOf(const ParallaxWorldScriptable& backdrop) {
    std::set<Picture> pictures;
    for (const ParallaxUnitLevelElement& element : backdrop.parallaxUnitLevelElementCollection) {
        for (const auto& [layer, sprite] : element.parallaxUnitScriptable->spriteCollection) {
            const Engine::Sprite::Piece& piece = sprite->piece;
            // The path is normalised so that two spellings of one file, such as "a/../b.png" and
            // "b.png", are one picture. A picture without a piece gets -1 for its place, which
            // keeps it apart from a piece that begins at 0, 0 of the same file.
            pictures.emplace(sprite->file.lexically_normal().generic_string(),
                             sprite->hasPiece ? piece.x : -1.0f, sprite->hasPiece ? piece.y : -1.0f,
                             piece.width, piece.height);
        }
    }
    return pictures;
}

// Two worlds share a picture when their backdrops' units show the same file (the same piece of
// it) on any layer; a world may share at most a third of the other's pictures (of the smaller
// set, so neither shares more than a third of the other's).
void CheckBackdropsOwnPictures(const std::vector<const WorldScriptable*>& worlds) {
    // Runs parallel to the worlds: the same index means the same world, and the loops below rely
    // on it.
    std::vector<std::set<Picture>> pictures;
    for (const WorldScriptable* world : worlds) {
        pictures.push_back(PicturesOf(*world->environmentParallaxScriptable));
    }
    for (std::size_t later = 1; later < worlds.size(); ++later) {
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            std::vector<Picture> shared;
            // Needs both ranges sorted by the same order, which std::set provides.
            std::set_intersection(pictures[later].begin(), pictures[later].end(), pictures[earlier].begin(),
                                  pictures[earlier].end(), std::back_inserter(shared));
            const std::size_t fewer = std::min(pictures[later].size(), pictures[earlier].size());
            // Multiplying avoids the rounding of an integer division. If the smaller set has 10
            // pictures, 3 shared ones give 9 and pass, while 4 give 12 and are refused. Two worlds
            // with the very same backdrop share everything and fail.
            if (shared.size() * sharedBackdropDenominator > fewer) {
                Reject(*worlds[later], "/environmentParallaxScriptable",
                       "the backdrop of '" + worlds[later]->name() + "' shares " +
                           std::to_string(shared.size()) + " of its pictures with the backdrop of '" +
                           worlds[earlier]->name() + "' (which has " +
                           std::to_string(pictures[earlier].size()) + ", this one " +
                           std::to_string(pictures[later].size()) +
                           "); a world may share at most a third of another's backdrop pictures");
            }
        }
    }
}

// The straight-line distance between two colours, with channels scaled from 0 to 1 up to 0 to 255;
// alpha is left out. A difference of 0.2 in red alone gives 51, below the contrast wanted for
// moving pillars; 0.2 in both red and green gives about 72, which is enough.
float ColourDistance(Engine::Color a, Engine::Color b) {
    const float r = (a.r - b.r) * 255.0f;
    const float g = (a.g - b.g) * 255.0f;
    const float b2 = (a.b - b.b) * 255.0f;
    return std::sqrt(r * r + g * g + b2 * b2);
}

void CheckMovingPillars(const EnvironmentMaterialScriptable& look) {
    const Engine::Color standing = look.pillarStandardMaterial->color;
    const std::pair<const char*, const Engine::Material*> moving[] = {
        {"pillarMovingOnMatchStartedMaterial", look.pillarMovingOnMatchStartedMaterial},
        {"pillarMovingOnPillarReachedMaterial", look.pillarMovingOnPillarReachedMaterial},
    };
    // Each moving colour is compared with the standing one. The two moving colours may be alike.
    for (const auto& [field, material] : moving) {
        const float apart = ColourDistance(material->color, standing);
        if (apart < movingPillarContrast) {
            Reject(look, std::string("/").append(field),
                   "the moving pillars' colour of '" + material->name() + "' stands only " + Decimal(apart) +
                       " from the standing pillars' colour of '" + look.pillarStandardMaterial->name() +
                       "'; a moving pillar needs at least " + Decimal(movingPillarContrast) +
                       " (RGB, 0 to 255 a channel) to be seen moving");
        }
    }
}

// Checks the look of each world by itself and then compares the worlds' backdrops with one
// another. Story and Endless worlds go into one list, Story first, so an Endless world that
// borrows from a Story world is the one blamed.
void CheckLooks(const SensibleDataOnClientSettings& state) {
    std::vector<const WorldScriptable*> worlds;
    for (const auto* list : {&state.worldCollection, &state.endlessWorldCollection}) {
        for (const WorldScriptable* world : *list) {
            CheckBackdrop(*world->environmentParallaxScriptable);
            CheckMovingPillars(*world->environmentMaterialScriptable);
            worlds.push_back(world);
        }
    }
    CheckBackdropsOwnPictures(worlds);
}

void CheckTrailLooks(const GameContent& content) {
    const PlayerSceneSettings& settings = content.playerSceneSettings();
    for (const CharacterScriptable* character : content.gameState().characterCollection) {
        // The collection is keyed by the template itself, so a character needs an entry for
        // exactly the template it refers to. The error falls on the scene settings, where the look
        // has to be added.
        if (!settings.trailCollection.contains(character->trailTemplate)) {
            Reject(settings, "/trailCollection",
                   "no look for the trail template '" + character->trailTemplate->name() +
                       "' of the character '" + character->name() + "'");
        }
    }
}

void CheckCharacter(const CharacterScriptable& character) {
    if (character.particleOnLandingDataCollection.size() != 3) {
        Reject(character, "/particleOnLandingDataCollection",
               "a character has three tap-effect levels, found " +
                   std::to_string(character.particleOnLandingDataCollection.size()));
    }
    // Only this way of unlocking needs a challenge; with any other the field may stay null.
    if (character.acquisitionType == CharacterAcquisitionType::ByChallenge &&
        character.challengeToFace == nullptr) {
        Reject(character, "/challengeToFace", "a character unlocked by a challenge names that challenge");
    }
}

void CheckCharactersAndChallenges(const SensibleDataOnClientSettings& state) {
    if (state.characterCollection.empty()) {
        Reject(state, "/characterCollection", "the game needs at least one character");
    }
    for (const CharacterScriptable* character : state.characterCollection) {
        CheckCharacter(*character);
    }
    // The types are taken as the numbers 0 to 6, seven in all. A type added to the enum is not
    // required here until the upper limit is raised.
    for (int type = 0; type <= 6; ++type) {
        if (!state.challengeCollection.contains(static_cast<ChallengeType>(type))) {
            Reject(state, "/challengeCollection", "no challenge for challenge type " + std::to_string(type));
        }
    }
    // The locked character's panel shows the description in the saved language.
    for (const auto& [type, challenge] : state.challengeCollection) {
        // Goes through the game's own list of languages, so adding a language there makes a
        // description in it required for each challenge.
        for (const Engine::SystemLanguage language : LanguageSettings::Languages) {
            if (!challenge->uiDescriptionCollection.contains(language)) {
                Reject(*challenge, "/uiDescriptionCollection",
                       "the challenge has no " + std::string(Engine::ToString(language)) + " description");
            }
        }
    }
}

bool SameName(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal reads as many characters of the
    // second name as the first one has. The casts to unsigned char are needed because std::tolower
    // is undefined for negative values, which a plain char may hold.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

template <class T>
bool Defines(const Engine::AssetDatabase& database, std::string_view name) {
    // The name is matched against the asset's id without regard to upper or lower case, so "UI
    // Button" finds a group whose id is "ui button".
    const std::vector<T*> all = database.All<T>();
    return std::any_of(all.begin(), all.end(),
                       [name](const T* asset) { return SameName(asset->id(), name); });
}

// With sound groups in the content, every sound and playlist the game plays must be one of them:
// the player settings' sounds, and the names the game's code plays.
void CheckSounds(const GameContent& content) {
    const Engine::AssetDatabase& database = content.database();
    // Content with no sound groups at all skips the whole check, the playlists included. From the
    // first group on, every name below must be defined.
    if (database.All<Engine::SoundGroup>().empty()) {
        return;
    }
    const PlayerGeneralSettings& settings = content.playerSettings();
    const std::pair<const char*, const std::string*> fields[] = {
        {"tapSound", &settings.tapSound},
        {"tapUiCharacterSound", &settings.tapUiCharacterSound},
        {"pillarReachedSound", &settings.pillarReachedSound},
        {"perfectLandingSound", &settings.perfectLandingSound},
        {"perfectLandingProSound", &settings.perfectLandingProSound},
        {"playerDeathSound", &settings.playerDeathSound},
        {"collectibleTakenSound", &settings.collectibleTakenSound},
    };
    for (const auto& [field, name] : fields) {
        if (!Defines<Engine::SoundGroup>(database, *name)) {
            Reject(settings, std::string("/").append(field), "no sound group is named '" + *name + "'");
        }
    }
    // Names the game's code plays directly. They are repeated here by hand, so a sound added in
    // code needs an entry in this list to be checked; the sounds appended below come from the
    // tables of the classes that play them.
    std::vector<const char*> played = {
        "UI Purchase Failed",          "Game Bird Bouncing", "Game Perfect Landing",  "UI Button",
        "Game Level End Collectibles", "Game Coin Pickup",   "Game Endless Highscore"};
    for (const auto& [event, sound] : SoundOnEventManager::GameplaySounds) {
        played.push_back(sound);
    }
    played.push_back(ChallengePopupManager::CompletedSound);
    for (const char* name : played) {
        if (!Defines<Engine::SoundGroup>(database, name)) {
            // No asset holds these names, so the error points at the content root, unlike the
            // settings' sounds above, where a field can be blamed.
            throw Engine::ContentError(
                database.root(), {},
                std::string("the game plays the sound group '") + name + "', which no content file defines");
        }
    }
    for (const char* name : {"Main Menu Music", "Game Ambient Music", "Endless Music"}) {
        if (!Defines<Engine::Playlist>(database, name)) {
            throw Engine::ContentError(
                database.root(), {},
                std::string("the game plays the playlist '") + name + "', which no content file defines");
        }
    }
}

}  // namespace

// Stops at the first problem, as each check throws. CheckWorlds comes first because its walks show
// that every level has an opening unit and every unit in a level has a pillar, which the backdrop
// part of CheckPools then reads directly.
void ContentChecker::Check(const GameContent& content) {
    const SensibleDataOnClientSettings& state = content.gameState();
    CheckWorlds(state, &content.environmentLoaderSettings());
    CheckPools(content);
    CheckBirdPlacements(content);
    CheckLooks(state);
    CheckCharactersAndChallenges(state);
    CheckTrailLooks(content);
    CheckSounds(content);
    content.CheckDefaultProgress();
    CheckUiDocuments(content);
    // Belongs after loading, since it looks up the elements of UI documents by path.
    CheckAspectRatioSettings(content);
    CheckScreenPictures(content.matchScreensSettings());
    CheckTutorialHints(content);
}

// For a database without the rest of a game's content: it looks up assets by type, so a type that
// is absent is simply not checked. Pools, sounds and UI documents are left to Check.
void ContentChecker::CheckAssets(const Engine::AssetDatabase& database) {
    for (const SensibleDataOnClientSettings* state : database.All<SensibleDataOnClientSettings>()) {
        // No loader settings are passed, so the courses are explored without comparing them with
        // pool capacities.
        CheckWorlds(*state, nullptr);
        CheckLooks(*state);
        CheckCharactersAndChallenges(*state);
    }
    // Outside a game state nothing says whether a level is a Story level: its courses are
    // explored by the rules every course follows.
    for (const LevelScriptable* level : database.All<LevelScriptable>()) {
        // Finds dead ends, a missing opener and units without pillars, also in levels that no
        // world lists. Loops, coins and a missing Final unit are not judged here. Levels of a game
        // state are explored a second time, which can only confirm the first result.
        CourseExplorer(*level, false).Explore();
    }
    // Like the characters below, this reaches the assets that no world or game state refers to.
    for (const ParallaxWorldScriptable* backdrop : database.All<ParallaxWorldScriptable>()) {
        CheckBackdrop(*backdrop);
    }
    for (const CharacterScriptable* character : database.All<CharacterScriptable>()) {
        CheckCharacter(*character);
    }
}
