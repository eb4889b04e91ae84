/*
 * Splits the engine hooks into run and edit phases and drives the two late phases. Waking in run
 * mode connects to the scene-loaded signal and starting subscribes to SceneVisible; each late
 * phase then ends its own listening unless the component is persistent and the matching recurring
 * flag is set.
 */
#include "game/framework/EnhancedBehaviour.hpp"

#include "engine/core/Application.hpp"
#include "game/framework/DoNotDestroy.hpp"
#include "game/framework/EVM.hpp"

EnhancedBehaviour::~EnhancedBehaviour() {
    // The connected lambda holds this, so it must not outlive the component.
    StopListeningForSceneLoads();
}

void EnhancedBehaviour::Awake() {
    if (Engine::Application::isPlaying()) {
        AwakeRunMode();
    } else {
        AwakeEditMode();
    }
}

void EnhancedBehaviour::OnEnable() {
    if (Engine::Application::isPlaying()) {
        OnEnableRunMode();
    } else {
        OnEnableEditMode();
    }
}

void EnhancedBehaviour::Start() {
    if (Engine::Application::isPlaying()) {
        StartRunMode();
    } else {
        StartEditMode();
    }
}

void EnhancedBehaviour::AwakeRunMode() {
    sceneLoaded_ = &Engine::SceneManager::sceneLoaded();
    lateAwakeConnection_ =
        sceneLoaded_->Connect([this](Engine::Scene& scene, Engine::LoadSceneMode loadSceneMode) {
            TriggerAndRemoveLateAwake(scene, loadSceneMode);
        });
}

void EnhancedBehaviour::TriggerAndRemoveLateAwake(Engine::Scene& /*scene*/,
                                                  Engine::LoadSceneMode /*loadSceneMode*/) {
    LateAwake();
}

void EnhancedBehaviour::LateAwake() {
    // An override that skips this base call stays connected and runs at every later scene load.
    if (!(recurringLateAwake && DoNotDestroy::IsPersistent(*this))) {
        StopListeningForSceneLoads();
    }
}

void EnhancedBehaviour::StartRunMode() {
    EVM::SubscribeTo(this, EVM::Concat(Topic::SceneVisible),
                     EVM::CustomDelegate<>::Bind<&EnhancedBehaviour::LateStart>(this), true);
}

void EnhancedBehaviour::LateStart() {
    if (!(recurringLateStart && DoNotDestroy::IsPersistent(*this))) {
        // Topic and listener must be the same as in StartRunMode, since a bound listener is
        // recognised by its method and object.
        EVM::UnSubscribeBy(this, EVM::Concat(Topic::SceneVisible),
                           EVM::CustomDelegate<>::Bind<&EnhancedBehaviour::LateStart>(this));
    }
}

void EnhancedBehaviour::StopListeningForSceneLoads() {
    // Null in edit mode and after an earlier stop, so repeated calls do nothing.
    if (sceneLoaded_ != nullptr) {
        sceneLoaded_->Disconnect(lateAwakeConnection_);
        sceneLoaded_ = nullptr;
    }
}
