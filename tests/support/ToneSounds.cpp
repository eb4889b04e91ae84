/*
 * Reads the two sound lists once from the source content and uses the same text twice: to learn
 * which files to make, and as the documents loaded into the database. The constructor writes a
 * tone under each listed relative path in the temporary folder, then points the database there.
 * Install comes later and needs a current Runtime, because it hands that to the mixer backend
 * together with the loaded groups and playlists.
 */
#include "tests/support/ToneSounds.hpp"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioContentTypes.hpp"
#include "engine/audio/MixerSoundGroupBackend.hpp"
#include "engine/audio/Playlist.hpp"
#include "engine/audio/SoundGroup.hpp"
#include "engine/audio/WavFile.hpp"
#include "engine/core/Runtime.hpp"

namespace TestSupport {

namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteTone(const std::filesystem::path& file, float frequency, std::size_t frames) {
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        samples[i] = 0.3f * std::sin(6.2831853f * frequency * static_cast<float>(i) / 48000.0f);
    }
    const std::vector<std::uint8_t> bytes = Engine::WavFile::Encode(samples, 1, 48000);
    // The listed names can hold subfolders, which opening an output stream would not create.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

ToneSounds::ToneSounds() {
    const std::filesystem::path lists = std::filesystem::path(PILLARHOP_SOURCE_CONTENT_DIR) / "audio";
    const std::string groups = ReadText(lists / "sound-groups.json");
    const std::string playlists = ReadText(lists / "playlists.json");
    float frequency = 300.0f;
    for (const auto& group : nlohmann::json::parse(groups)) {
        for (const auto& file : group["variations"]) {
            // Each variation gets its own pitch, 325 Hz first and 25 Hz more each time; 9600
            // frames are 0.2 seconds.
            WriteTone(folder_.path() / file.get<std::string>(), frequency += 25.0f, 9600);
        }
    }
    for (const auto& playlist : nlohmann::json::parse(playlists)) {
        for (const auto& file : playlist["clips"]) {
            // Four seconds hold 440 whole cycles of 110 Hz, so the clip ends about where it began.
            WriteTone(folder_.path() / file.get<std::string>(), 110.0f, 4 * 48000);
        }
    }
    Engine::AudioContentTypes::Register(database_);
    database_.SetRoot(folder_.path());
    database_.LoadDocuments({{"audio/sound-groups.json", groups}, {"audio/playlists.json", playlists}});
}

void ToneSounds::Install() {
    Engine::SoundGroupPlayer::SetBackend(std::make_unique<Engine::MixerSoundGroupBackend>(
        Engine::Runtime::Current(), database_.All<Engine::SoundGroup>(), database_.All<Engine::Playlist>()));
}

}  // namespace TestSupport
