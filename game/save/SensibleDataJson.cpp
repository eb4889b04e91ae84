/*
 * Writes a progress as JSON text and reads it back, filling gaps from the defaults. Writing visits
 * the general fields through ForEachGeneralField and builds the other sections by hand; reading
 * parses the text, then lets Reader build a fresh progress section by section, with the same field
 * list for the general record. A missing or null section is taken from the defaults, and the path
 * of each part so filled is reported to the caller. A value of the wrong kind stops the whole
 * reading with a SerializationException, so a half-read progress does not reach the caller.
 */
#include "game/save/SensibleDataJson.hpp"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Exceptions.hpp"
#include "game/model/EnumNames.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/SensibleDataOnServerSettings.hpp"

namespace {

using OrderedJson = nlohmann::ordered_json;
using Json = nlohmann::json;

std::optional<std::string_view> NameOf(Engine::SystemLanguage language) {
    // ToString answers "Unknown" for a number without a member; only a name that reads back as
    // the same value is a member name.
    const std::string_view name = Engine::ToString(language);
    return Engine::SystemLanguageFromName(name) == language ? std::optional(name) : std::nullopt;
}

// Every field of the general record, in the order the text holds them. Works for reading and
// writing alike (const or not).
template <class General, class Visit>
void ForEachGeneralField(General& general, Visit&& visit) {
    // These keys are the file format. After renaming one, the value in an existing save counts as
    // missing and the default takes its place. Each field's type selects how it is written and
    // read, so a field of a new type needs an overload in GeneralWriter and a branch in
    // GeneralReader.
    visit("CurrentVersion", general.currentVersion);
    visit("MatchesCompleted", general.matchesCompleted);
    visit("RevivesUsed", general.revivesUsed);
    visit("PillarsReached", general.pillarsReached);
    visit("PerfectLandingsDone", general.perfectLandingsDone);
    visit("BestEndlessScore", general.bestEndlessScore);
    visit("TotalLevelCoinsCollected", general.totalLevelCoinsCollected);
    visit("ExpertLevelsReached", general.expertLevelsReached);
    visit("SystemLanguage", general.systemLanguage);
    visit("CurrentCoins", general.currentCoins);
    visit("CurrentWorld", general.currentWorld);
    visit("CurrentGameType", general.currentGameType);
    visit("CurrentLevel", general.currentLevel);
    visit("CurrentCharacter", general.currentCharacter);
}

// A value without a member name is written as its number.
template <class E>
OrderedJson EnumValue(E value, std::optional<std::string_view> name) {
    if (name) {
        return std::string(*name);
    }
    // A number is also how the reader tells this form apart from a name before looking the member
    // up.
    return static_cast<std::int32_t>(value);
}

// The visitor for writing; the field's type picks the overload. Without the one for bool, true
// would convert to int and be written as 1, which the reader's Bool refuses.
struct GeneralWriter {
    OrderedJson& out;
    void operator()(const char* key, int value) const { out[key] = value; }
    void operator()(const char* key, bool value) const { out[key] = value; }
    void operator()(const char* key, Engine::SystemLanguage value) const {
        out[key] = EnumValue(value, NameOf(value));
    }
    void operator()(const char* key, GameType value) const {
        out[key] = EnumValue(value, EnumNames::NameOf(value, EnumNames::GameTypes));
    }
};

// A null map becomes null, which reads back as missing, while an empty map becomes {} and stays a
// map. JSON keys are text, so a key without a name is written as its decimal number, 7 as "7".
template <class Map, class E, std::size_t N>
OrderedJson WriteMap(const std::shared_ptr<Map>& map, const std::pair<E, std::string_view> (&names)[N]) {
    if (!map) {
        return nullptr;
    }
    OrderedJson out = OrderedJson::object();
    for (const auto& [key, value] : *map) {
        const auto name = EnumNames::NameOf(key, names);
        out[name ? std::string(*name) : std::to_string(static_cast<std::int32_t>(key))] = value;
    }
    return out;
}

// A null world still gives an element, so the worlds after it keep their indexes; the reader pairs
// saved and default worlds by index.
OrderedJson WriteWorld(const std::shared_ptr<SensibleDataWorld>& world) {
    if (!world) {
        return nullptr;
    }
    OrderedJson out = OrderedJson::object();
    out["Bought"] = world->Bought();
    // An absent list is written as null, since a default-made JSON value is null.
    out["LevelCollection"] =
        world->LevelCollection() ? OrderedJson(*world->LevelCollection()) : OrderedJson();
    return out;
}

// Raises the same exception type as Parse does for malformed JSON, so callers handle both alike.
// Being noreturn, it can end functions such as Int and Enum, which then need no return value on
// the failing path.
[[noreturn]] void Fail(const std::string& problem) {
    throw Engine::SerializationException("The saved progress cannot be read: " + problem + ".");
}

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

// Reads the parsed text into a fresh progress, completing it from the defaults when given.
class Reader {
public:
    // Either pointer may be null: without defaults nothing is filled in, without a completed list
    // nothing is reported. Neither is owned, so both must outlive the reader.
    Reader(const SensibleDataOnServerSettings* defaults, std::vector<std::string>* completed)
        : defaults_(defaults), completed_(completed) {}

    // Fills a new progress and hands it over at the end, so a failure in a late section discards
    // the earlier ones too. A section that is null in the defaults themselves is treated as if
    // there were no defaults for it.
    std::shared_ptr<SensibleData> Root(const Json& root) {
        if (!root.is_object()) {
            Fail("the text is not a JSON object");
        }
        auto data = std::make_shared<SensibleData>();
        data->SetGeneral(General(Member(root, "General"), defaults_ ? defaults_->general.get() : nullptr));
        data->SetCharacterCollection(Characters(Member(root, "CharacterCollection"),
                                                defaults_ ? defaults_->characterCollection.get() : nullptr));
        data->SetChallengeCollection(Map<ChallengeStatusMap>(
            Member(root, "ChallengeCollection"), defaults_ ? defaults_->challengeCollection.get() : nullptr,
            "ChallengeCollection", EnumNames::ChallengeTypes));
        // Set only when there is a list, so a progress read without one keeps the collection it
        // was constructed with. The other sections are set even when the result is null.
        if (auto worlds = Worlds(Member(root, "WorldCollection"),
                                 defaults_ ? defaults_->worldCollection.get() : nullptr)) {
            data->SetWorldCollection(std::move(worlds));
        }
        data->SetUserFeedbackCollection(
            Map<UserFeedbackMap>(Member(root, "UserFeedbackCollection"),
                                 defaults_ ? defaults_->userFeedbackCollection.get() : nullptr,
                                 "UserFeedbackCollection", EnumNames::FeedbackTypes));
        return data;
    }

private:
    // Null counts as missing.
    static const Json* Member(const Json& object, const char* key) {
        // The pointer leads into the parsed tree and is valid as long as that tree lives. Keys
        // nobody asks for go unnoticed, so extra members in the root, the general record or a
        // world do no harm to the reading.
        const auto found = object.find(key);
        return found == object.end() || found->is_null() ? nullptr : &*found;
    }

    // Paths read like "WorldCollection[2].LevelCollection[5]". A part taken over whole is reported
    // once by its own path, not once for each value inside it.
    void Completed(std::string path) {
        if (completed_ != nullptr) {
            completed_->push_back(std::move(path));
        }
    }

    static int Int(const Json& value, const std::string& path) {
        // The parser stores non-negative integers as unsigned, and these also answer true to
        // is_number_integer, so this test comes first. Read as signed, 18446744073709551615 would
        // become -1 and pass the range check. A number out of range, such as 2147483648, falls
        // through to Fail, as does 3.0, which is a floating-point value.
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                return static_cast<int>(number);
            }
        } else if (value.is_number_integer()) {
            const auto number = value.get<std::int64_t>();
            if (number >= std::numeric_limits<std::int32_t>::min() &&
                number <= std::numeric_limits<std::int32_t>::max()) {
                return static_cast<int>(number);
            }
        }
        Fail(Quoted(path) + " is not a 32-bit integer");
    }

    // Strict on purpose of the format: 0, 1 and "true" are refused, not converted.
    static bool Bool(const Json& value, const std::string& path) {
        if (!value.is_boolean()) {
            Fail(Quoted(path) + " is not true or false");
        }
        return value.get<bool>();
    }

    // A member's number, as a JSON integer or (a map key is always text) as decimal text; none for
    // anything else, a number without a member included.
    template <class E, class NameOfMember>
    static std::optional<E> MemberOfNumber(const Json& value, const NameOfMember& nameOf) {
        std::int64_t number = 0;
        if (value.is_number_integer()) {
            number = value.get<std::int64_t>();
        } else if (value.is_string()) {
            const std::string& text = value.get_ref<const std::string&>();
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, number);
            // The whole text must be the number: "12x" stops before its end, and "" or " 3" does
            // not parse at all, so none of them names a member.
            if (text.empty() || error != std::errc() || stop != end) {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
        // Checked before narrowing; otherwise 4294967297 would be cut down to 1 and pass for the
        // member with that number.
        if (number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
        const auto member = static_cast<E>(static_cast<std::int32_t>(number));
        return nameOf(member) ? std::optional(member) : std::nullopt;
    }

    // By member name, or by a member's number as the platform's reader also accepts; written back
    // by name.
    template <class E>
    static E Enum(const Json& value, const std::string& path, std::optional<E> (*fromName)(std::string_view),
                  std::optional<std::string_view> (*nameOf)(E)) {
        if (!value.is_string() && !value.is_number_integer()) {
            Fail(Quoted(path) + " is not a member name");
        }
        // Text is tried as a name first, then as a number: "3" matches no name, unless a member is
        // called that, and goes on to MemberOfNumber. A JSON integer goes there directly, while
        // true or 1.5 has already been refused above.
        if (value.is_string()) {
            if (const auto member = fromName(value.get_ref<const std::string&>())) {
                return *member;
            }
        }
        if (const auto member = MemberOfNumber<E>(value, nameOf)) {
            return *member;
        }
        // Appended, not concatenated: GCC 12 at -O3 misreads `"'" + text` as an overlapping copy.
        std::string shown =
            value.is_string()
                ? std::string(1, '\'').append(value.get_ref<const std::string&>()).append(1, '\'')
                : value.dump();
        Fail(Quoted(path) + " names no member: " + shown);
    }

    // The reading counterpart of GeneralWriter. It assigns into the record being visited and holds
    // references only, so it must not outlive the visit.
    struct GeneralReader {
        const Json& node;
        bool completing;
        Reader& reader;

        template <class Field>
        void operator()(const char* key, Field& field) const {
            const Json* value = Member(node, key);
            const std::string path = std::string("General.") + key;
            // The field keeps what it already holds: the default's value when the record began as
            // a copy of the defaults, otherwise its initial value. Only the first case is
            // reported.
            if (value == nullptr) {
                if (completing) {
                    reader.Completed(path);
                }
                return;
            }
            // The branch is chosen at compile time because each one assigns a different type. The
            // last one takes whatever type is left to be GameType, so a new field type needs its
            // own branch before it.
            if constexpr (std::is_same_v<Field, int>) {
                field = Int(*value, path);
            } else if constexpr (std::is_same_v<Field, bool>) {
                field = Bool(*value, path);
            } else if constexpr (std::is_same_v<Field, Engine::SystemLanguage>) {
                field = Enum<Engine::SystemLanguage>(*value, path, &Engine::SystemLanguageFromName, &NameOf);
            } else {
                // GameType has to be spelled out: with it given, the two lambdas convert to the
                // function pointers Enum expects, and that conversion requires them to capture
                // nothing.
                field = Enum<GameType>(
                    *value, path,
                    [](std::string_view name) { return EnumNames::FromName(name, EnumNames::GameTypes); },
                    [](GameType type) { return EnumNames::NameOf(type, EnumNames::GameTypes); });
            }
        }
    };

    std::shared_ptr<SensibleDataGeneral> General(const Json* node, const SensibleDataGeneral* fallback) {
        if (node == nullptr) {
            if (fallback == nullptr) {
                return nullptr;
            }
            Completed("General");
            // A copy, so that later changes to the progress do not reach the defaults.
            return std::make_shared<SensibleDataGeneral>(*fallback);
        }
        if (!node->is_object()) {
            Fail("'General' is not an object");
        }
        // Starts from the defaults and lets the saved fields overwrite them. A saved record
        // holding nothing but "CurrentCoins": 50 gives 50 coins, the defaults' values for the
        // other 13 fields, and 13 reported paths.
        auto general = fallback ? std::make_shared<SensibleDataGeneral>(*fallback)
                                : std::make_shared<SensibleDataGeneral>();
        ForEachGeneralField(*general, GeneralReader{*node, fallback != nullptr, *this});
        return general;
    }

    std::shared_ptr<CharacterFlagList> Characters(const Json* node, const CharacterFlagList* fallback) {
        if (node == nullptr) {
            if (fallback == nullptr) {
                return nullptr;
            }
            Completed("CharacterCollection");
            return std::make_shared<CharacterFlagList>(*fallback);
        }
        if (!node->is_array()) {
            Fail("'CharacterCollection' is not an array");
        }
        auto characters = std::make_shared<CharacterFlagList>();
        characters->reserve(node->size());
        for (std::size_t index = 0; index < node->size(); ++index) {
            // A null element is not treated as missing here: Bool refuses it and the reading
            // fails.
            characters->push_back(Bool((*node)[index], "CharacterCollection[" + std::to_string(index) + "]"));
        }
        // Saved flags keep their positions and the defaults supply the tail. With two saved and
        // four default flags, indexes 2 and 3 are added and reported; a saved list longer than the
        // defaults is kept whole.
        for (std::size_t index = characters->size(); fallback != nullptr && index < fallback->size();
             ++index) {
            characters->push_back((*fallback)[index]);
            Completed("CharacterCollection[" + std::to_string(index) + "]");
        }
        return characters;
    }

    // Serves the challenge and feedback collections. Unlike unknown members elsewhere, a key that
    // names no member fails the reading.
    template <class MapType, class E, std::size_t N>
    std::shared_ptr<MapType> Map(const Json* node, const MapType* fallback, const std::string& path,
                                 const std::pair<E, std::string_view> (&names)[N]) {
        if (node == nullptr) {
            if (fallback == nullptr) {
                return nullptr;
            }
            Completed(path);
            return std::make_shared<MapType>(*fallback);
        }
        if (!node->is_object()) {
            Fail(Quoted(path) + " is not an object");
        }
        auto map = std::make_shared<MapType>();
        // Two keys can mean one member, once by name and once by number; the later one then wins.
        // The parsed object iterates in sorted order, where digits come before letters, so the
        // entry under the name prevails.
        for (const auto& [name, value] : node->items()) {
            auto key = EnumNames::FromName(name, names);
            if (!key) {
                // Wrapping the key as a JSON string sends it down the decimal-text path of
                // MemberOfNumber.
                key = MemberOfNumber<E>(Json(name),
                                        [&names](E member) { return EnumNames::NameOf(member, names); });
            }
            if (!key) {
                Fail(Quoted(path) + " has the key '" + name + "', which names no member");
            }
            (*map)[*key] = Bool(value, path + "." + name);
        }
        if (fallback != nullptr) {
            for (const auto& [key, value] : *fallback) {
                // emplace leaves an existing key alone, so the saved value stands and just the
                // added keys are reported. If the save has one challenge as true and the defaults
                // hold it and another as false, the first stays true and the second is added as
                // false.
                if (map->emplace(key, value).second) {
                    const auto name = EnumNames::NameOf(key, names);
                    Completed(path + "." +
                              (name ? std::string(*name) : std::to_string(static_cast<int>(key))));
                }
            }
        }
        return map;
    }

    // Gives the copy a level list of its own, so that recording a level in the progress cannot
    // change the defaults.
    static std::shared_ptr<SensibleDataWorld> CopyOf(const SensibleDataWorld& world) {
        auto copy = std::make_shared<SensibleDataWorld>(world);
        if (world.LevelCollection()) {
            copy->SetLevelCollection(std::make_shared<LevelRecordList>(*world.LevelCollection()));
        }
        return copy;
    }

    // Completed by index like the character flags: three saved records against five defaults gain
    // indexes 3 and 4. Existing records are not compared with the defaults, even where they
    // differ.
    std::shared_ptr<LevelRecordList> Levels(const Json* node, const LevelRecordList* fallback,
                                            const std::string& path) {
        if (node == nullptr) {
            if (fallback == nullptr) {
                return nullptr;
            }
            Completed(path);
            return std::make_shared<LevelRecordList>(*fallback);
        }
        if (!node->is_array()) {
            Fail(Quoted(path) + " is not an array");
        }
        auto levels = std::make_shared<LevelRecordList>();
        levels->reserve(node->size());
        for (std::size_t index = 0; index < node->size(); ++index) {
            levels->push_back(Int((*node)[index], path + "[" + std::to_string(index) + "]"));
        }
        for (std::size_t index = levels->size(); fallback != nullptr && index < fallback->size(); ++index) {
            levels->push_back((*fallback)[index]);
            Completed(path + "[" + std::to_string(index) + "]");
        }
        return levels;
    }

    std::shared_ptr<SensibleDataWorld> World(const Json& node, const SensibleDataWorld* fallback,
                                             const std::string& path) {
        // Array elements arrive here without passing through Member, so null has to be handled
        // separately. It stands for the default world at the same index; where there is none, the
        // reading fails, because an element cannot be left out without shifting those after it.
        if (node.is_null()) {
            if (fallback == nullptr) {
                Fail(Quoted(path) + " is null");
            }
            Completed(path);
            return CopyOf(*fallback);
        }
        if (!node.is_object()) {
            Fail(Quoted(path) + " is not an object");
        }
        // Begins empty, not as a copy of the default, so each part is taken from the save or the
        // defaults explicitly. A member added to the world needs its own step here, or it would be
        // lost on reading.
        auto world = std::make_shared<SensibleDataWorld>();
        if (const Json* bought = Member(node, "Bought")) {
            world->SetBought(Bool(*bought, path + ".Bought"));
        } else if (fallback != nullptr) {
            world->SetBought(fallback->Bought());
            Completed(path + ".Bought");
        }
        world->SetLevelCollection(Levels(Member(node, "LevelCollection"),
                                         fallback ? fallback->LevelCollection().get() : nullptr,
                                         path + ".LevelCollection"));
        return world;
    }

    std::shared_ptr<WorldRecordList> Worlds(const Json* node, const WorldRecordList* fallback) {
        // Answers null past the end of the defaults, for a null entry, and without defaults, so
        // callers need one check for all three.
        const auto fallbackWorld = [fallback](std::size_t index) -> const SensibleDataWorld* {
            return fallback != nullptr && index < fallback->size() ? (*fallback)[index].get() : nullptr;
        };
        if (node == nullptr) {
            if (fallback == nullptr) {
                return nullptr;
            }
            Completed("WorldCollection");
            auto worlds = std::make_shared<WorldRecordList>();
            // Copied world by world, since copying the list alone would share the world objects
            // with the defaults. Null entries stay in place to keep the indexes.
            for (const auto& world : *fallback) {
                worlds->push_back(world ? CopyOf(*world) : nullptr);
            }
            return worlds;
        }
        if (!node->is_array()) {
            Fail("'WorldCollection' is not an array");
        }
        auto worlds = std::make_shared<WorldRecordList>();
        worlds->reserve(node->size());
        for (std::size_t index = 0; index < node->size(); ++index) {
            worlds->push_back(World((*node)[index], fallbackWorld(index),
                                    "WorldCollection[" + std::to_string(index) + "]"));
        }
        // Adds the default worlds beyond the saved ones: with two saved and three defaults, index
        // 2 is copied and reported. The loop also stops at a null entry in the defaults.
        for (std::size_t index = worlds->size(); fallbackWorld(index) != nullptr; ++index) {
            worlds->push_back(CopyOf(*fallbackWorld(index)));
            Completed("WorldCollection[" + std::to_string(index) + "]");
        }
        return worlds;
    }

    const SensibleDataOnServerSettings* defaults_;
    std::vector<std::string>* completed_;
};

// The shared path of Read and ReadCompleted. The parsed tree stays alive here for the whole
// reading, as Reader works with pointers into it.
std::shared_ptr<SensibleData> Parse(std::string_view text, const SensibleDataOnServerSettings* defaults,
                                    std::vector<std::string>* completed) {
    Json root;
    try {
        // Only the parser's own exceptions are translated; Reader runs outside the try, so its
        // messages, which name the offending path, arrive unchanged.
        root = Json::parse(text);
    } catch (const Json::exception& failure) {
        throw Engine::SerializationException(std::string("The saved progress is not valid JSON: ") +
                                             failure.what());
    }
    return Reader(defaults, completed).Root(root);
}

}  // namespace

std::string SensibleDataJson::Write(const SensibleData& data) {
    // The ordered object keeps members in the order they are assigned, so the order of the
    // statements below is the order in the text. All five sections are written even when absent,
    // as null.
    OrderedJson root = OrderedJson::object();
    if (const auto& general = data.General()) {
        OrderedJson out = OrderedJson::object();
        // as_const makes the shared field list work on a const record, so writing cannot alter the
        // progress.
        ForEachGeneralField(std::as_const(*general), GeneralWriter{out});
        root["General"] = std::move(out);
    } else {
        root["General"] = nullptr;
    }
    root["CharacterCollection"] =
        data.CharacterCollection() ? OrderedJson(*data.CharacterCollection()) : OrderedJson();
    root["ChallengeCollection"] = WriteMap(data.ChallengeCollection(), EnumNames::ChallengeTypes);
    if (const auto& worlds = data.WorldCollection()) {
        OrderedJson out = OrderedJson::array();
        for (const auto& world : *worlds) {
            out.push_back(WriteWorld(world));
        }
        root["WorldCollection"] = std::move(out);
    } else {
        root["WorldCollection"] = nullptr;
    }
    root["UserFeedbackCollection"] = WriteMap(data.UserFeedbackCollection(), EnumNames::FeedbackTypes);
    return root.dump();
}

// Without defaults, absent parts stay absent and no paths are reported; a null world fails, having
// nothing to stand in for it.
std::shared_ptr<SensibleData> SensibleDataJson::Read(std::string_view text) {
    return Parse(text, nullptr, nullptr);
}

// What is taken from the defaults is copied, so the result does not depend on them after the call.
// Paths are appended to the completed list, which is not cleared first and may hold some even when
// the reading fails.
std::shared_ptr<SensibleData> SensibleDataJson::ReadCompleted(std::string_view text,
                                                              const SensibleDataOnServerSettings& defaults,
                                                              std::vector<std::string>* completed) {
    return Parse(text, &defaults, completed);
}
