#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/Signal.hpp"

namespace Engine {

class GameObject;
class Runtime;

enum class LoadSceneMode { Single, Additive };

// Builds a scene's objects. Awake and OnEnable of what it creates run after it returns.
using SceneBuilder = std::function<void(Scene&)>;

// A pending scene load or unload. A load advances its progress to 0.9 on the frame after the
// request and stays there while allowSceneActivation is false; once allowed, the scene is
// activated at the start of the next frame, progress becomes 1 and isDone true.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return isDone_; }
    bool allowSceneActivation = true;
    // The scene a load made, from its activation until that scene is unloaded; nullptr before,
    // after, for an abandoned load and for other operations.
    Scene* scene() const;
    // Called once when the operation is done.
    Signal<AsyncOperation&> completed;

private:
    friend class SceneManagerState;
    friend class SceneManager;
    friend class Resources;
    float progress_ = 0.0f;
    bool isDone_ = false;
    // Numbers the operations of a Runtime from 1; the scene a load made keeps it.
    std::uint64_t serial_ = 0;
};

// The scene list and the load queue of a Runtime. Reached through the SceneManager facade.
class SceneManagerState {
public:
    explicit SceneManagerState(Runtime& runtime) : runtime_(runtime) {}
    ~SceneManagerState();

    struct BuildEntry {
        int buildIndex;
        std::string name;
        SceneBuilder builder;
    };

    // Runs queued loads and unloads; called by the Runtime at the start of each frame.
    void ProcessOperations();
    // Destroys every scene (the Runtime's teardown).
    void UnloadEverything();

    Scene& ActiveScene();
    // Where GameObject::Create puts a root object: the scene being built, else the active one.
    Scene& SceneForNewObjects();
    Scene& PersistentScene();
    Scene* persistentSceneIfAny() { return persistent_.get(); }
    std::vector<Scene*> LoadedScenes();
    // The same scenes one by one, for walks that must not allocate.
    std::size_t loadedSceneCount() const { return scenes_.size(); }
    Scene& loadedScene(std::size_t index) { return *scenes_[index]; }
    void MakePersistent(GameObject& root);

private:
    friend class SceneManager;

    struct Operation {
        enum class Kind { Load, Unload } kind;
        const BuildEntry* entry = nullptr;
        Scene* unloadTarget = nullptr;
        LoadSceneMode mode = LoadSceneMode::Single;
        std::shared_ptr<AsyncOperation> handle;
        bool dataLoaded = false;
    };

    const BuildEntry* FindEntry(int buildIndex) const;
    const BuildEntry* FindEntry(std::string_view name) const;
    std::shared_ptr<AsyncOperation> Enqueue(Operation operation, bool immediateNextFrame);
    void Activate(const BuildEntry& entry, LoadSceneMode mode, std::uint64_t madeBy);
    void Unload(Scene& scene);
    void Finish(Operation& operation);

    Runtime& runtime_;
    std::vector<BuildEntry> buildSettings_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::uint64_t lastSerial_ = 0;
    std::deque<Operation> queue_;
    std::deque<Operation> immediate_;
    Signal<Scene&, LoadSceneMode> sceneLoaded_;
    Signal<Scene&> sceneUnloaded_;
    Signal<Scene*, Scene&> activeSceneChanged_;
    Signal<> scenesReplaced_;
};

// Scene loading as the game expects of its engine: scenes are registered by build index and
// name (the build settings) with a builder; loads are single or additive, synchronous (done on
// the next frame) or asynchronous with activation held back.
class SceneManager {
public:
    static void AddToBuildSettings(int buildIndex, std::string name, SceneBuilder builder);

    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);
    // Drops a load that has not activated yet, so that a load held back for good does not hold
    // the operations queued behind it. The operation ends done, without a scene. False when it is
    // not a pending load.
    static bool AbandonSceneLoad(const AsyncOperation& operation);

    static Scene& GetActiveScene();
    static bool SetActiveScene(Scene& scene);
    static Scene* GetSceneByName(std::string_view name);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    static std::size_t sceneCount();
    static Scene& GetSceneAt(std::size_t index);

    // Keeps a root object (and its subtree) alive across loads, in the persistent scene.
    static void DontDestroyOnLoad(GameObject& object);

    // After the Awake and OnEnable of every object of a freshly loaded scene, before Start.
    static Signal<Scene&, LoadSceneMode>& sceneLoaded();
    // After the OnDisable and OnDestroy of the unloaded scene's objects.
    static Signal<Scene&>& sceneUnloaded();
    // (previous or nullptr once it is unloaded, next); in Single mode, before sceneLoaded.
    static Signal<Scene*, Scene&>& activeSceneChanged();
    // A Single load has unloaded the scenes it replaces and has not built the new one yet: what
    // belonged to the old scenes can be let go before the new scene's objects are made. A first
    // load, with nothing to replace, does not raise it.
    static Signal<>& scenesReplaced();
};

}  // namespace Engine
