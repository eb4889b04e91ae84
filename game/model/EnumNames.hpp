#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/AssetReader.hpp"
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

// The member names content files use for the enumerations.
namespace EnumNames {

inline constexpr std::pair<Engine::MeshShape, std::string_view> MeshShapes[] = {
    {Engine::MeshShape::Box, "Box"},         {Engine::MeshShape::Sphere, "Sphere"},
    {Engine::MeshShape::Capsule, "Capsule"}, {Engine::MeshShape::Cylinder, "Cylinder"},
    {Engine::MeshShape::Cone, "Cone"},       {Engine::MeshShape::RoundedBox, "RoundedBox"}};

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
    {ChallengeType::CollectAllTheGoldenCoinsInTheGame, "CollectAllTheGoldenCoinsInTheGame"},
    {ChallengeType::ScoreXValueOrMoreInEndlessMode, "ScoreXValueOrMoreInEndlessMode"},
    {ChallengeType::BounceOnXValuePillars, "BounceOnXValuePillars"},
    {ChallengeType::ReviveLostBirdXValueTimes, "ReviveLostBirdXValueTimes"},
    {ChallengeType::ReachExpertLevels, "ReachExpertLevels"},
    {ChallengeType::ExecuteXValuePerfectLandings, "ExecuteXValuePerfectLandings"},
    {ChallengeType::PlayXLevels, "PlayXLevels"}};

inline constexpr std::pair<GameType, std::string_view> GameTypes[] = {{GameType::Story, "Story"},
                                                                      {GameType::Endless, "Endless"}};

inline constexpr std::pair<UserFeedbackType, std::string_view> FeedbackTypes[] = {
    {UserFeedbackType::Music, "Music"},
    {UserFeedbackType::SoundEffect, "SoundEffect"},
    {UserFeedbackType::Vibration, "Vibration"}};

// Authored triggers name an event by member ("LevelLoad"), like every other enumeration; the
// names are GameEventTable's, not a copy.
inline constexpr auto GameEvents = [] {
    std::array<std::pair<GameEvent, std::string_view>, std::size(GameEventTable)> names{};
    for (std::size_t index = 0; index < names.size(); ++index) {
        names[index] = {GameEventTable[index].gameEvent, GameEventTable[index].memberName};
    }
    return names;
}();

// A member named by an object key (the key itself is the name, so errors point at the value).
template <class E, std::size_t N>
E ParseMember(const Engine::AssetReader& at, const std::string& name,
              const std::pair<E, std::string_view> (&names)[N]) {
    for (const auto& [value, memberName] : names) {
        if (memberName == name) {
            return value;
        }
    }
    at.Fail({}, "'" + name + "' is not a known name here");
}

}  // namespace EnumNames
