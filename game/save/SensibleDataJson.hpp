#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SensibleData;
class SensibleDataOnServerSettings;

// The saved progress as JSON text, compact, keys in declaration order:
//   {"General":{"CurrentVersion":..,...,"CurrentCharacter":..},"CharacterCollection":[true,..],
//    "ChallengeCollection":{"PlayXLevels":false,..},"WorldCollection":[{"Bought":..,
//    "LevelCollection":[..]},..],"UserFeedbackCollection":{"Music":true,..}}
// Enumerations are written by member name, map keys in enumeration order, an absent collection as
// null; worldIndex is never written. Reading matches keys by name and ignores unknown ones; an
// enumeration value or map key may also give a member's number ("SystemLanguage":10, "4":true). A
// value of the wrong type, a name or number of no member or text that is not one JSON object throws
// Engine::SerializationException naming the value. Null reads as absent.
class SensibleDataJson {
public:
    static std::string Write(const SensibleData& data);

    // What the text lacks stays empty: absent collections, zeros, false.
    static std::shared_ptr<SensibleData> Read(std::string_view text);

    // What the text lacks is taken from the defaults (copied, never shared): missing records and
    // keys, and the tail of every list shorter than the default's (characters and worlds added
    // since, levels of a world). What the text holds is kept. The names of the values taken from
    // the defaults ("General.CurrentLevel", "WorldCollection[12]") are appended to completed.
    static std::shared_ptr<SensibleData> ReadCompleted(std::string_view text,
                                                       const SensibleDataOnServerSettings& defaults,
                                                       std::vector<std::string>* completed = nullptr);
};
