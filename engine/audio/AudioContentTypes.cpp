/*
 * Fills sound groups and playlists from their JSON nodes, checking each field as it is read and
 * decoding the named clips right away. Register hands the two read functions to the asset database
 * under the type names that content uses. Problems, including failures inside the decoder, go
 * through the reader's Fail with the key of the field at fault. Sound paths are kept as written
 * and joined to the content root only for checking and loading.
 */
#include "engine/audio/AudioContentTypes.hpp"

#include <stdexcept>
#include <string>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/Playlist.hpp"
#include "engine/audio/SoundGroup.hpp"

namespace Engine {

namespace {

// The clip of a file named at `key` of the reader (the reader itself when key is empty).
std::shared_ptr<AudioClip> LoadClip(const AssetReader& reader, std::string_view key,
                                    const std::filesystem::path& file) {
    // Load's message knows the sound file but not the content that named it, so the error is
    // passed on through the reader, which does.
    try {
        return AudioClip::Load(reader.contentRoot() / file);
    } catch (const std::runtime_error& error) {
        reader.Fail(key, error.what());
    }
}

// A file named by an element of an array: the path as written, which must be a file.
std::filesystem::path ClipFile(const AssetReader& element) {
    // Checked before AsString so that a number or object gets a message about sound files. The
    // existence check likewise reports a missing file before any decoding. The returned path is
    // still relative to the content root.
    if (!element.node().is_string()) {
        element.Fail({}, "expected the path of a sound file");
    }
    const std::filesystem::path file = element.AsString();
    if (!std::filesystem::is_regular_file(element.contentRoot() / file)) {
        element.Fail({}, "the sound file '" + file.generic_string() + "' does not exist");
    }
    return file;
}

void ReadSoundGroup(SoundGroup& group, const AssetReader& reader) {
    group.bus = reader.String("bus");
    if (group.bus.empty()) {
        reader.Fail("bus", "a sound group names its bus");
    }
    // The reader call covers the lower bound and the next check the upper one, so 0 and 1 are both
    // accepted.
    group.volume = reader.NonNegativeFloat("volume");
    if (group.volume > 1.0f) {
        reader.Fail("volume", "a volume runs from 0 to 1");
    }
    if (reader.Has("pitch")) {
        const AssetReader pitch = reader.Object("pitch");
        group.pitchMin = pitch.PositiveFloat("min");
        group.pitchMax = pitch.PositiveFloat("max");
        // Equal values pass and give a fixed pitch. Without a pitch object the group keeps its
        // default range.
        if (group.pitchMin > group.pitchMax) {
            reader.Fail("pitch", "the lowest pitch is above the highest");
        }
    }
    // Optional: a group without an order keeps the default of randomized.
    if (reader.Has("order")) {
        const std::string order = reader.String("order");
        if (order != "random" && order != "top to bottom") {
            reader.Fail("order", "'" + order + "' is not one of random, top to bottom");
        }
        group.randomized = order == "random";
    }
    const std::vector<AssetReader> variations = reader.Array("variations");
    if (variations.empty()) {
        reader.Fail("variations", "a sound group has at least one variation");
    }
    for (const AssetReader& variation : variations) {
        SoundGroup::Variation take;
        // A variation has two forms: an object with a file and a weight of at least 1, or just a
        // path, which keeps the default weight.
        if (variation.node().is_object()) {
            take.file = variation.ContentFile("file", "sound");
            take.weight = variation.IntAtLeast("weight", 1);
            take.clip = LoadClip(variation, "file", take.file);
        } else {
            take.file = ClipFile(variation);
            // The element itself is the path, so there is no key to report and the empty one
            // points at the element.
            take.clip = LoadClip(variation, {}, take.file);
        }
        group.variations.push_back(std::move(take));
    }
}

void ReadPlaylist(Playlist& playlist, const AssetReader& reader) {
    playlist.loop = reader.Bool("loop");
    // Optional fields are read only when present, so the defaults of Playlist stand otherwise.
    // loop is read without such a check.
    if (reader.Has("loopLast")) {
        playlist.loopLast = reader.Bool("loopLast");
    }
    if (reader.Has("crossfade")) {
        playlist.crossfade = reader.NonNegativeFloat("crossfade");
    }
    const std::vector<AssetReader> clips = reader.Array("clips");
    if (clips.empty()) {
        reader.Fail("clips", "a playlist has at least one clip");
    }
    for (const AssetReader& clip : clips) {
        // Files and clips grow in step, so the same index in both means the same entry. The path
        // is pushed first because the load reads it back from the list.
        playlist.files.push_back(ClipFile(clip));
        playlist.clips.push_back(LoadClip(clip, {}, playlist.files.back()));
    }
}

}  // namespace

// These strings are the type names that content files use, so changing one breaks the assets
// written with it.
void AudioContentTypes::Register(AssetDatabase& database) {
    database.RegisterType<SoundGroup>("SoundGroup", ReadSoundGroup);
    database.RegisterType<Playlist>("Playlist", ReadPlaylist);
}

}  // namespace Engine
