#pragma once

#include "engine/routines/CoroutineHandle.hpp"
#include "engine/routines/Routine.hpp"
#include "engine/ui/CanvasGroup.hpp"

// Shows the warning panel while no network is reachable, checking every few seconds. The
// connection manager must be registered before this component is created.
class NoConnectionWarningManager : public Engine::Component {
public:
    static constexpr float CheckInterval = 3.0f;

    // Authored: the warning panel.
    Engine::CanvasGroup* canvasGroup = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine CheckConnection();

    Engine::CoroutineHandle checkConnectionRoutine;
};
