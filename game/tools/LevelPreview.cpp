/*
 * Runs an interactive preview on top of a game session: it shows a level, a logic unit or a
 * backdrop, and lets keys move between them. What is on show is kept in one request, shown_, which
 * the Show methods update and which the texts, the camera and a content reload all read. The
 * overlay of labels and forecast marks is built once in the constructor and afterwards only
 * rewritten, moved or switched on and off. BeforeFrame drives it all: it reloads changed content,
 * answers keys, places the camera, lets the bot act and then draws the bot's forecast. Content
 * that fails to load leaves the running content in place and puts the error on screen.
 */
#include "game/tools/LevelPreview.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <system_error>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/DirectoryWatcher.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/ScreenLabel.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/content/GameContent.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/CameraSettings.hpp"
#include "game/model/CourseTemplateSettings.hpp"
#include "game/model/LogicUnitScriptable.hpp"
#include "game/model/ParallaxWorldScriptable.hpp"
#include "game/model/SensibleDataOnServerSettings.hpp"
#include "game/model/WorldScriptable.hpp"
#include "game/scenes/GameSession.hpp"
#include "game/scenes/PreviewSceneBuilder.hpp"
#include "game/scenes/SceneToolManager.hpp"
#include "game/tools/AutoplayBot.hpp"

namespace {

constexpr const char* Legend[] = {
    "1-8 level   Q/W world   E Story/Endless   R again",
    "Y/U logic unit   V/B backdrop   C clear",
    "A bot   F forecast   H keys   Space tap",
};
const Engine::Color LegendColor{0.92f, 0.95f, 1.0f};
const Engine::Color StatusColor{1.0f, 1.0f, 0.8f};
const Engine::Color ErrorColor{1.0f, 0.45f, 0.4f};
// Characters of an error line: the portrait view is narrow.
constexpr std::size_t errorLineLength = 46;

// An editor's own files beside the one it saves (swap files, backups, the probe vim writes): a
// change to them alone is no edit of the content.
bool IsEditorScratch(const std::filesystem::path& path) {
    // Only the last part of the path is judged, so an ordinary file name inside a dotted folder
    // still counts as content. A path ending in a separator has an empty file name and counts as
    // scratch.
    const std::string name = path.filename().string();
    const auto endsWith = [&name](std::string_view end) {
        // The length test has to come first: the sizes are unsigned, so a name shorter than the
        // ending would make the subtraction wrap to a huge offset and compare would throw.
        return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
    };
    return name.empty() || name.front() == '.' || name.front() == '#' || endsWith("~") || endsWith(".swp") ||
           endsWith(".swx") || endsWith(".tmp") || name == "4913";
}

// The remainder in C++ keeps the sign of the dividend, hence the second round. Wrap(-1, 5) goes
// -1, then 4, then 4; Wrap(5, 5) gives 0. A count of zero gives 0 instead of dividing by zero.
int Wrap(int value, int count) {
    return count <= 0 ? 0 : ((value % count) + count) % count;
}

Engine::TextLabel& Line(Engine::Transform& parent, const char* name, Engine::Vector2 anchor, float size,
                        Engine::Color color) {
    Engine::GameObject& object = Engine::GameObject::Create(name, &parent);
    Engine::TextLabel& label = object.AddComponent<Engine::TextLabel>();
    // Content names and error messages are shown through these labels, so markup characters in
    // them must appear as plain text.
    label.SetRichText(false);
    auto& screen = object.AddComponent<Engine::ScreenLabel>();
    screen.anchor = anchor;
    screen.pivot = {0.0f, 0.5f};
    screen.fontSize = size;
    screen.color = color;
    return label;
}

// The level the default progress starts on.
PreviewRequest DefaultLevel(const GameContent& content) {
    const SensibleDataGeneral& general = *content.defaultProgress().general;
    PreviewRequest level;
    // Marks the request as resolved: from here on the world, level and game type stand for
    // themselves.
    level.defaultLevel = false;
    level.gameType = general.currentGameType;
    level.world = general.currentWorld;
    level.level = general.currentLevel;
    return level;
}

// Room left around a unit looked at whole, in world units.
constexpr float unitMargin = 6.0f;

// The error cut into lines at spaces and slashes, each at most errorLineLength long where it can be.
std::vector<std::string> WrapError(const std::string& text, std::size_t lines) {
    // Text left over after the given number of lines is dropped, and empty text gives no lines at
    // all.
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start < text.size() && result.size() < lines) {
        std::size_t end = std::min(text.size(), start + errorLineLength);
        if (end < text.size()) {
            // Searches backwards from the last character that fits and leaves the separator on the
            // current line. With 60 characters and the last fitting space at index 40, the first
            // line takes 41 characters and the second the other 19. Without a separator after the
            // line's first character it breaks hard at 46; demanding cut > start also means a line
            // never shrinks to a lone leading separator.
            const std::size_t cut = text.find_last_of(" /", end - 1);
            if (cut != std::string::npos && cut > start) {
                end = cut + 1;
            }
        }
        result.push_back(text.substr(start, end - start));
        start = end;
    }
    return result;
}

}  // namespace

// The order matters: the default level is resolved before anything reads shown_, and the overlay
// must exist before ShowTexts writes through its label pointers. An opening unit or backdrop needs
// an index inside its collection, because ShowTexts looks up its name.
LevelPreview::LevelPreview(GameSession& session, const Options& options)
    : session_(session), shown_(options.opening) {
    if (shown_.kind == PreviewRequest::Kind::Level && shown_.defaultLevel) {
        shown_ = DefaultLevel(session_.content());
    }
    if (options.watchContent) {
        // Watching is a convenience, so a system error here costs only the automatic reload:
        // watcher_ stays null and BeforeFrame skips the poll.
        try {
            watcher_ =
                std::make_unique<Engine::DirectoryWatcher>(session_.contentFolder(), options.quietSeconds);
        } catch (const std::system_error& failure) {
            Engine::Log::Warning(std::string("The preview does not reload the content: ") + failure.what());
        }
    }
    BuildOverlay();
    SetBot(options.autoplay);
    ShowTexts();
}

LevelPreview::~LevelPreview() {
    // The marks draw with this object's mesh and materials.
    if (Engine::GameObject* overlay = overlay_.get()) {
        // Destroyed at once, because the mesh and materials are members and are released as soon
        // as this body ends.
        Engine::DestroyImmediate(*overlay);
    }
}

void LevelPreview::BuildOverlay() {
    Engine::GameObject& overlay = Engine::GameObject::Create("Preview Overlay");
    // The raw pointers to labels and marks are taken once and used for as long as the preview
    // lives, so the overlay has to survive scene loads.
    Engine::SceneManager::DontDestroyOnLoad(overlay);
    overlay_ = &overlay;
    Engine::Transform& root = overlay.transform();
    status_ = &Line(root, "Preview Status", {0.02f, 0.975f}, 20.0f, StatusColor);
    switches_ = &Line(root, "Preview Switches", {0.02f, 0.948f}, 17.0f, StatusColor);
    // Rows step by 0.027 of the anchor range: the three entries sit at 0.075, 0.048 and 0.021. A
    // fourth would get -0.006, so a longer legend needs a higher start.
    for (std::size_t i = 0; i < std::size(Legend); ++i) {
        Engine::TextLabel& line =
            Line(root, "Preview Keys", {0.02f, 0.075f - 0.027f * static_cast<float>(i)}, 17.0f, LegendColor);
        line.SetText(Legend[i]);
        legend_.push_back(line.gameObject().GetComponent<Engine::ScreenLabel>());
    }
    for (std::size_t i = 0; i < errors_.size(); ++i) {
        errors_[i] =
            &Line(root, "Preview Error", {0.02f, 0.62f - 0.03f * static_cast<float>(i)}, 19.0f, ErrorColor);
        // Read over any sky or pillar.
        errors_[i]->gameObject().GetRequiredComponent<Engine::ScreenLabel>().outlineColor = {0.0f, 0.0f, 0.0f,
                                                                                             1.0f};
    }

    markMesh_ = std::make_unique<Engine::Mesh>();
    markMesh_->shape = Engine::MeshShape::Sphere;
    pillarMarkMaterial_ = std::make_unique<Engine::Material>();
    pillarMarkMaterial_->color = {0.2f, 1.0f, 0.4f, 1.0f};
    pillarMarkMaterial_->emission = {0.1f, 0.6f, 0.2f, 1.0f};
    obstacleMarkMaterial_ = std::make_unique<Engine::Material>();
    obstacleMarkMaterial_->color = {1.0f, 0.3f, 0.9f, 1.0f};
    obstacleMarkMaterial_->emission = {0.6f, 0.1f, 0.5f, 1.0f};
    // The marks are a fixed pool, created inactive. ShowForecast only moves them and switches them
    // on or off, so nothing is created while the game runs.
    const auto makeMarks = [&](std::vector<Engine::GameObject*>& marks, int count,
                               Engine::Material& material) {
        for (int i = 0; i < count; ++i) {
            Engine::GameObject& mark = Engine::GameObject::Create("Forecast Mark", &root);
            auto& renderer = mark.AddComponent<Engine::MeshRenderer>();
            renderer.mesh = markMesh_.get();
            renderer.SetSharedMaterial(&material);
            mark.SetActive(false);
            marks.push_back(&mark);
        }
    };
    makeMarks(pillarMarks_, forecastMarks, *pillarMarkMaterial_);
    // Two marks per obstacle, one for either end of its room; ShowForecast relies on this pairing.
    makeMarks(obstacleMarks_, 2 * obstacleMarks, *obstacleMarkMaterial_);
}

// Looked up afresh on each call instead of being kept, so no pointer can go stale. Null means the
// scene has no such object or component, and the callers then do nothing.
SceneToolManager* LevelPreview::Tool() const {
    Engine::GameObject* object = Engine::GameObject::Find("Scene Tool Manager");
    return object != nullptr ? object->GetComponent<SceneToolManager>() : nullptr;
}

// The order lets a change show in the same frame: keys work on content already reloaded, the
// camera frames the unit just chosen, and the marks are drawn after the bot has had its turn.
void LevelPreview::BeforeFrame(double now) {
    if (watcher_ && watcher_->Poll(now)) {
        const auto& changed = watcher_->changed();
        // One real content file among the changes is enough to reload. An empty list counts as all
        // scratch, so it does not.
        if (!std::all_of(changed.begin(), changed.end(), IsEditorScratch)) {
            Reload();
        }
    }
    AnswerKeys();
    PlaceCamera();
    if (bot_) {
        bot_->BeforeFrame();
    }
    ShowForecast();
}

// The new content is loaded in full before the running one is touched, so a failed load changes
// nothing but the error shown. Returns false only in that case; falling back to the default level
// still counts as a reload.
bool LevelPreview::Reload() {
    std::unique_ptr<GameContent> content;
    try {
        content = std::make_unique<GameContent>(session_.contentFolder());
    } catch (const std::exception& failure) {
        error_ = failure.what();
        // Saving a broken file repeatedly logs the same message once, though it is put on screen
        // each time. A successful reload clears the memory, so the same error is logged again if
        // it comes back.
        if (error_ != loggedError_) {
            Engine::Log::Error("The content was not reloaded, the last good content goes on: " + error_);
            loggedError_ = error_;
        }
        ShowError();
        return false;
    }
    try {
        // The edit may have removed the level, unit or backdrop on show. shown_ must fit the new
        // content before the swap, since it is handed over with it and ShowTexts later indexes by
        // it.
        PreviewSceneBuilder::Check(*content, shown_);
    } catch (const std::invalid_argument& gone) {
        Engine::Log::Warning(std::string("The preview opens on the default level instead: ") + gone.what());
        shown_ = DefaultLevel(*content);
    }
    const bool botWasOn = botOn();
    // The bot reads the content being replaced.
    SetBot(false);
    session_.ReplacePreviewContent(std::move(content), shown_);
    // Builds a new bot on the new content; SetBot would have kept the old one had it not been
    // switched off first.
    SetBot(botWasOn);
    ++reloads_;
    error_.clear();
    loggedError_.clear();
    Engine::Log::Info("The content was reloaded");
    ShowError();
    ShowTexts();
    return true;
}

void LevelPreview::AnswerKeys() {
    using Engine::Input;
    const SensibleDataOnClientSettings& state = session_.content().gameState();
    for (char key = '1'; key <= '8'; ++key) {
        if (Input::GetKeyDown(key)) {
            // Key 1 is level index 0 and key 8 index 7. ShowLevel clamps, so 8 in a world of five
            // levels opens the fifth.
            ShowLevel(shown_.world, key - '1', shown_.gameType);
        }
    }
    const bool endless = shown_.gameType == GameType::Endless;
    const int worlds =
        static_cast<int>(endless ? state.endlessWorldCollection.size() : state.worldCollection.size());
    if (Input::GetKeyDown(NextWorldKey) || Input::GetKeyDown(PreviousWorldKey)) {
        // Steps round the ends: with three worlds, next from 2 gives 0 and previous from 0 gives
        // 2. If both keys go down in one frame, next wins.
        ShowLevel(Wrap(shown_.world + (Input::GetKeyDown(NextWorldKey) ? 1 : -1), worlds), shown_.level,
                  shown_.gameType);
    }
    if (Input::GetKeyDown(GameTypeKey)) {
        // World and level numbers carry over to the other game type and are clamped there if it
        // has fewer.
        ShowLevel(shown_.world, shown_.level, endless ? GameType::Story : GameType::Endless);
    }
    if (Input::GetKeyDown(RestartKey)) {
        ShowLevel(shown_.world, shown_.level, shown_.gameType);
    }
    if (Input::GetKeyDown(NextUnitKey) || Input::GetKeyDown(PreviousUnitKey)) {
        ShowUnit(Input::GetKeyDown(NextUnitKey) ? 1 : -1);
    }
    if (Input::GetKeyDown(NextBackdropKey) || Input::GetKeyDown(PreviousBackdropKey)) {
        ShowBackdrop(Input::GetKeyDown(NextBackdropKey) ? 1 : -1);
    }
    // shown_ is left as it was, so the status line stays and the restart key can bring the level
    // back.
    if (Input::GetKeyDown(ClearKey)) {
        if (SceneToolManager* tool = Tool()) {
            tool->StopMatch();
            tool->ClearLevel();
        }
    }
    if (Input::GetKeyDown(BotKey)) {
        SetBot(!botOn());
        ShowTexts();
    }
    if (Input::GetKeyDown(ForecastKey)) {
        forecastOn_ = !forecastOn_;
        ShowTexts();
    }
    if (Input::GetKeyDown(LegendKey)) {
        legendOn_ = !legendOn_;
        for (Engine::ScreenLabel* line : legend_) {
            line->SetEnabled(legendOn_);
        }
    }
}

void LevelPreview::ShowLevel(int world, int level, GameType gameType) {
    const SensibleDataOnClientSettings& state = session_.content().gameState();
    const auto& worlds = gameType == GameType::Endless ? state.endlessWorldCollection : state.worldCollection;
    SceneToolManager* tool = Tool();
    if (tool == nullptr || worlds.empty()) {
        return;
    }
    // Clamping the world comes first, because the number of levels is read from the world finally
    // chosen.
    world = std::clamp(world, 0, static_cast<int>(worlds.size()) - 1);
    const auto levels = static_cast<int>(worlds[static_cast<std::size_t>(world)]->levelCollection.size());
    level = std::clamp(level, 0, levels - 1);
    // Stores the clamped numbers, so the next step starts from what is really on show. The early
    // return above leaves shown_ and the texts untouched.
    shown_ = {PreviewRequest::Kind::Level, false, gameType, world, level, 0};
    tool->PreviewLevel(world, level, gameType);
    tool->StartMatch();
    ShowTexts();
}

void LevelPreview::ShowUnit(int step) {
    const auto units = static_cast<int>(session_.content().gameState().logicUnitCollection.size());
    SceneToolManager* tool = Tool();
    if (tool == nullptr || units == 0) {
        return;
    }
    // The step counts only when a unit is already on show; coming from a level or backdrop, either
    // key opens unit 0.
    const int index = shown_.kind == PreviewRequest::Kind::LogicUnit ? Wrap(shown_.index + step, units) : 0;
    // Only the kind and index change. World, level and game type still name the last level, which
    // is how the restart key returns to it from a unit.
    shown_.kind = PreviewRequest::Kind::LogicUnit;
    shown_.index = index;
    tool->StopMatch();
    tool->ClearLevel();
    tool->PreviewLogicUnit(index);
    ShowTexts();
}

void LevelPreview::ShowBackdrop(int step) {
    const auto backdrops = static_cast<int>(session_.content().gameState().parallaxWorldCollection.size());
    SceneToolManager* tool = Tool();
    if (tool == nullptr || backdrops == 0) {
        return;
    }
    // Units and backdrops share the index field, so the kind is tested first: going from unit 7 to
    // the backdrops starts at 0, not at 8.
    const int index =
        shown_.kind == PreviewRequest::Kind::Backdrop ? Wrap(shown_.index + step, backdrops) : 0;
    shown_.kind = PreviewRequest::Kind::Backdrop;
    shown_.index = index;
    tool->StopMatch();
    tool->ClearLevel();
    tool->PreviewParallaxWorld(index);
    ShowTexts();
}

// Switching on a bot that is already there keeps it, along with the content it was built on. To
// move it to other content, switch it off and on again.
void LevelPreview::SetBot(bool on) {
    if (!on) {
        bot_.reset();
    } else if (!bot_) {
        bot_ = std::make_unique<AutoplayBot>(session_.content());
    }
}

void LevelPreview::ShowTexts() {
    const SensibleDataOnClientSettings& state = session_.content().gameState();
    std::string text;
    switch (shown_.kind) {
        case PreviewRequest::Kind::Level:
            // Levels are counted from one, as on the keys, but worlds from zero: world 0 with
            // level index 2 reads "Story world 0 level 3".
            text = std::string(shown_.gameType == GameType::Endless ? "Endless " : "Story ") + "world " +
                   std::to_string(shown_.world) + " level " + std::to_string(shown_.level + 1);
            break;
        case PreviewRequest::Kind::LogicUnit:
            text = "logic unit " + std::to_string(shown_.index) + " of " +
                   std::to_string(state.logicUnitCollection.size()) + ": " +
                   state.logicUnitCollection[static_cast<std::size_t>(shown_.index)]->name();
            break;
        case PreviewRequest::Kind::Backdrop:
            text = "backdrop " + std::to_string(shown_.index) + " of " +
                   std::to_string(state.parallaxWorldCollection.size()) + ": " +
                   state.parallaxWorldCollection[static_cast<std::size_t>(shown_.index)]->name();
            break;
    }
    // The label is touched only when its text has really changed.
    if (text != statusText_) {
        statusText_ = text;
        status_->SetText(statusText_);
    }
    std::string switches = botOn() ? "bot on" : "bot off";
    switches.append(forecastOn_ ? "   forecast on" : "   forecast off");
    if (reloads_ > 0) {
        switches.append("   content reloaded ").append(std::to_string(reloads_)).append("x");
    }
    if (switches != switchesText_) {
        switchesText_ = switches;
        switches_->SetText(switchesText_);
    }
}

void LevelPreview::ShowError() {
    // The prefix is added only to a real error; on its own it would fill a line and keep a label
    // visible. An empty error gives no lines, so the loop below blanks and hides all the labels.
    // The prefix uses up part of the first line's 46 characters.
    const std::vector<std::string> lines =
        WrapError(error_.empty() ? error_ : "Not reloaded: " + error_, errors_.size());
    for (std::size_t i = 0; i < errors_.size(); ++i) {
        errors_[i]->SetText(i < lines.size() ? lines[i] : std::string());
        errors_[i]->gameObject().SetActive(i < lines.size());
    }
}

void LevelPreview::ShowForecast() {
    const bool shown = forecastOn_ && bot_ != nullptr;
    // After the forecast or the bot goes off, marksShown_ is still true for one more pass. That
    // pass runs with a null forecast and hides all marks; later frames return here.
    if (!shown && !marksShown_) {
        return;
    }
    marksShown_ = shown;
    const CourseForecast* forecast = shown ? &bot_->forecast() : nullptr;
    for (int i = 0; i < forecastMarks; ++i) {
        Engine::GameObject& mark = *pillarMarks_[static_cast<std::size_t>(i)];
        const CourseForecast::Pillar* pillar =
            forecast != nullptr ? &forecast->target(i * forecastFrameStep) : nullptr;
        // A target without width is taken as no pillar, and its mark is hidden.
        const bool on = pillar != nullptr && pillar->halfWidth > 0.0f;
        mark.SetActive(on);
        if (on) {
            // Where the pillar aimed at will stand, its top centre every third of a second.
            mark.transform().SetPosition({pillar->centreX, pillar->top + 0.3f, 0.0f});
            mark.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        }
    }
    const std::size_t obstacles = forecast != nullptr ? forecast->obstacles().size() : 0;
    for (std::size_t i = 0; i < obstacleMarks_.size(); ++i) {
        Engine::GameObject& mark = *obstacleMarks_[i];
        // Marks 0 and 1 belong to obstacle 0, marks 2 and 3 to obstacle 1, the even one at its
        // start and the odd one at its end. Obstacles beyond the pool get no marks.
        const bool on = i / 2 < obstacles;
        mark.SetActive(on);
        if (on) {
            // Both ends of the room the obstacle may sweep.
            const CourseForecast::Obstacle& room = forecast->obstacles()[i / 2];
            // The lower limit keeps the mark of a tiny obstacle visible.
            const float size = std::max(0.2f, room.radius);
            mark.transform().SetPosition(i % 2 == 0 ? room.from : room.to);
            mark.transform().SetLocalScale({size, size, size});
        }
    }
}

// Leaves the camera alone while a level is on show. For a unit or backdrop it sets the pose anew
// each frame, so changed settings or a reloaded unit take effect at once.
void LevelPreview::PlaceCamera() {
    if (shown_.kind == PreviewRequest::Kind::Level) {
        return;
    }
    if (camera_.get() == nullptr) {
        camera_ = Engine::GameObject::FindWithTag("MainCamera");
    }
    Engine::GameObject* object = camera_.get();
    Engine::Camera* camera = object != nullptr ? object->GetComponent<Engine::Camera>() : nullptr;
    if (camera == nullptr) {
        return;
    }
    const GameContent& content = session_.content();
    const CameraSettings& settings = content.cameraSettings();
    Engine::Transform& pose = object->transform();
    // Must come before the position is worked out: the unit view backs away along the forward
    // direction this rotation gives.
    pose.SetEulerAngles(settings.startMatchRotation);
    if (shown_.kind == PreviewRequest::Kind::Backdrop) {
        pose.SetPosition(settings.menuPosition);
        return;
    }
    const LogicUnitScriptable& unit =
        *content.gameState().logicUnitCollection.at(static_cast<std::size_t>(shown_.index));
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    bool first = true;
    // Grows the bounds by one piece. The first piece sets them outright, otherwise the starting
    // zeros would count as a point: a unit from x 10 to 20 would get a left edge of 0. Height
    // takes only the piece's position, and unitMargin leaves room for its size. A unit with no
    // pieces keeps zero bounds and is viewed around x and y 0.
    const auto take = [&](float x, float halfWidth, float y) {
        left = first ? x - halfWidth : std::min(left, x - halfWidth);
        right = first ? x + halfWidth : std::max(right, x + halfWidth);
        bottom = first ? y : std::min(bottom, y);
        top = first ? y : std::max(top, y);
        first = false;
    };
    for (const PillarLevelSaveData& pillar : unit.pillarLevelSaveDataCollection) {
        take(pillar.xPosition, pillar.xzDimension * 0.5f, pillar.yPosition);
    }
    for (const ObstacleLevelSaveData& obstacle : unit.obstacleLevelSaveDataCollection) {
        take(obstacle.xPosition, obstacle.xzyDimension * 0.5f, obstacle.yPosition);
    }
    for (const CollectibleLevelSaveData& coin : unit.collectibleLevelSaveDataCollection) {
        take(coin.xPosition, coin.xzyDimension * 0.5f, coin.yPosition);
    }
    // Half the vertical field of view, from degrees to radians. At 60 degrees and an aspect of
    // 0.5, a unit 8 wide and 4 high needs (4 + 6) / (0.577 * 0.5), about 34.6, for its width and
    // (2 + 6) / 0.577, about 13.9, for its height.
    const float verticalTan = std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float distance =
        std::max((right - left) * 0.5f + unitMargin, 0.0f) / (verticalTan * camera->aspect);
    const float height = (top - bottom) * 0.5f + unitMargin;
    const Engine::Vector3 centre{(left + right) * 0.5f, (top + bottom) * 0.5f,
                                 content.courseTemplateSettings().coursePlaneZ};
    // The larger distance wins, so the unit fits both ways; in the example above that is 34.6.
    pose.SetPosition(centre - pose.forward() * std::max(distance, height / verticalTan));
}
