#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "game/model/PreviewRequest.hpp"

namespace Engine {
class DirectoryWatcher;
class GameObject;
class Material;
class Mesh;
class ScreenLabel;
class TextLabel;
}  // namespace Engine
class AutoplayBot;
class GameSession;
class SceneToolManager;

// The designers' preview on the desktop, around a GameSession opened on the preview scene: the
// keys that drive its SceneToolManager (listed on screen), the autoplay bot and a picture of the
// course it foresees, and the live reload of the content folder. A changed file (once the editor's
// burst of writes has settled) reads and checks the whole content again: good content replaces the
// old and the preview opens again on what it showed; broken content leaves the last good content
// playing and shows the file-and-field error on screen until a later edit mends it.
class LevelPreview {
public:
    struct Options {
        PreviewRequest opening{};
        bool autoplay = false;
        // Watch the content folder and reload it on a change.
        bool watchContent = true;
        // Seconds without a change before a burst of writes counts as one edit.
        double quietSeconds = 0.15;
    };

    // The keys, as the legend lists them.
    static constexpr char NextWorldKey = 'w';
    static constexpr char PreviousWorldKey = 'q';
    static constexpr char GameTypeKey = 'e';
    static constexpr char RestartKey = 'r';
    static constexpr char NextUnitKey = 'u';
    static constexpr char PreviousUnitKey = 'y';
    static constexpr char NextBackdropKey = 'b';
    static constexpr char PreviousBackdropKey = 'v';
    static constexpr char ClearKey = 'c';
    static constexpr char BotKey = 'a';
    static constexpr char ForecastKey = 'f';
    static constexpr char LegendKey = 'h';
    // '1' to '8' choose the level of the world.

    // Watching a folder that cannot be watched only warns: the preview runs without reloading.
    LevelPreview(GameSession& session, const Options& options);
    ~LevelPreview();
    LevelPreview(const LevelPreview&) = delete;
    LevelPreview& operator=(const LevelPreview&) = delete;

    // Once before each frame is stepped, with the input of the frame pushed: answers its keys,
    // reloads a settled change and lets the bot tap. now: seconds on a steady clock.
    void BeforeFrame(double now);
    // Reads and checks the content folder now. True when the preview opened again on it; false
    // when it is broken (error() says where) and the last good content goes on.
    bool Reload();

    // The error of the last reload that failed, empty since a good one.
    const std::string& error() const { return error_; }
    int reloads() const { return reloads_; }
    const PreviewRequest& shown() const { return shown_; }
    bool botOn() const { return bot_ != nullptr; }
    bool forecastOn() const { return forecastOn_; }

private:
    static constexpr int forecastMarks = 12;
    static constexpr int forecastFrameStep = 20;
    static constexpr int obstacleMarks = 16;
    static constexpr int errorLines = 8;

    SceneToolManager* Tool() const;
    void AnswerKeys();
    void ShowLevel(int world, int level, GameType gameType);
    void ShowUnit(int step);
    void ShowBackdrop(int step);
    void SetBot(bool on);
    void BuildOverlay();
    void ShowTexts();
    void ShowError();
    void ShowForecast();
    // A unit is looked at whole, from far enough back for all of it; a backdrop from the menu's
    // pose, where the backdrop is laid out. Held every frame: a glide of the camera that a match
    // left running would move it again.
    void PlaceCamera();

    GameSession& session_;
    PreviewRequest shown_;
    std::unique_ptr<Engine::DirectoryWatcher> watcher_;
    std::unique_ptr<AutoplayBot> bot_;
    bool forecastOn_ = false;
    bool legendOn_ = true;
    std::string error_;
    std::string loggedError_;
    int reloads_ = 0;

    Engine::Weak<Engine::GameObject> overlay_;
    Engine::TextLabel* status_ = nullptr;
    Engine::TextLabel* switches_ = nullptr;
    std::vector<Engine::ScreenLabel*> legend_;
    std::array<Engine::TextLabel*, errorLines> errors_{};
    std::string statusText_;
    std::string switchesText_;

    std::unique_ptr<Engine::Mesh> markMesh_;
    std::unique_ptr<Engine::Material> pillarMarkMaterial_;
    std::unique_ptr<Engine::Material> obstacleMarkMaterial_;
    std::vector<Engine::GameObject*> pillarMarks_;
    std::vector<Engine::GameObject*> obstacleMarks_;
    bool marksShown_ = false;
    // The camera of the scene being shown, found again after each reload.
    Engine::Weak<Engine::GameObject> camera_;
};
