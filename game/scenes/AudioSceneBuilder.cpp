/*
 * Connects the audio settings of the content to the engine's mixer and creates a manager on them.
 * The effects group is set up first because the design-controlled channels' groups are made under
 * it; each channel's settings then receive their group, and the manager is created last, when the
 * groups are in place.
 */
#include "game/scenes/AudioSceneBuilder.hpp"

#include <map>
#include <string>

#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/audio/AudioManagerSettings.hpp"
#include "game/audio/UserControlledChannelType.hpp"
#include "game/content/GameContent.hpp"

namespace {

// The group of that name, made under parent when the mixer has none yet (a second gameplay scene of
// the same run finds the first one's), its volume exposed under parameter.
Engine::AudioMixerGroup& Group(Engine::AudioMixer& mixer, const std::string& name,
                               const std::string& parameter, Engine::AudioMixerGroup* parent) {
    Engine::AudioMixerGroup* group = mixer.FindGroup(name);
    if (group == nullptr) {
        group = &mixer.AddGroup(name, parent);
    }
    float db = 0.0f;
    // Used as a test only: the value read is discarded, and a parameter already exposed is left as
    // it is.
    if (!mixer.GetFloat(parameter, db)) {
        mixer.ExposeVolume(*group, parameter);
    }
    return *group;
}

}  // namespace

AudioManager& AudioSceneBuilder::Build(const GameContent& content) {
    AudioManagerSettings& settings = content.audioManagerSettings();
    Engine::AudioMixer& mixer = Engine::Runtime::Current().GetSubsystem<Engine::AudioSystem>().audioMixer();
    Engine::AudioMixerGroup& effects =
        Group(mixer, std::string(ToMemberName(UserControlledChannelType::SoundEffect)),
              std::string(ToMemberName(UserControlledChannelType::SoundEffect)), nullptr);
    std::map<DesignControlledChannelType, AudioChannelData> channels;
    // Taken by reference: the group is stored in the content's own settings, and the map handed to
    // the manager keeps their addresses, so those settings must outlive its use of them.
    for (auto& [type, channel] : settings.audioChannelDataCollection) {
        channel.settings.audioMixerGroup =
            &Group(mixer, channel.mixerGroup, std::string(ToMemberName(type)), &effects);
        channels[type].channelScriptable = &channel.settings;
    }
    // No parent is given, which keeps the music outside the effects group and its volume.
    settings.musicChannel.audioMixerGroup =
        &Group(mixer, settings.musicMixerGroup, std::string(ToMemberName(UserControlledChannelType::Music)),
               nullptr);
    return Engine::GameObject::Create("Audio Manager")
        .AddComponent<AudioManager>(std::move(channels), &settings.musicChannel);
}
