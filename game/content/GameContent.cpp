/*
 * Builds the game's content in two stages: an asset database is filled from a folder or from
 * in-memory documents, then the assets that must exist exactly once are looked up and kept as
 * pointers for the accessors. Both constructors register the asset types, load, and finish in
 * Resolve, which ends by handing the whole object to ContentChecker. A failed lookup or check
 * throws ContentError out of the constructor, so no half-resolved object reaches a caller.
 * CheckDefaultProgress compares the starting progress with the catalogues and relies on those
 * pointers being set.
 */
#include "game/content/GameContent.hpp"

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/assets/ContentError.hpp"
#include "engine/render/Font.hpp"
#include "game/audio/AudioManagerSettings.hpp"
#include "game/content/ContentChecker.hpp"
#include "game/content/ContentLocator.hpp"
#include "game/content/ContentTypes.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/CameraSettings.hpp"
#include "game/model/CourseTemplateSettings.hpp"
#include "game/model/EnvironmentLoaderSettings.hpp"
#include "game/model/LanguageSettings.hpp"
#include "game/model/LevelEndEndlessScoreSettings.hpp"
#include "game/model/LevelEndStoryScoreSettings.hpp"
#include "game/model/MatchScreensSettings.hpp"
#include "game/model/ParallaxLoaderSettings.hpp"
#include "game/model/PlayerGeneralSettings.hpp"
#include "game/model/PlayerSceneSettings.hpp"
#include "game/model/SensibleDataOnServerSettings.hpp"
#include "game/model/StartUpSettings.hpp"

GameContent::GameContent(const std::filesystem::path& contentFolder) {
    // Types go in before loading, because the database needs to know how each one is read from
    // JSON.
    ContentTypes::Register(database_);
    database_.LoadFolder(contentFolder);
    Resolve();
}

GameContent::GameContent(const std::vector<std::pair<std::filesystem::path, std::string>>& documents,
                         const std::filesystem::path& contentRoot) {
    ContentTypes::Register(database_);
    // The root is set before the documents are loaded, so pictures they mention can be looked up
    // under it.
    database_.SetRoot(contentRoot);
    database_.LoadDocuments(documents);
    Resolve();
}

std::filesystem::path GameContent::DefaultFolder() {
    return ContentLocator::Find(ContentLocator::ExecutableFolder());
}

// typeName only feeds the error text, so it has to be kept in step with T by hand.
template <class T>
T* GameContent::TheOnly(const char* typeName) const {
    const std::vector<T*> all = database_.All<T>();
    // Zero and duplicates are both refused: two assets of one type give "found 2" rather than a
    // silent pick of the first.
    if (all.size() != 1) {
        // The error names the content root and an empty field, since a missing or repeated asset
        // has no single place to point at.
        throw Engine::ContentError(database_.root(), {},
                                   std::string("expected exactly one asset of type ") + typeName +
                                       ", found " + std::to_string(all.size()));
    }
    return all.front();
}

void GameContent::CheckDefaultProgress() const {
    const SensibleDataOnServerSettings& progress = *defaultProgress_;
    const SensibleDataOnClientSettings& state = *gameState_;
    // Always throws, so each check below can rely on the ones before it. The pointer is appended
    // to the asset's own position in its source file.
    const auto reject = [&](const std::string& pointer, const std::string& problem) {
        throw Engine::ContentError(progress.sourceFile(), progress.sourcePointer() + pointer, problem);
    };
    if (progress.characterCollection->size() != state.characterCollection.size()) {
        reject("/characterCollection", "one flag per character: expected " +
                                           std::to_string(state.characterCollection.size()) + ", found " +
                                           std::to_string(progress.characterCollection->size()));
    }
    if (progress.worldCollection->size() != state.worldCollection.size()) {
        reject("/worldCollection", "one record per Story world: expected " +
                                       std::to_string(state.worldCollection.size()) + ", found " +
                                       std::to_string(progress.worldCollection->size()));
    }
    for (std::size_t w = 0; w < progress.worldCollection->size(); ++w) {
        if ((*progress.worldCollection)[w]->LevelCollection()->size() != 8) {
            reject("/worldCollection/" + std::to_string(w) + "/levelCollection",
                   "a world record has eight level entries");
        }
    }
    // Covers challenge values 0 to 6; a new value 7 would go unchecked until this bound is raised.
    for (int type = 0; type <= 6; ++type) {
        if (!progress.challengeCollection->contains(static_cast<ChallengeType>(type))) {
            reject("/challengeCollection",
                   "every challenge needs a flag; challenge type " + std::to_string(type) + " has none");
        }
    }
    for (int type = 0; type <= 2; ++type) {
        if (!progress.userFeedbackCollection->contains(static_cast<UserFeedbackType>(type))) {
            reject("/userFeedbackCollection", "the Music, SoundEffect and Vibration switches are all needed");
        }
    }
    const SensibleDataGeneral& general = *progress.general;
    const int character = general.currentCharacter;
    // The range is tested first, so the flag lookup never uses a bad index. With 5 characters, -1
    // and 5 are refused before it.
    if (character < 0 || character >= static_cast<int>(progress.characterCollection->size()) ||
        !(*progress.characterCollection)[static_cast<std::size_t>(character)]) {
        reject("/general/currentCharacter", "the character worn at the start must be owned");
    }
    // Endless has its own world catalogue; other game types are measured against the Story one.
    // With 4 Story and 2 Endless worlds, world 3 passes only outside Endless.
    const std::size_t worlds = general.currentGameType == GameType::Endless
                                   ? state.endlessWorldCollection.size()
                                   : state.worldCollection.size();
    // Levels run from 0 to 7, matching the eight entries required of each world record.
    if (general.currentWorld < 0 || static_cast<std::size_t>(general.currentWorld) >= worlds ||
        general.currentLevel < 0 || general.currentLevel > 7) {
        reject("/general/currentWorld", "the starting world and level must exist");
    }
    // Only Story looks at Bought. The index fits the progress records because their count was
    // matched to the Story catalogue above.
    if (general.currentGameType == GameType::Story &&
        !(*progress.worldCollection)[static_cast<std::size_t>(general.currentWorld)]->Bought()) {
        reject("/general/currentWorld", "the starting world must be bought");
    }
}

void GameContent::Resolve() {
    gameState_ = TheOnly<SensibleDataOnClientSettings>("SensibleDataOnClientSettings");
    playerSettings_ = TheOnly<PlayerGeneralSettings>("PlayerGeneralSettings");
    cameraSettings_ = TheOnly<CameraSettings>("CameraSettings");
    defaultProgress_ = TheOnly<SensibleDataOnServerSettings>("SensibleDataOnServerSettings");
    languageSettings_ = TheOnly<LanguageSettings>("LanguageSettings");
    environmentLoaderSettings_ = TheOnly<EnvironmentLoaderSettings>("EnvironmentLoaderSettings");
    parallaxLoaderSettings_ = TheOnly<ParallaxLoaderSettings>("ParallaxLoaderSettings");
    startUpSettings_ = TheOnly<StartUpSettings>("StartUpSettings");
    courseTemplateSettings_ = TheOnly<CourseTemplateSettings>("CourseTemplateSettings");
    playerSceneSettings_ = TheOnly<PlayerSceneSettings>("PlayerSceneSettings");
    screenFont_ = TheOnly<Engine::Font>("Font");
    levelEndStoryScoreSettings_ = TheOnly<LevelEndStoryScoreSettings>("LevelEndStoryScoreSettings");
    levelEndEndlessScoreSettings_ = TheOnly<LevelEndEndlessScoreSettings>("LevelEndEndlessScoreSettings");
    matchScreensSettings_ = TheOnly<MatchScreensSettings>("MatchScreensSettings");
    audioManagerSettings_ = TheOnly<AudioManagerSettings>("AudioManagerSettings");
    // Comes last because the accessors dereference the pointers, which are null until the lookups
    // above have run.
    ContentChecker::Check(*this);
}
