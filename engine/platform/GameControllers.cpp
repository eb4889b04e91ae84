/*
 * Keeps an owning list of opened SDL controllers, filled at construction and then changed through
 * Open and Close. Devices are opened by their index but afterwards found by instance id, which
 * Find compares for lookups and rumble.
 */
#include "engine/platform/GameControllers.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"

namespace Engine {

namespace {

// The instance id stays with a device while it is connected, whereas device indices shift as
// others come and go.
SDL_JoystickID InstanceOf(SDL_GameController* controller) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
}

}  // namespace

GameControllers::GameControllers() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("Game controllers are not available: ") + SDL_GetError());
        return;
    }
    started_ = true;
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
        Open(device);
    }
}

GameControllers::~GameControllers() {
    // The handles must be closed while the subsystem still runs, and the member's own destruction
    // would come after the quit below.
    open_.clear();
    if (started_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void GameControllers::Open(int deviceIndex) {
    // SDL also queues added events for devices present at startup, which the constructor has
    // already opened; the lookup keeps them from being listed twice.
    if (!started_ || !SDL_IsGameController(deviceIndex) ||
        Find(SDL_JoystickGetDeviceInstanceID(deviceIndex)) != nullptr) {
        return;
    }
    Controller controller(SDL_GameControllerOpen(deviceIndex));
    if (!controller) {
        Log::Warning(std::string("A game controller could not be opened: ") + SDL_GetError());
        return;
    }
    const char* name = SDL_GameControllerName(controller.get());
    Log::Info(std::string("Game controller connected: ") + (name != nullptr ? name : "unnamed"));
    open_.push_back(std::move(controller));
}

void GameControllers::Close(SDL_JoystickID instance) {
    std::erase_if(
        open_, [instance](const Controller& controller) { return InstanceOf(controller.get()) == instance; });
}

bool GameControllers::IsOpen(SDL_JoystickID instance) const {
    return Find(instance) != nullptr;
}

bool GameControllers::Rumble(SDL_JoystickID instance, float strength, std::uint32_t milliseconds) {
    SDL_GameController* controller = Find(instance);
    if (controller == nullptr) {
        return false;
    }
    // Clamping keeps the product within 16 bits. A strength of 0.5 gives 32767.5, cut to 32767,
    // and 2.0 gives 65535.
    const auto motor = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    return SDL_GameControllerRumble(controller, motor, motor, milliseconds) == 0;
}

SDL_GameController* GameControllers::Find(SDL_JoystickID instance) const {
    const auto found = std::find_if(open_.begin(), open_.end(), [instance](const Controller& controller) {
        return InstanceOf(controller.get()) == instance;
    });
    return found != open_.end() ? found->get() : nullptr;
}

}  // namespace Engine
