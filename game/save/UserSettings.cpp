/*
 * Holds one set of settings per Runtime and loads it lazily, so callers of Current share and
 * change the same object. Changes reach the disk through Save, which writes whichever object it is
 * called on.
 */
#include "game/save/UserSettings.hpp"

#include <exception>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "game/save/FirebaseSensibleDataKeeper.hpp"
#include "game/save/UserSettingsFile.hpp"

namespace {

// The settings of one Runtime, read on first use.
struct UserSettingsState : Engine::Subsystem {
    explicit UserSettingsState(Engine::Runtime& /*runtime*/) {}

    bool read = false;
    UserSettings settings;
};

}  // namespace

UserSettings& UserSettings::Current() {
    auto& state = Engine::Runtime::Current().GetSubsystem<UserSettingsState>();
    if (!state.read) {
        // Set before the attempt, so a read that throws is not repeated: the defaults stay in
        // place and the warning is logged once.
        state.read = true;
        try {
            std::string problem;
            state.settings = UserSettingsFile::Read(UserSettingsFile::Path(), &problem);
            if (!problem.empty()) {
                Engine::Log::Warning(problem + "; the default settings are used");
            }
        } catch (const std::exception& failure) {
            Engine::Log::Warning(std::string("The settings cannot be read: ") + failure.what());
        }
    }
    return state.settings;
}

void UserSettings::Save() const {
    // Without a keeper the settings are still written; only a keeper that keeps no files blocks
    // them.
    if (FirebaseSensibleDataKeeper::HasInstance() && !FirebaseSensibleDataKeeper::Instance().KeepsFiles()) {
        return;
    }
    try {
        UserSettingsFile::Write(UserSettingsFile::Path(), *this);
    } catch (const std::exception& failure) {
        Engine::Log::Error("settings.json not written: " + std::string(failure.what()));
    }
}
