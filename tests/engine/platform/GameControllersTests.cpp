/*
 * Plugs virtual SDL controllers in and out and checks which ones are held open, how rumble answers
 * and what a press becomes as game input. The fixture keeps SDL's controller subsystem up while
 * its Poll drains the event queue, passing device events to the controllers and, if given one, all
 * events to a translator. Nothing is noticed until Poll runs, so a test changes a device, polls,
 * then looks at the result.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/GameControllers.hpp"
#include "engine/platform/SdlEventTranslator.hpp"

namespace {

using Engine::GameControllers;

// A controller made by SDL itself (its virtual joystick driver), so the test needs no device.
class VirtualController {
public:
    VirtualController() {
        SDL_VirtualJoystickDesc description{};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        description.naxes = SDL_CONTROLLER_AXIS_MAX;
        description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        description.name = "Test pad";
        device_ = SDL_JoystickAttachVirtualEx(&description);
        // The index is turned into an instance id at once, because later comings and goings can
        // shift it.
        instance_ = SDL_JoystickGetDeviceInstanceID(device_);
    }
    ~VirtualController() { Detach(); }
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;

    void Detach() {
        if (device_ >= 0) {
            // The current index is looked up afresh; device_ serves from here on just to tell
            // whether the pad is attached. Setting it to -1 lets the destructor run after an
            // explicit Detach without detaching twice. The instance id is kept, so a test can
            // still ask about the pad it removed.
            SDL_JoystickDetachVirtual(DeviceIndex());
            device_ = -1;
        }
    }
    bool attached() const { return device_ >= 0 && instance_ >= 0; }
    SDL_JoystickID instance() const { return instance_; }
    // Device indexes shift as joysticks come and go; the instance stays.
    int DeviceIndex() const {
        for (int device = 0; device < SDL_NumJoysticks(); ++device) {
            if (SDL_JoystickGetDeviceInstanceID(device) == instance_) {
                return device;
            }
        }
        return -1;
    }

private:
    int device_ = -1;
    SDL_JoystickID instance_ = -1;
};

// SDL's joystick subsystem for the test's length (GameControllers starts its own on top).
class Controllers : public ::testing::Test {
protected:
    // SDL counts these starts, so the quit in TearDown gives back this one alone. A test's pads
    // are locals and are gone before TearDown runs.
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }

    // Hands the waiting device events to the controllers as the window's poll does; the others
    // go to the translator.
    void Poll(GameControllers& controllers, Engine::SdlEventTranslator* translator = nullptr) {
        // Reads the devices' state first, which queues the events drained below.
        SDL_GameControllerUpdate();
        SDL_Event event;
        Engine::PlatformEvents platform;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_CONTROLLERDEVICEADDED) {
                // SDL puts a device index in "which" for an added controller but an instance id
                // for a removed one, so Open and Close take different kinds of number.
                controllers.Open(event.cdevice.which);
            } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
                controllers.Close(event.cdevice.which);
            }
            if (translator != nullptr) {
                translator->Translate(event, platform);
            }
        }
    }

    Engine::LogCapture log;
};

TEST_F(Controllers, OpensThosePresentAtTheStartAndThoseAddedLaterClosesThoseRemoved) {
    VirtualController present;
    ASSERT_TRUE(present.attached()) << SDL_GetError();
    GameControllers controllers;
    EXPECT_TRUE(controllers.IsOpen(present.instance()));
    // Counts are compared with this one, not with 1, as the machine may have real controllers
    // connected.
    const std::size_t atStart = controllers.openCount();

    VirtualController added;
    ASSERT_TRUE(added.attached()) << SDL_GetError();
    EXPECT_FALSE(controllers.IsOpen(added.instance())) << "not before SDL reports it";
    Poll(controllers);
    EXPECT_TRUE(controllers.IsOpen(added.instance()));
    EXPECT_EQ(controllers.openCount(), atStart + 1) << "the one present at the start is not opened twice";

    // Opening a controller that is already open must leave the count alone.
    controllers.Open(added.DeviceIndex());
    EXPECT_EQ(controllers.openCount(), atStart + 1);

    present.Detach();
    Poll(controllers);
    EXPECT_FALSE(controllers.IsOpen(present.instance()));
    EXPECT_TRUE(controllers.IsOpen(added.instance()));
    EXPECT_EQ(controllers.openCount(), atStart);
}

TEST_F(Controllers, RumbleAsksOnlyAnOpenControllerAndSaysWhenItCannot) {
    VirtualController pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    GameControllers controllers;
    // SDL's virtual controllers have no motors: the call reaches it and is refused.
    EXPECT_FALSE(controllers.Rumble(pad.instance(), 0.5f, 200));
    // An id that no open controller has is answered with false too.
    EXPECT_FALSE(controllers.Rumble(pad.instance() + 100, 0.5f, 200));
}

TEST_F(Controllers, APressOnARealControllerEventBecomesATapWithNothingFocused) {
    VirtualController pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    GameControllers controllers;
    Engine::Runtime runtime;
    Engine::SdlEventTranslator translator;
    // Opens the pad and clears the queue, so the next Poll brings the press and the stick alone.
    Poll(controllers, &translator);
    runtime.Step();

    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(pad.instance());
    // SDL finds a joystick by instance id only once it is open, so this also shows that the Poll
    // above opened it.
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    // An axis goes up to 32767, so 30000 is about 0.92 of the way right. The new state becomes
    // events at the next Poll.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    Poll(controllers, &translator);
    // With nothing focused, the A button acts as a pointer press and not as Submit.
    EXPECT_TRUE(Engine::Input::GetPointerDown());
    EXPECT_FALSE(Engine::Input::GetActionDown(Engine::InputAction::Submit));
    EXPECT_TRUE(Engine::Input::GetActionDown(Engine::InputAction::NavigateRight));
    EXPECT_EQ(translator.lastController(), pad.instance());
}

}  // namespace
