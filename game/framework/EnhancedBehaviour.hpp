#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Signal.hpp"

// A component with a run mode and an edit mode and two late phases. The engine hooks are
// implemented here once; derived classes override the phases, calling the base first where it
// works (AwakeRunMode, StartRunMode, LateAwake, LateStart):
//
//   creation      AwakeRunMode    (listens for the scene-loaded notification)  | AwakeEditMode
//   enable        OnEnableRunMode                                              | OnEnableEditMode
//   scene loaded  LateAwake       (stops listening, unless persistent and recurringLateAwake)
//   first frame   StartRunMode    (subscribes LateStart to SceneVisible)       | StartEditMode
//   SceneVisible  LateStart       (unsubscribes, unless persistent and recurringLateStart)
//
// The mode is the Runtime's Application::isPlaying(): the game always runs; a test clears the
// flag to stand for the editor. Persistent means that the root of the component's object carries
// DoNotDestroy. LateAwake comes after the creation and enable of every object of the loaded scene
// and before their first frames; a component made later by code gets it at the next scene load.
// LateStart runs only when a scene switch announces SceneVisible through the event manager.
// A destroyed component stops listening for scene loads, and its LateStart is never called again.
class EnhancedBehaviour : public Engine::Component {
public:
    enum class Topic : std::int32_t { SceneVisible = 0 };
    friend constexpr std::string_view ToMemberName(Topic /*topic*/) { return "SceneVisible"; }

    ~EnhancedBehaviour() override;

    // Authored. Derived classes write extra log lines when it is set; the base does not read it.
    bool debugMode = false;
    // Authored; nothing reads it.
    bool editUpdateEnable = false;
    // For a persistent component: LateAwake again after every later scene load.
    bool recurringLateAwake = false;
    // For a persistent component: LateStart again at every later SceneVisible.
    bool recurringLateStart = false;

protected:
    EnhancedBehaviour() = default;

    virtual void AwakeRunMode();
    virtual void AwakeEditMode() {}
    virtual void OnEnableRunMode() {}
    virtual void OnEnableEditMode() {}
    virtual void LateAwake();
    virtual void StartRunMode();
    virtual void StartEditMode() {}
    virtual void LateStart();

    void Awake() final;
    void OnEnable() final;
    void Start() final;

private:
    void TriggerAndRemoveLateAwake(Engine::Scene& scene, Engine::LoadSceneMode loadSceneMode);
    void StopListeningForSceneLoads();

    Engine::Signal<Engine::Scene&, Engine::LoadSceneMode>* sceneLoaded_ = nullptr;
    Engine::Signal<Engine::Scene&, Engine::LoadSceneMode>::Id lateAwakeConnection_ = 0;
};
