/*
 * Queues scene loads and unloads and carries them out when Runtime::Step calls ProcessOperations,
 * ahead of that frame's starts and updates. The static SceneManager functions work on the current
 * Runtime's state: LoadScene fills immediate_, the async calls fill queue_. Activate builds a
 * scene and Unload tears one down, and both tell listeners through signals. scenes_ owns the
 * scenes, while active_ and building_ only point at them, so these pointers must be cleared or
 * moved on before a scene dies. The persistent scene is kept outside scenes_ and so survives a
 * Single load.
 */
#include "engine/core/SceneManager.hpp"

#include <algorithm>

#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectWorld.hpp"
#include "engine/core/Runtime.hpp"

namespace Engine {

namespace {

// Throws InvalidOperationException when no Runtime exists, and so do the static functions that go
// through it.
SceneManagerState& State() {
    return Runtime::Current().Scenes();
}

// What a load reports once its turn has come but its scene is not yet activated; Finish() raises
// it to 1.
constexpr float loadedProgress = 0.9f;

}  // namespace

// Searches by serial number instead of keeping a pointer, so the answer turns null once the scene
// is unloaded. Serial 0 must be ruled out first, because the untitled scene also carries 0 in
// madeBy_ and would match.
Scene* AsyncOperation::scene() const {
    if (serial_ == 0) {
        return nullptr;
    }
    for (Scene* loaded : State().LoadedScenes()) {
        if (loaded->madeBy_ == serial_) {
            return loaded;
        }
    }
    return nullptr;
}

SceneManagerState::~SceneManagerState() = default;

// Never fails for lack of a scene: with none active it makes one, marked loaded by hand because no
// load will do so.
Scene& SceneManagerState::ActiveScene() {
    if (active_ == nullptr) {
        // Objects made before any scene load (tests, tools) live in an untitled scene.
        auto untitled = std::make_unique<Scene>(-1, "Untitled");
        untitled->loaded_ = true;
        active_ = untitled.get();
        scenes_.push_back(std::move(untitled));
    }
    return *active_;
}

// During a build new objects belong to the scene being built, even when an additive load leaves
// another scene active.
Scene& SceneManagerState::SceneForNewObjects() {
    return building_ != nullptr ? *building_ : ActiveScene();
}

// Made on first use and not added to scenes_, so sceneCount(), the lookups by name or index and
// Single loads pass it over.
Scene& SceneManagerState::PersistentScene() {
    if (!persistent_) {
        persistent_ = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
        persistent_->loaded_ = true;
    }
    return *persistent_;
}

std::vector<Scene*> SceneManagerState::LoadedScenes() {
    std::vector<Scene*> loaded;
    loaded.reserve(scenes_.size());
    for (auto& scene : scenes_) {
        loaded.push_back(scene.get());
    }
    return loaded;
}

// AddToBuildSettings keeps both indices and names unique, so the first match is the only one; the
// same goes for the lookup by name.
const SceneManagerState::BuildEntry* SceneManagerState::FindEntry(int buildIndex) const {
    for (const BuildEntry& entry : buildSettings_) {
        if (entry.buildIndex == buildIndex) {
            return &entry;
        }
    }
    return nullptr;
}

const SceneManagerState::BuildEntry* SceneManagerState::FindEntry(std::string_view name) const {
    for (const BuildEntry& entry : buildSettings_) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

std::shared_ptr<AsyncOperation> SceneManagerState::Enqueue(Operation operation, bool immediateNextFrame) {
    operation.handle = std::make_shared<AsyncOperation>();
    // Incremented before use, so serials start at 1 and 0 stays free for scenes that no load made.
    operation.handle->serial_ = ++lastSerial_;
    // Copied before the operation, and the handle inside it, is moved into a queue.
    std::shared_ptr<AsyncOperation> handle = operation.handle;
    (immediateNextFrame ? immediate_ : queue_).push_back(std::move(operation));
    return handle;
}

// The objects are destroyed while the scene is still listed, then the scene leaves scenes_, and
// only then do listeners hear of it.
void SceneManagerState::Unload(Scene& scene) {
    if (active_ == &scene) {
        active_ = nullptr;
    }
    runtime_.Objects().DestroySceneObjects(scene);
    scene.loaded_ = false;
    const auto it =
        std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) {
        return;
    }
    // Keeps the scene alive after the erase, so that sceneUnloaded listeners still get a valid
    // reference.
    std::unique_ptr<Scene> dying = std::move(*it);
    scenes_.erase(it);
    sceneUnloaded_.Emit(*dying);
    // Fills the gap only if teardown or a listener has not already made another scene active; the
    // scene longest in the list takes over.
    if (active_ == nullptr && !scenes_.empty()) {
        active_ = scenes_.front().get();
    }
}

// With A active, a Single load of B unloads A, then emits scenesReplaced, activeSceneChanged(null,
// B) and sceneLoaded(B). An additive load of B leaves A active and emits only sceneLoaded(B).
void SceneManagerState::Activate(const BuildEntry& entry, LoadSceneMode mode, std::uint64_t madeBy) {
    Scene* previous = active_;
    if (mode == LoadSceneMode::Single && !scenes_.empty()) {
        // Tests the list afresh on each round, since teardown code that asks for the active scene
        // can add an untitled one, which has to go as well.
        while (!scenes_.empty()) {
            Scene& old = *scenes_.back();
            // The old active scene is about to be deleted, so activeSceneChanged must report null
            // instead of a dead pointer.
            if (&old == previous) {
                previous = nullptr;
            }
            Unload(old);
        }
        scenesReplaced_.Emit();
    }
    auto created = std::make_unique<Scene>(entry.buildIndex, entry.name);
    Scene& scene = *created;
    // Set before the builder runs, so that the handle's scene() already finds the scene during the
    // build.
    scene.madeBy_ = madeBy;
    scenes_.push_back(std::move(created));
    if (mode == LoadSceneMode::Single || active_ == nullptr) {
        active_ = &scene;
    }

    // Remembered so that a build started inside another one hands control back to the outer scene.
    Scene* outerBuilding = building_;
    building_ = &scene;
    runtime_.Objects().BeginSceneBuild();
    try {
        entry.builder(scene);
    } catch (...) {
        // Balances BeginSceneBuild on failure too; otherwise the world would go on holding back
        // Awake for later objects.
        runtime_.Objects().EndSceneBuild();
        building_ = outerBuilding;
        throw;
    }
    // Restored before the held-back Awake calls run, so objects they create go to the active
    // scene, or to the outer build if there is one.
    building_ = outerBuilding;
    runtime_.Objects().EndSceneBuild();
    // Set only after awakening, so SetActiveScene refuses this scene while its Awake code runs.
    scene.loaded_ = true;

    // Awakening code may have made another scene active, in which case this change is not
    // announced.
    if (active_ == &scene && previous != &scene) {
        activeSceneChanged_.Emit(previous, scene);
    }
    if (Log::Enabled(LogLevel::Info)) {
        Log::Info("Scene \"" + scene.name() + "\" loaded (build index " + std::to_string(scene.buildIndex()) +
                  ")");
    }
    sceneLoaded_.Emit(scene, mode);
}

// The handle is marked done before the signal goes out, so listeners see the final state.
void SceneManagerState::Finish(Operation& operation) {
    operation.handle->progress_ = 1.0f;
    operation.handle->isDone_ = true;
    operation.handle->completed.Emit(*operation.handle);
}

// Runs all immediate loads first, then the queue in order until a load is held back. A LoadScene
// call made from code run by the second loop waits for the next Step, because immediate_ is not
// looked at again.
void SceneManagerState::ProcessOperations() {
    while (!immediate_.empty()) {
        // Taken off the queue before Activate, which runs builders and listeners that may enqueue
        // more; a load that throws is not tried again either.
        Operation operation = std::move(immediate_.front());
        immediate_.pop_front();
        Activate(*operation.entry, operation.mode, operation.handle->serial_);
        Finish(operation);
    }
    while (!queue_.empty()) {
        Operation& operation = queue_.front();
        if (operation.kind == Operation::Kind::Unload) {
            Operation done = std::move(operation);
            queue_.pop_front();
            if (done.unloadTarget != nullptr && done.unloadTarget->isLoaded()) {
                Unload(*done.unloadTarget);
            }
            Finish(done);
            continue;
        }
        // Entered on the first pass only. A load that is allowed to activate goes straight on, so
        // 0.9 lasts across frames only for one held back.
        if (!operation.dataLoaded) {
            operation.dataLoaded = true;
            operation.handle->progress_ = loadedProgress;
        }
        // A held load also stops unloads queued after it, until it is allowed or AbandonSceneLoad
        // removes it. Immediate loads still run.
        if (!operation.handle->allowSceneActivation) {
            return;  // held back: later operations wait behind it
        }
        Operation done = std::move(operation);
        queue_.pop_front();
        Activate(*done.entry, done.mode, done.handle->serial_);
        Finish(done);
    }
}

// Pending operations are dropped first, so none outlives the scenes. The persistent objects go
// last and can still be reached while the other scenes tear down.
void SceneManagerState::UnloadEverything() {
    queue_.clear();
    immediate_.clear();
    while (!scenes_.empty()) {
        Unload(*scenes_.back());
    }
    if (persistent_) {
        runtime_.Objects().DestroySceneObjects(*persistent_);
        persistent_.reset();
    }
}

// Replaces each entry that shares either key. With (0, "Menu") and (1, "Game") registered, adding
// (0, "Game") removes both.
void SceneManager::AddToBuildSettings(int buildIndex, std::string name, SceneBuilder builder) {
    SceneManagerState& state = State();
    std::erase_if(state.buildSettings_,
                  [&](const auto& e) { return e.buildIndex == buildIndex || e.name == name; });
    state.buildSettings_.push_back({buildIndex, std::move(name), std::move(builder)});
}

namespace {

template <class Key>
const SceneManagerState::BuildEntry& RequireEntry(const SceneManagerState::BuildEntry* entry,
                                                  const Key& key) {
    if (entry == nullptr) {
        // Chosen at compile time, since std::to_string has no overload for the string_view key.
        if constexpr (std::is_same_v<Key, int>) {
            throw ArgumentOutOfRangeException(
                "sceneBuildIndex", std::to_string(key),
                "Scene with build index " + std::to_string(key) + " is not in the build settings.");
        } else {
            throw ArgumentOutOfRangeException(
                "sceneName", std::string(key),
                "Scene '" + std::string(key) + "' is not in the build settings.");
        }
    }
    return *entry;
}

}  // namespace

// An unknown scene throws here, at the call, and not later inside Step. The load itself waits for
// the next ProcessOperations, so the current scene lives on until then.
void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    SceneManagerState& state = State();
    const auto& entry = RequireEntry(state.FindEntry(buildIndex), buildIndex);
    state.Enqueue({SceneManagerState::Operation::Kind::Load, &entry, nullptr, mode, nullptr, false}, true);
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    SceneManagerState& state = State();
    const auto& entry = RequireEntry(state.FindEntry(name), name);
    state.Enqueue({SceneManagerState::Operation::Kind::Load, &entry, nullptr, mode, nullptr, false}, true);
}

// Unlike LoadScene, this takes its turn in queue_ and hands back the handle, through which the
// caller can hold activation or wait for completion.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    SceneManagerState& state = State();
    const auto& entry = RequireEntry(state.FindEntry(buildIndex), buildIndex);
    return state.Enqueue({SceneManagerState::Operation::Kind::Load, &entry, nullptr, mode, nullptr, false},
                         false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    SceneManagerState& state = State();
    const auto& entry = RequireEntry(state.FindEntry(name), name);
    return state.Enqueue({SceneManagerState::Operation::Kind::Load, &entry, nullptr, mode, nullptr, false},
                         false);
}

// The mode is only a filler: unloads never reach Activate, which is where it is read.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    return State().Enqueue({SceneManagerState::Operation::Kind::Unload, nullptr, &scene,
                            LoadSceneMode::Additive, nullptr, false},
                           false);
}

// Only async loads still waiting in queue_ can be abandoned; one that has already been taken off,
// or an unload, answers false.
bool SceneManager::AbandonSceneLoad(const AsyncOperation& operation) {
    SceneManagerState& state = State();
    const auto pending = std::find_if(state.queue_.begin(), state.queue_.end(), [&](const auto& queued) {
        return queued.handle.get() == &operation && queued.kind == SceneManagerState::Operation::Kind::Load;
    });
    if (pending == state.queue_.end()) {
        return false;
    }
    SceneManagerState::Operation abandoned = std::move(*pending);
    state.queue_.erase(pending);
    // Ends the handle without Finish(), so progress stays where it was. Listeners of completed are
    // still called, and scene() gives null because nothing was built.
    abandoned.handle->isDone_ = true;
    abandoned.handle->completed.Emit(*abandoned.handle);
    return true;
}

Scene& SceneManager::GetActiveScene() {
    return State().ActiveScene();
}

// Refuses scenes still being built and the persistent one. Choosing the scene that is already
// active succeeds without a signal.
bool SceneManager::SetActiveScene(Scene& scene) {
    SceneManagerState& state = State();
    if (!scene.isLoaded() || &scene == state.persistent_.get()) {
        return false;
    }
    Scene* previous = state.active_;
    state.active_ = &scene;
    if (previous != &scene) {
        state.activeSceneChanged_.Emit(previous, scene);
    }
    return true;
}

// Loading a scene additively twice gives two of the same name; the one loaded first is returned.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (Scene* scene : State().LoadedScenes()) {
        if (scene->name() == name) {
            return scene;
        }
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (Scene* scene : State().LoadedScenes()) {
        if (scene->buildIndex() == buildIndex) {
            return scene;
        }
    }
    return nullptr;
}

// Can be 0, since counting does not create the untitled scene as GetActiveScene() does.
std::size_t SceneManager::sceneCount() {
    return State().scenes_.size();
}

Scene& SceneManager::GetSceneAt(std::size_t index) {
    SceneManagerState& state = State();
    if (index >= state.scenes_.size()) {
        throw ArgumentOutOfRangeException("index", std::to_string(index));
    }
    return *state.scenes_[index];
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    // A child is owned through its parent, not by a scene's root list, so only roots can change
    // scenes here.
    if (object.transform().parent() != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    State().MakePersistent(object);
}

void SceneManagerState::MakePersistent(GameObject& root) {
    Scene& persistent = PersistentScene();
    // Already persistent: detaching and adding it again would only change its place among the
    // roots.
    if (&root.scene() == &persistent) {
        return;
    }
    // The local pointer owns the object between the two root lists; without it nothing would keep
    // the object alive.
    std::unique_ptr<GameObject> owned = root.DetachFromOwner();
    persistent.roots_.push_back(std::move(owned));
    // The children move along with their root, so the whole subtree must name the new scene.
    root.SetSceneRecursive(persistent);
}

// The signals belong to the current Runtime, so listeners have to connect again for each new one.
Signal<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() {
    return State().sceneLoaded_;
}
Signal<Scene&>& SceneManager::sceneUnloaded() {
    return State().sceneUnloaded_;
}
Signal<Scene*, Scene&>& SceneManager::activeSceneChanged() {
    return State().activeSceneChanged_;
}
Signal<>& SceneManager::scenesReplaced() {
    return State().scenesReplaced_;
}

}  // namespace Engine
