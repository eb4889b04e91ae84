#pragma once

#include "game/framework/SingletonBehaviour.hpp"
#include "game/save/UserSettings.hpp"

// The music and sound-effect levels of the options screen (0 to 100 %), kept in settings.json and
// applied to the mixer's faders: music on "Playlists", sound effects on "Match Sounds" and
// "UI Sounds", and the channel manager's "Music" and "SoundEffect" when there is one. A level sets
// the fader at 20·log10(level / 100) dB, and 0 % at -80 dB, silence. The switches stay on top: a
// switch off is silent at any level. Reads the file on its first frame; each change is applied and
// written at once, unless the run keeps no files. One a scene: the options view's sliders reach it
// through Instance().
class UserVolumeManager : public SingletonBehaviour<UserVolumeManager> {
public:
    static float LevelToDecibels(int percent);

    void SetMusicVolume(int percent);
    void SetSoundEffectVolume(int percent);
    const UserSettings& settings() const { return UserSettings::Current(); }

protected:
    void Start() override;

private:
    void Apply() const;
};
