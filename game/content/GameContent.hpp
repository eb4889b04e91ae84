#pragma once

#include <filesystem>

#include "engine/assets/AssetDatabase.hpp"

namespace Engine {
class Font;
}
class AudioManagerSettings;
class CameraSettings;
class CourseTemplateSettings;
class EnvironmentLoaderSettings;
class LanguageSettings;
class LevelEndEndlessScoreSettings;
class LevelEndStoryScoreSettings;
class MatchScreensSettings;
class ParallaxLoaderSettings;
class PlayerGeneralSettings;
class PlayerSceneSettings;
class SensibleDataOnClientSettings;
class SensibleDataOnServerSettings;
class StartUpSettings;

// All authored content of the game, loaded from a content folder and checked. Construction
// throws Engine::ContentError (file, field, problem) for the first thing that is wrong, so a
// broken file stops the start with one clear message instead of a crash later.
class GameContent {
public:
    explicit GameContent(const std::filesystem::path& contentFolder);
    // From documents given as text (tests), with pictures looked up under contentRoot.
    GameContent(const std::vector<std::pair<std::filesystem::path, std::string>>& documents,
                const std::filesystem::path& contentRoot);

    // The folder the game ships its content in, found from the executable's own place
    // (ContentLocator); the --content flag overrides it.
    static std::filesystem::path DefaultFolder();

    Engine::AssetDatabase& database() { return database_; }
    const Engine::AssetDatabase& database() const { return database_; }

    SensibleDataOnClientSettings& gameState() const { return *gameState_; }
    PlayerGeneralSettings& playerSettings() const { return *playerSettings_; }
    CameraSettings& cameraSettings() const { return *cameraSettings_; }
    SensibleDataOnServerSettings& defaultProgress() const { return *defaultProgress_; }
    LanguageSettings& languageSettings() const { return *languageSettings_; }
    EnvironmentLoaderSettings& environmentLoaderSettings() const { return *environmentLoaderSettings_; }
    ParallaxLoaderSettings& parallaxLoaderSettings() const { return *parallaxLoaderSettings_; }
    StartUpSettings& startUpSettings() const { return *startUpSettings_; }
    CourseTemplateSettings& courseTemplateSettings() const { return *courseTemplateSettings_; }
    PlayerSceneSettings& playerSceneSettings() const { return *playerSceneSettings_; }
    Engine::Font& screenFont() const { return *screenFont_; }
    LevelEndStoryScoreSettings& levelEndStoryScoreSettings() const { return *levelEndStoryScoreSettings_; }
    LevelEndEndlessScoreSettings& levelEndEndlessScoreSettings() const {
        return *levelEndEndlessScoreSettings_;
    }
    MatchScreensSettings& matchScreensSettings() const { return *matchScreensSettings_; }
    AudioManagerSettings& audioManagerSettings() const { return *audioManagerSettings_; }

    // The default progress must match the catalogues (one flag per character, one record per
    // Story world, every challenge and feedback key).
    void CheckDefaultProgress() const;

private:
    void Resolve();

    template <class T>
    T* TheOnly(const char* typeName) const;

    Engine::AssetDatabase database_;
    SensibleDataOnClientSettings* gameState_ = nullptr;
    PlayerGeneralSettings* playerSettings_ = nullptr;
    CameraSettings* cameraSettings_ = nullptr;
    SensibleDataOnServerSettings* defaultProgress_ = nullptr;
    LanguageSettings* languageSettings_ = nullptr;
    EnvironmentLoaderSettings* environmentLoaderSettings_ = nullptr;
    ParallaxLoaderSettings* parallaxLoaderSettings_ = nullptr;
    StartUpSettings* startUpSettings_ = nullptr;
    CourseTemplateSettings* courseTemplateSettings_ = nullptr;
    PlayerSceneSettings* playerSceneSettings_ = nullptr;
    Engine::Font* screenFont_ = nullptr;
    LevelEndStoryScoreSettings* levelEndStoryScoreSettings_ = nullptr;
    LevelEndEndlessScoreSettings* levelEndEndlessScoreSettings_ = nullptr;
    MatchScreensSettings* matchScreensSettings_ = nullptr;
    AudioManagerSettings* audioManagerSettings_ = nullptr;
};
