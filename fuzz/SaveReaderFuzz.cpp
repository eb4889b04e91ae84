// Feeds arbitrary bytes through the whole save-file reader: the binary framing, the JSON text and
// the completion from the shipped default progress. A failure must be a SerializationException;
// whatever reads must hold what the game indexes directly, must name a start the shipped content
// has once the gameplay scene's repair has run (the saved level is then prepared as the level load
// prepares it), and must read back the same once saved again.
//
// The first byte says what the rest is: even, a whole save file; odd, the JSON text alone, framed
// here before it is read, so that mutations of the text are not all lost to a length prefix that
// no longer matches.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/core/Exceptions.hpp"
#include "engine/platform/BinaryFormatter.hpp"
#include "game/content/GameContent.hpp"
#include "game/match/SavedStartRepair.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/SensibleDataOnServerSettings.hpp"
#include "game/save/SensibleDataFile.hpp"
#include "game/save/SensibleDataJson.hpp"

namespace {

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "save reader broke an invariant: %s\n", what);
        std::abort();
    }
}

void CheckComplete(const SensibleData& data, const SensibleDataOnServerSettings& defaults) {
    const std::size_t worlds = defaults.worldCollection->size();
    Require(data.General() != nullptr, "general record present");
    Require(data.CharacterCollection() &&
                data.CharacterCollection()->size() >= defaults.characterCollection->size(),
            "one flag per character");
    Require(data.WorldCollection() && data.WorldCollection()->size() >= worlds, "one record per world");
    for (std::size_t index = 0; index < data.WorldCollection()->size(); ++index) {
        const auto& world = (*data.WorldCollection())[index];
        Require(world != nullptr, "world record present");
        Require(world->worldIndex == static_cast<int>(index), "worldIndex is the position");
        if (index < worlds) {
            Require(
                world->LevelCollection() && world->LevelCollection()->size() >=
                                                (*defaults.worldCollection)[index]->LevelCollection()->size(),
                "every level record");
        }
    }
    Require(data.ChallengeCollection() && data.UserFeedbackCollection(), "maps present");
    for (const auto& [key, value] : *defaults.challengeCollection) {
        Require(data.ChallengeCollection()->contains(key), "every challenge key");
    }
    for (const auto& [key, value] : *defaults.userFeedbackCollection) {
        Require(data.UserFeedbackCollection()->contains(key), "every feedback key");
    }
}

// The gameplay scene's start: the repair against the catalogues, then the saved level prepared and
// the saved character looked up, both by index.
void CheckStartsInContent(SensibleData& data, const GameContent& content,
                          const SensibleDataGeneral& defaultStart) {
    SensibleDataOnClientSettings& state = content.gameState();
    SavedStartRepair::KeepInContent(*data.General(), defaultStart, state);
    SensibleDataOnServerSettings start;
    start.general = data.General();
    try {
        state.SetPreLoadLevelVariables(start);
        static_cast<void>(
            state.characterCollection.at(static_cast<std::size_t>(data.General()->currentCharacter)));
    } catch (const std::out_of_range&) {
        Require(false, "the saved start is one the content has");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const GameContent content(PILLARHOP_SOURCE_CONTENT_DIR);
    static const SensibleDataOnServerSettings& defaults = content.defaultProgress();
    // As the game keeps it: the authored start, not what a read progress later points the asset at.
    static const SensibleDataGeneral defaultStart = *defaults.general;
    if (size == 0) {
        return 0;
    }
    const std::span<const std::uint8_t> rest(bytes + 1, size - 1);
    std::vector<std::uint8_t> framed;
    if ((bytes[0] & 1) != 0) {
        framed = Engine::BinaryFormatter::Serialize(
            std::string_view(reinterpret_cast<const char*>(rest.data()), rest.size()));
    }
    std::shared_ptr<SensibleData> read;
    try {
        read =
            SensibleDataFile::Decode(framed.empty() ? rest : std::span<const std::uint8_t>(framed), defaults);
    } catch (const Engine::SerializationException&) {
        return 0;
    }
    CheckComplete(*read, defaults);
    CheckStartsInContent(*read, content, defaultStart);
    const auto again = SensibleDataFile::Decode(SensibleDataFile::Encode(*read), defaults);
    Require(SensibleDataJson::Write(*again) == SensibleDataJson::Write(*read),
            "a saved progress reads back the same");
    return 0;
}
