/*
 * Translates between enumeration members and their text by searching constexpr tables from front
 * to back. NameOf takes a member and yields its name, FromName takes a name and yields its member,
 * and both work on whichever table the caller passes. A failed search gives an empty optional, so
 * the caller decides whether that is an error. The tables are written out by hand except
 * GameEvents, which is computed at compile time from GameEventTable; a new enumerator elsewhere
 * has no name until its pair is added here.
 */
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/physics/ForceMode.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/tween/TweenTypes.hpp"
#include "game/model/ChallengeType.hpp"
#include "game/model/CharacterAcquisitionType.hpp"
#include "game/model/CharacterPartType.hpp"
#include "game/model/GameEvent.hpp"
#include "game/model/GameType.hpp"
#include "game/model/ParallaxType.hpp"
#include "game/model/UserFeedbackType.hpp"

// The member names of the enumerations, one table each: content files and saved files name
// members by them. A table lists (member, name) pairs.
namespace EnumNames {

// The strings are matched as they stand, so changing one makes FromName miss it in files that
// carry the old spelling. The order of the pairs does not affect either search.
inline constexpr std::pair<Engine::MeshShape, std::string_view> MeshShapes[] = {
    {Engine::MeshShape::Box, "Box"},         {Engine::MeshShape::Sphere, "Sphere"},
    {Engine::MeshShape::Capsule, "Capsule"}, {Engine::MeshShape::Cylinder, "Cylinder"},
    {Engine::MeshShape::Cone, "Cone"},       {Engine::MeshShape::RoundedBox, "RoundedBox"},
    {Engine::MeshShape::Pillar, "Pillar"},   {Engine::MeshShape::Coin, "Coin"}};

inline constexpr std::pair<Engine::LoopType, std::string_view> LoopTypes[] = {
    {Engine::LoopType::Restart, "Restart"},
    {Engine::LoopType::Yoyo, "Yoyo"},
    {Engine::LoopType::Incremental, "Incremental"}};

inline constexpr std::pair<Engine::ForceMode, std::string_view> ForceModes[] = {
    {Engine::ForceMode::Force, "Force"},
    {Engine::ForceMode::Acceleration, "Acceleration"},
    {Engine::ForceMode::Impulse, "Impulse"},
    {Engine::ForceMode::VelocityChange, "VelocityChange"}};

inline constexpr std::pair<ParallaxType, std::string_view> ParallaxTypes[] = {
    {ParallaxType::Furthest, "Furthest"}, {ParallaxType::Mid, "Mid"}, {ParallaxType::Closest, "Closest"}};

inline constexpr std::pair<CharacterPartType, std::string_view> PartTypes[] = {
    {CharacterPartType::Body, "Body"},         {CharacterPartType::Beak, "Beak"},
    {CharacterPartType::LeftWing, "LeftWing"}, {CharacterPartType::RightWing, "RightWing"},
    {CharacterPartType::LeftEye, "LeftEye"},   {CharacterPartType::RightEye, "RightEye"},
    {CharacterPartType::Tuft, "Tuft"}};

inline constexpr std::pair<CharacterAcquisitionType, std::string_view> AcquisitionTypes[] = {
    {CharacterAcquisitionType::Free, "Free"},
    {CharacterAcquisitionType::ByCoin, "ByCoin"},
    {CharacterAcquisitionType::ByChallenge, "ByChallenge"},
    {CharacterAcquisitionType::ByAdVideoSeen, "ByAdVideoSeen"}};

inline constexpr std::pair<ChallengeType, std::string_view> ChallengeTypes[] = {
    {ChallengeType::None, "None"},
    {ChallengeType::CollectAllTheGoldenCoinsInTheGame, "CollectAllTheGoldenCoinsInTheGame"},
    {ChallengeType::ScoreXValueOrMoreInEndlessMode, "ScoreXValueOrMoreInEndlessMode"},
    {ChallengeType::BounceOnXValuePillars, "BounceOnXValuePillars"},
    {ChallengeType::ReviveLostBirdXValueTimes, "ReviveLostBirdXValueTimes"},
    {ChallengeType::ReachExpertLevels, "ReachExpertLevels"},
    {ChallengeType::ExecuteXValuePerfectLandings, "ExecuteXValuePerfectLandings"},
    {ChallengeType::PlayXLevels, "PlayXLevels"}};
// The subspan below drops the first pair by position, not by value. This stops the build if None
// leaves the front, where a real challenge would be dropped in its place.
static_assert(ChallengeTypes[0].first == ChallengeType::None);
// The challenges content may author: every member but None, which stands for no challenge.
inline constexpr auto AuthoredChallengeTypes = std::span(ChallengeTypes).subspan<1>();

inline constexpr std::pair<GameType, std::string_view> GameTypes[] = {{GameType::Story, "Story"},
                                                                      {GameType::Endless, "Endless"}};

inline constexpr std::pair<UserFeedbackType, std::string_view> FeedbackTypes[] = {
    {UserFeedbackType::Music, "Music"},
    {UserFeedbackType::SoundEffect, "SoundEffect"},
    {UserFeedbackType::Vibration, "Vibration"}};

// Authored triggers name an event by member ("LevelLoad"), like every other enumeration; the
// names are GameEventTable's, not a copy.
inline constexpr auto GameEvents = [] {
    // Until the loop fills it, a slot holds number 0, which is MenuViewOpened, with an empty name,
    // so the loop has to reach every slot.
    std::array<std::pair<GameEvent, std::string_view>, std::size(GameEventTable)> names{};
    for (std::size_t index = 0; index < names.size(); ++index) {
        // Takes memberName rather than busName: number 17 is found as "NormalLanding", not as
        // "Pillar Reached".
        names[index] = {GameEventTable[index].gameEvent, GameEventTable[index].memberName};
    }
    return names;
}();

// The name of a member; none for a number outside the table.
template <class Names, class E>
constexpr std::optional<std::string_view> NameOf(E value, const Names& names) {
    for (const auto& [member, name] : names) {
        if (member == value) {
            return name;
        }
    }
    // GameEvent number 4, for example, is not listed, so a search of GameEvents ends here.
    return std::nullopt;
}

// The member of a name; none for a name outside the table (names are exact and case-sensitive).
template <class Names>
constexpr auto FromName(std::string_view text, const Names& names) {
    using Member = std::remove_cvref_t<decltype(std::begin(names)->first)>;
    // With GameEvents, "LevelLoad" is found but "Level Load" is not. "None" is found in
    // ChallengeTypes but not in AuthoredChallengeTypes, so the table passed decides what is
    // accepted.
    for (const auto& [member, name] : names) {
        if (name == text) {
            return std::optional<Member>(member);
        }
    }
    // The return type is deduced, so both returns must spell the same optional type; a plain
    // std::nullopt here would not compile.
    return std::optional<Member>();
}

}  // namespace EnumNames
