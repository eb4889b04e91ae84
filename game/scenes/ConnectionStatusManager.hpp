#pragma once

#include "engine/routines/CoroutineHandle.hpp"
#include "engine/routines/Routine.hpp"
#include "game/framework/SingletonBehaviour.hpp"

// Watches the device's network reachability for the whole run. The game never uses the network;
// the answer only drives the no-connection warning.
class ConnectionStatusManager : public SingletonBehaviour<ConnectionStatusManager> {
public:
    static constexpr const char* CheckTag = "Connection Status Check";

    // Authored: seconds between two reachability checks.
    float checkFrequency = 1.0f;

    // False until a check finds a network. Setting it logs the new status.
    bool IsConnectionAvailable() const { return isConnectionAvailable; }
    void SetIsConnectionAvailable(bool available);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine CheckConnectionStatus();

    bool isConnectionAvailable = false;
    Engine::CoroutineHandle checkConnectionRoutine;
};
