#include "game/scenes/ConnectionStatusManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/routines/Timing.hpp"

void ConnectionStatusManager::SetIsConnectionAvailable(bool available) {
    isConnectionAvailable = available;
    Engine::Log::Info(available ? "Connection Status: Available\n" : "Connection Status: Not Available\n");
}

void ConnectionStatusManager::Awake() {
    SingletonBehaviour::Awake();
    // A rejected duplicate is on its way out: it must not leave a routine polling for it.
    if (IsDestroyRequested()) {
        return;
    }
    checkConnectionRoutine =
        Engine::Timing::RunCoroutine(CheckConnectionStatus(), Engine::Segment::Update, CheckTag);
}

void ConnectionStatusManager::OnDestroy() {
    // By handle, not by tag: a duplicate's destruction must not stop the registered instance's checks.
    Engine::Timing::KillCoroutines(checkConnectionRoutine);
    SingletonBehaviour::OnDestroy();
}

Engine::Routine ConnectionStatusManager::CheckConnectionStatus() {
    for (;;) {
        const Engine::NetworkReachability reachability = Engine::Platform::internetReachability();
        if (reachability == Engine::NetworkReachability::NotReachable) {
            if (isConnectionAvailable) {
                SetIsConnectionAvailable(false);
            }
        } else if (!isConnectionAvailable) {
            SetIsConnectionAvailable(true);
        }
        co_yield Engine::Timing::WaitForSeconds(checkFrequency);
    }
}
