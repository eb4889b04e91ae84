/*
 * Reads the audio manager's settings from an asset: a set of named effect channels and one music
 * channel. ReadAudioManagerSettings drives the read; each channel gives its mixer group and its
 * own numbers, and the music channel also gives handles that are matched to audio sources.
 * Sub-channel names are turned into indices on the way in, so that ranges, repeats and gaps can be
 * checked as plain numbers. Each refusal points at the key or field that caused it.
 */
#include "game/content/AudioManagerContentTypes.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/AssetReader.hpp"
#include "game/audio/AudioManagerSettings.hpp"
#include "game/audio/SubChannelIndex.hpp"

using Engine::AssetReader;

namespace {

// The channel types an asset may name, matched by their member names. A type missing from this
// list is refused by ReadAudioManagerSettings, whose error text repeats the same names.
constexpr std::array<DesignControlledChannelType, 5> ChannelTypes{
    DesignControlledChannelType::StaticPlayer, DesignControlledChannelType::StaticEnvironment,
    DesignControlledChannelType::StaticEnemy, DesignControlledChannelType::StaticPowerUp,
    DesignControlledChannelType::DynamicEnvironment};

std::string MixerGroup(const AssetReader& reader) {
    std::string group = reader.String("audioMixerGroup");
    if (group.empty()) {
        reader.Fail("audioMixerGroup", "a channel names the mixer group it plays into");
    }
    return group;
}

// "SubChannel_0" to "SubChannel_24", as written at `key` of the reader (the reader itself when
// empty), for the errors to point at.
int SubChannel(const AssetReader& at, std::string_view key, const std::string& name) {
    // The name is compared with the member name of each index, so the spelling must match exactly:
    // "SubChannel_7" gives 7. No return follows the loop, so the function relies on Fail not
    // coming back.
    for (int index = 0; index < MaxSubChannelsPerChannel; ++index) {
        if (name == ToMemberName(ToSubChannelIndex(index))) {
            return index;
        }
    }
    at.Fail(key, std::string("'").append(name).append("' is not one of SubChannel_0 to SubChannel_24"));
}

AudioChannelSettings ReadChannel(const AssetReader& reader) {
    AudioChannelSettings settings;
    for (const auto& [scene, value] : reader.Members("startingSceneVolumeCollection")) {
        if (!value.node().is_number()) {
            value.Fail({}, "expected a volume in dB");
        }
        const auto db = value.node().get<float>();
        // Both ends are allowed: -80 and 20 pass.
        if (db < -80.0f || db > 20.0f) {
            value.Fail({}, "a channel volume runs from -80 to 20 dB");
        }
        settings.startingSceneVolumeCollection[scene] = db;
    }
    settings.maxSubChannels = reader.IntAtLeast("maxSubChannels", 1);
    // The upper bound is checked before baseSubChannels is compared with it, so a valid channel
    // keeps 0 <= baseSubChannels <= maxSubChannels, with maxSubChannels at least 1.
    if (settings.maxSubChannels > MaxSubChannelsPerChannel) {
        reader.Fail("maxSubChannels",
                    "a channel holds at most 25 sub-channels (SubChannel_0 to SubChannel_24)");
    }
    settings.baseSubChannels = reader.IntAtLeast("baseSubChannels", 0);
    if (settings.baseSubChannels > settings.maxSubChannels) {
        reader.Fail("baseSubChannels", "more than maxSubChannels");
    }
    settings.fadeOutDefaultTime = reader.NonNegativeFloat("fadeOutDefaultTime");
    settings.fadeInDefaultTime = reader.NonNegativeFloat("fadeInDefaultTime");
    return settings;
}

float Volume(const AssetReader& reader, std::string_view key) {
    const float volume = reader.NonNegativeFloat(key);
    if (volume > 1.0f) {
        reader.Fail(key, "a source volume runs from 0 to 1");
    }
    return volume;
}

// The handles under SubChannel_0 upwards without gaps, each on two sources of its own among the two
// per handle the manager makes.
void ReadMusicChannel(MusicChannelSettings& music, const AssetReader& reader) {
    const auto handles = reader.Members("musicHandleDataCollection");
    // Besides being a rule of its own, this lets the gap check at the end read the largest key of
    // a set that cannot be empty.
    if (handles.empty()) {
        reader.Fail("musicHandleDataCollection", "the music channel has at least one handle");
    }
    // Two handles make four sources, so only SubChannel_0 to SubChannel_3 may be named. As the
    // number of named fields equals the number of sources and no source may repeat, a valid asset
    // uses every source exactly once. Thirteen handles would need 26 sources, more than the 25
    // names there are, so twelve is the most that can pass.
    const int sources = 2 * static_cast<int>(handles.size());
    std::set<int> keys;
    std::set<int> taken;
    for (const auto& [key, handle] : handles) {
        const int handleIndex = SubChannel(handle, {}, key);
        keys.insert(handleIndex);
        MusicHandleData data;
        // Pairs each field name with the member it fills, so that both sources of a handle go
        // through the same checks.
        const std::pair<const char*, SubChannelIndex*> fields[] = {
            {"firstChannelIndex", &data.firstChannelIndex},
            {"secondChannelIndex", &data.secondChannelIndex},
        };
        for (const auto& [field, index] : fields) {
            const std::string name = handle.String(field);
            const int source = SubChannel(handle, field, name);
            if (source >= sources) {
                handle.Fail(field, "the music channel has " + std::to_string(sources) +
                                       " sources, two per handle: SubChannel_0 to SubChannel_" +
                                       std::to_string(sources - 1));
            }
            // The set is shared by all handles of the channel, so this catches a source named
            // twice within one handle as well as one claimed by two handles.
            if (!taken.insert(source).second) {
                handle.Fail(field, "the source " + name + " already belongs to a handle");
            }
            *index = ToSubChannelIndex(source);
        }
        music.musicHandleDataCollection[ToSubChannelIndex(handleIndex)] = std::move(data);
    }
    // The set is sorted and holds no repeats or negative numbers, so its largest member equals its
    // size less one only when nothing is skipped. Keys 0, 1, 2 give 2 and 3 - 1 = 2; keys 0 and 2
    // give 2 against 1 and are refused.
    if (*keys.rbegin() != static_cast<int>(keys.size()) - 1) {
        reader.Fail("musicHandleDataCollection", "the handles are SubChannel_0 upwards, without gaps");
    }
    music.fadeOutDefaultTime = reader.NonNegativeFloat("fadeOutDefaultTime");
    music.fadeOutDefaultVolumeTarget = Volume(reader, "fadeOutDefaultVolumeTarget");
    music.fadeInDefaultTime = reader.NonNegativeFloat("fadeInDefaultTime");
    music.fadeInDefaultVolumeTarget = Volume(reader, "fadeInDefaultVolumeTarget");
}

void ReadAudioManagerSettings(AudioManagerSettings& settings, const AssetReader& reader) {
    // Entries are added by key below, so the collection starts empty; otherwise channels already
    // in the settings object would stay beside the new ones.
    settings.audioChannelDataCollection.clear();
    for (const auto& [key, channel] : reader.Members("audioChannelDataCollection")) {
        // Clang 14 cannot capture a structured binding in a lambda; a plain reference it can.
        const auto& name = key;
        const auto found = std::find_if(ChannelTypes.begin(), ChannelTypes.end(),
                                        [&name](auto type) { return ToMemberName(type) == name; });
        if (found == ChannelTypes.end()) {
            channel.Fail({},
                         std::string("'").append(name).append(
                             "' is not one of StaticPlayer, StaticEnvironment, StaticEnemy, StaticPowerUp, "
                             "DynamicEnvironment"));
        }
        // Channel types the asset does not name are not refused; they just have no entry in the
        // collection.
        settings.audioChannelDataCollection[*found] = {MixerGroup(channel), ReadChannel(channel)};
    }
    const AssetReader music = reader.Object("musicChannel");
    settings.musicMixerGroup = MixerGroup(music);
    // Reset for the same reason as the channel collection: handles are added by key.
    settings.musicChannel = MusicChannelSettings();
    ReadMusicChannel(settings.musicChannel, music);
}

}  // namespace

void RegisterAudioManagerContentTypes(Engine::AssetDatabase& database) {
    database.RegisterType<AudioManagerSettings>("AudioManagerSettings", ReadAudioManagerSettings);
}
