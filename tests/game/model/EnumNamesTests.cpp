/*
 * Holds the tables that pair enumeration members with names to their promises in both directions.
 * One template walks a table's rows and converts each name to its member and back, while a second
 * walks a range of numbers and looks for members that no row covers. The last two tests fix exact
 * matching and the relation between the two challenge tables. The tests share no state and read
 * the EnumNames tables directly.
 */
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "game/model/EnumNames.hpp"

namespace {

// Every row reads back both ways, and no name or number appears twice.
template <class Names>
void ExpectRoundTrip(const Names& names, const char* table) {
    // Both sets last for one call, so repeats are sought within a table and not between tables:
    // "None" could stand in two of them. The insert reports false when the value was already
    // there.
    std::set<std::string_view> seenNames;
    std::set<long long> seenNumbers;
    for (const auto& [member, name] : names) {
        EXPECT_FALSE(name.empty()) << table;
        EXPECT_TRUE(seenNames.insert(name).second) << table << ": " << name;
        // Casting to long long gives members of different enumerations one key type, so the same
        // set type serves each table.
        EXPECT_TRUE(seenNumbers.insert(static_cast<long long>(member)).second) << table << ": " << name;
        // The look-up returns an optional, so a name that is not found fails this comparison as
        // well.
        EXPECT_EQ(EnumNames::FromName(name, names), member) << table << ": " << name;
        EXPECT_EQ(EnumNames::NameOf(member, names), name) << table;
    }
}

TEST(EnumNames, EveryTableReadsBackBothWaysAndNamesEachMemberOnce) {
    ExpectRoundTrip(EnumNames::MeshShapes, "MeshShapes");
    ExpectRoundTrip(EnumNames::LoopTypes, "LoopTypes");
    ExpectRoundTrip(EnumNames::ForceModes, "ForceModes");
    ExpectRoundTrip(EnumNames::ParallaxTypes, "ParallaxTypes");
    ExpectRoundTrip(EnumNames::PartTypes, "PartTypes");
    ExpectRoundTrip(EnumNames::AcquisitionTypes, "AcquisitionTypes");
    ExpectRoundTrip(EnumNames::ChallengeTypes, "ChallengeTypes");
    ExpectRoundTrip(EnumNames::AuthoredChallengeTypes, "AuthoredChallengeTypes");
    ExpectRoundTrip(EnumNames::GameTypes, "GameTypes");
    ExpectRoundTrip(EnumNames::FeedbackTypes, "FeedbackTypes");
    ExpectRoundTrip(EnumNames::GameEvents, "GameEvents");
}

// These enumerations number their members without gaps, so a row dropped from a table shows as
// a number without a name.
template <class Names, class E>
void ExpectEveryNumberNamed(const Names& names, E first, E last, const char* table) {
    // Walking numbers instead of rows finds what the round trip cannot, a member without a row.
    // Both ends are included, and a first above last would check nothing.
    for (auto number = static_cast<std::int32_t>(first); number <= static_cast<std::int32_t>(last);
         ++number) {
        EXPECT_TRUE(EnumNames::NameOf(static_cast<E>(number), names).has_value()) << table << ": " << number;
    }
}

TEST(EnumNames, NoMemberIsLeftOutOfItsTable) {
    // The ends are written by hand, so a member added beyond an end is checked only once its range
    // here is widened.
    ExpectEveryNumberNamed(EnumNames::ParallaxTypes, ParallaxType::Furthest, ParallaxType::Closest,
                           "ParallaxTypes");
    ExpectEveryNumberNamed(EnumNames::PartTypes, CharacterPartType::Body, CharacterPartType::Tuft,
                           "PartTypes");
    ExpectEveryNumberNamed(EnumNames::ChallengeTypes, ChallengeType::None, ChallengeType::PlayXLevels,
                           "ChallengeTypes");
    ExpectEveryNumberNamed(EnumNames::GameTypes, GameType::Story, GameType::Endless, "GameTypes");
    ExpectEveryNumberNamed(EnumNames::FeedbackTypes, UserFeedbackType::Music, UserFeedbackType::Vibration,
                           "FeedbackTypes");
    // CharacterAcquisitionType skips 1.
    for (const CharacterAcquisitionType member :
         {CharacterAcquisitionType::Free, CharacterAcquisitionType::ByCoin,
          CharacterAcquisitionType::ByChallenge, CharacterAcquisitionType::ByAdVideoSeen}) {
        EXPECT_TRUE(EnumNames::NameOf(member, EnumNames::AcquisitionTypes).has_value())
            << static_cast<int>(member);
    }
}

TEST(EnumNames, NamesAreExactAndNumbersOutsideTheTableHaveNone) {
    // A wrong case, a space on either side and an empty name all miss, so a look-up neither trims
    // nor folds case.
    for (const std::string_view name : {"story", "Story ", " Story", "", "STORY"}) {
        EXPECT_EQ(EnumNames::FromName(name, EnumNames::GameTypes), std::nullopt) << "'" << name << "'";
    }
    // The casts build values that no row holds, which must give an empty optional and not a
    // neighbouring name.
    EXPECT_EQ(EnumNames::NameOf(static_cast<GameType>(2), EnumNames::GameTypes), std::nullopt);
    EXPECT_EQ(EnumNames::NameOf(static_cast<ChallengeType>(-2), EnumNames::ChallengeTypes), std::nullopt);
    // Events are named by member here; the bus name is something else.
    EXPECT_EQ(EnumNames::FromName("Level Load", EnumNames::GameEvents), std::nullopt);
    EXPECT_EQ(EnumNames::FromName("LevelLoad", EnumNames::GameEvents), GameEvent::LevelLoad);
}

TEST(EnumNames, AuthoredChallengesAreEveryChallengeButNone) {
    EXPECT_EQ(EnumNames::FromName("None", EnumNames::ChallengeTypes), ChallengeType::None);
    EXPECT_EQ(EnumNames::FromName("None", EnumNames::AuthoredChallengeTypes), std::nullopt);
    // One row fewer, no "None", and each remaining row found in the full table with the same
    // member: together these prove the two tables differ by exactly that row.
    EXPECT_EQ(EnumNames::AuthoredChallengeTypes.size() + 1, std::size(EnumNames::ChallengeTypes));
    for (const auto& [member, name] : EnumNames::AuthoredChallengeTypes) {
        EXPECT_EQ(EnumNames::FromName(name, EnumNames::ChallengeTypes), member) << name;
    }
}

}  // namespace
