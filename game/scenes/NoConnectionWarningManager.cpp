/*
 * Polls the connection manager's last known status and shows or hides the warning panel to match,
 * from creation to destruction.
 */
#include "game/scenes/NoConnectionWarningManager.hpp"

#include "engine/routines/Timing.hpp"
#include "game/scenes/ConnectionStatusManager.hpp"
#include "game/utils/CanvasGroupExtension.hpp"

void NoConnectionWarningManager::Awake() {
    checkConnectionRoutine = Engine::Timing::RunCoroutine(CheckConnection(), Engine::Segment::Update);
}

void NoConnectionWarningManager::OnDestroy() {
    Engine::Timing::KillCoroutines(checkConnectionRoutine);
}

Engine::Routine NoConnectionWarningManager::CheckConnection() {
    for (;;) {
        const bool available = ConnectionStatusManager::Instance().IsConnectionAvailable();
        // With the default one-second status check, a lost network can take about 1 + 3 = 4
        // seconds to show.
        VeltranUtils::CanvasGroup::CanvasGroupExtension::SetStatus(
            canvasGroup, available ? VeltranUtils::Visibility::Hidden : VeltranUtils::Visibility::Visible);
        co_yield Engine::Timing::WaitForSeconds(CheckInterval);
    }
}
