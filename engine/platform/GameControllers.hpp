#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <SDL.h>

namespace Engine {

// The game controllers plugged in: SDL's controller subsystem for as long as this lives, every
// controller present at the start opened, later ones opened as SDL reports them added and closed
// as it reports them removed. Without a working controller subsystem there are simply none: the
// game is fully playable with the mouse and keyboard.
class GameControllers {
public:
    GameControllers();
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    // deviceIndex as SDL_CONTROLLERDEVICEADDED gives it. Joysticks SDL has no controller mapping
    // for, and controllers already open, are left alone; one that fails to open is named in a
    // warning.
    void Open(int deviceIndex);
    // instance as SDL_CONTROLLERDEVICEREMOVED gives it.
    void Close(SDL_JoystickID instance);
    std::size_t openCount() const { return open_.size(); }
    bool IsOpen(SDL_JoystickID instance) const;

    // Both motors at strength (0 to 1) for the given time; false when that controller is not open
    // or has no rumble.
    bool Rumble(SDL_JoystickID instance, float strength, std::uint32_t milliseconds);

private:
    struct Closer {
        void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
    };
    using Controller = std::unique_ptr<SDL_GameController, Closer>;

    SDL_GameController* Find(SDL_JoystickID instance) const;

    bool started_ = false;
    std::vector<Controller> open_;
};

}  // namespace Engine
