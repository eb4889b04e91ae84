/*
 * Checks the saved start against the catalogues and swaps indexes that do not fit for the
 * defaults, directly in the saved object. KeepInContent goes from world to level because a level
 * can be looked up only in a world that exists. Each change leaves a text, and Warning joins these
 * into one line.
 */
#include "game/match/SavedStartRepair.hpp"

#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/EnumNames.hpp"
#include "game/model/SensibleDataGeneral.hpp"
#include "game/model/WorldScriptable.hpp"

namespace {

// Index 7 fits a count of 8, while 8 and -1 do not; with a count of 0 nothing fits.
bool Within(int index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

const std::vector<WorldScriptable*>& WorldsOf(GameType gameType,
                                              const SensibleDataOnClientSettings& content) {
    return gameType == GameType::Endless ? content.endlessWorldCollection : content.worldCollection;
}

bool WorldExists(const SensibleDataGeneral& general, const SensibleDataOnClientSettings& content) {
    return Within(general.currentWorld, WorldsOf(general.currentGameType, content).size());
}

// Indexes the world list unchecked, so it may be called only once WorldExists holds.
bool LevelExists(const SensibleDataGeneral& general, const SensibleDataOnClientSettings& content) {
    const auto& worlds = WorldsOf(general.currentGameType, content);
    return Within(general.currentLevel,
                  worlds[static_cast<std::size_t>(general.currentWorld)]->levelCollection.size());
}

std::string NameOf(GameType gameType) {
    // A value without a known name, as a damaged save can hold, is written as its number.
    const auto name = EnumNames::NameOf(gameType, EnumNames::GameTypes);
    return name ? std::string(*name) : std::to_string(static_cast<int>(gameType));
}

// Sets the field to the default's value and records the change, when they differ.
template <class Value>
void Replace(Value& field, Value fallback, const char* key, std::vector<std::string>& replaced) {
    // A field already at the default adds no entry, so trying the same key twice cannot report it
    // twice.
    if (field == fallback) {
        return;
    }
    if constexpr (std::is_same_v<Value, GameType>) {
        replaced.push_back(std::string(key) + " " + NameOf(field) + " -> " + NameOf(fallback));
    } else {
        replaced.push_back(std::string(key) + " " + std::to_string(field) + " -> " +
                           std::to_string(fallback));
    }
    field = fallback;
}

}  // namespace

std::vector<std::string> SavedStartRepair::KeepInContent(SensibleDataGeneral& saved,
                                                         const SensibleDataGeneral& defaults,
                                                         const SensibleDataOnClientSettings& content) {
    std::vector<std::string> replaced;
    if (!WorldExists(saved, content)) {
        Replace(saved.currentWorld, defaults.currentWorld, "General.CurrentWorld", replaced);
        // The game type is kept if the default world fits it: Endless with world 99 becomes
        // Endless with world 0 if there is an endless world, and takes the default game type
        // otherwise.
        if (!WorldExists(saved, content)) {
            Replace(saved.currentGameType, defaults.currentGameType, "General.CurrentGameType", replaced);
        }
    }
    if (!LevelExists(saved, content)) {
        Replace(saved.currentLevel, defaults.currentLevel, "General.CurrentLevel", replaced);
        if (!LevelExists(saved, content)) {
            // The level is already the default here, so these two complete the default start as a
            // whole; mixing in the saved world could again name a missing level.
            Replace(saved.currentGameType, defaults.currentGameType, "General.CurrentGameType", replaced);
            Replace(saved.currentWorld, defaults.currentWorld, "General.CurrentWorld", replaced);
        }
    }
    // The character does not depend on the world or level, so it is repaired on its own.
    if (!Within(saved.currentCharacter, content.characterCollection.size())) {
        Replace(saved.currentCharacter, defaults.currentCharacter, "General.CurrentCharacter", replaced);
    }
    return replaced;
}

std::string SavedStartRepair::Warning(const std::vector<std::string>& replaced) {
    std::string text = "Save.pso names a start the content does not have; the default progress's is used: ";
    for (std::size_t index = 0; index < replaced.size(); ++index) {
        text += (index == 0 ? "" : ", ") + replaced[index];
    }
    return text + "\n";
}
