/*
 * Passes samples through the WAV writer, the decoder and the clip loader, on good input and on
 * bad. Good bytes must come back with their channels, rate and values, and become a clip at the
 * mixer's 48000 Hz. Bad bytes, bad files and failed writes must end in a std::runtime_error, whose
 * text is compared because it is what a player or developer gets to read. Tests that need real
 * files put them in a temporary folder.
 */
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDecoder.hpp"
#include "engine/audio/WavFile.hpp"
#include "tests/support/TemporaryFolder.hpp"

using namespace Engine;

namespace {

// Turns the outcome into text so that a table of cases can compare it. Input that decodes gives
// "decoded", which contains none of the expected reasons, so wrongly accepted bytes fail the check
// too. An exception of another type is not caught and fails the test.
std::string ReasonFor(const std::vector<std::uint8_t>& bytes) {
    try {
        AudioDecoder::Decode(bytes);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "decoded";
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    // Binary mode keeps the bytes as they are where text mode would translate line ends. The
    // stream closes on return, so the file is complete before a caller reads it.
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(AudioDecoder, ReadsWhatTheWavWriterWritesInBothEncodings) {
    const std::vector<float> stereo = {0.5f, -0.5f, 0.25f, -1.0f, 0.0f, 0.75f};
    const DecodedAudio exact = AudioDecoder::Decode(WavFile::Encode(stereo, 2, 48000));
    EXPECT_EQ(exact.channels, 2);
    EXPECT_EQ(exact.frequency, 48000);
    // Exact equality holds because the default encoding keeps the floats themselves.
    EXPECT_EQ(exact.samples, stereo);

    // The same six values are now six mono frames instead of three stereo ones; the number of
    // samples stays six either way.
    const DecodedAudio pcm =
        AudioDecoder::Decode(WavFile::Encode(stereo, 1, 22050, WavFile::Encoding::Pcm16));
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_EQ(pcm.frequency, 22050);
    ASSERT_EQ(pcm.samples.size(), stereo.size());
    for (std::size_t i = 0; i < stereo.size(); ++i) {
        // Rounding to 16 bits may move a sample by up to one step, about 0.00003.
        EXPECT_NEAR(pcm.samples[i], stereo[i], 1.0f / 32767.0f);
    }
}

TEST(AudioDecoder, RefusesWhatItCannotPlayAndSaysWhy) {
    const std::vector<float> samples(12, 0.1f);
    std::vector<std::uint8_t> threeChannels = WavFile::Encode(samples, 3, 48000);
    std::vector<std::uint8_t> eightBit = WavFile::Encode(samples, 1, 48000, WavFile::Encoding::Pcm16);
    // Offset 34 holds the low byte of the bits-per-sample field in the WAV header, so the 16
    // written there becomes 8 and the rest stays valid.
    eightBit[34] = 8;
    std::vector<std::uint8_t> truncated = WavFile::Encode(samples, 1, 48000);
    // Twelve float samples take 48 bytes. With 7 cut off, 41 are left while the chunk's header
    // still promises 48.
    truncated.resize(truncated.size() - 7);
    std::vector<std::uint8_t> noData = WavFile::Encode(samples, 1, 48000);
    // Overwrites the identifier of the data chunk. Its size still matches, so the decoder can walk
    // to the end of the file and find no chunk called "data".
    std::memcpy(noData.data() + 36, "junk", 4);
    const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o', '!', '!', '!'};
    // Starts with the "OggS" mark, so it gets past the check of the file's kind that stops the
    // text above, and fails as a stream instead.
    const std::vector<std::uint8_t> brokenOgg = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::pair<std::vector<std::uint8_t>, std::string> cases[] = {
        {threeChannels, "it has 3 channels; only mono and stereo are played"},
        {eightBit, "its samples are 8-bit PCM; only 16-bit PCM and 32-bit float are read"},
        {truncated, "a chunk runs past the end of the file"},
        {noData, "the WAV file has no data chunk"},
        {text, "it is neither a WAV nor an OGG Vorbis file"},
        {brokenOgg, "not a readable OGG Vorbis stream"},
    };
    for (const auto& [bytes, reason] : cases) {
        EXPECT_NE(ReasonFor(bytes).find(reason), std::string::npos) << ReasonFor(bytes);
    }
}

TEST(AudioClip, AClipAtAnotherRateIsResampledOnceToTheMixersRate) {
    std::vector<float> tone(44100);
    for (std::size_t i = 0; i < tone.size(); ++i) {
        // 441 Hz at 44100 Hz is 100 samples a wave, and the tone lasts one second, so the clip
        // must come out at about 48000 frames.
        tone[i] = 0.5f * std::sin(2.0f * 3.14159265f * 441.0f * static_cast<float>(i) / 44100.0f);
    }
    const auto clip = AudioClip::FromSamples("tone", tone, 1, 44100);
    EXPECT_EQ(clip->frequency(), 48000);
    EXPECT_NEAR(static_cast<double>(clip->samples()), 48000.0, 2.0);
    EXPECT_NEAR(clip->length(), 1.0, 1e-4);
    float peak = 0.0f;
    // Leaves out 1000 frames at each end, so that what resampling does at the edges of the clip
    // cannot decide the peak.
    for (std::int64_t i = 1000; i < clip->samples() - 1000; ++i) {
        peak = std::max(peak, std::abs(clip->data()[i]));
    }
    EXPECT_NEAR(peak, 0.5f, 0.01f);
}

TEST(AudioClip, LoadingNamesTheFileAndTheReason) {
    TestSupport::TemporaryFolder folder("audio");
    const std::vector<float> samples(960, 0.25f);
    WriteBytes(folder.path() / "tap.wav", WavFile::Encode(samples, 2, 48000, WavFile::Encoding::Pcm16));
    const auto clip = AudioClip::Load(folder.path() / "tap.wav");
    EXPECT_EQ(clip->channels(), 2);
    // samples() counts frames, not values: 960 interleaved values over 2 channels are 480.
    EXPECT_EQ(clip->samples(), 480);
    EXPECT_EQ(clip->name(), "tap.wav");

    // Writing a file without samples succeeds; it is loading it that has to be refused.
    WriteBytes(folder.path() / "empty.wav", WavFile::Encode({}, 1, 48000));
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {folder.path() / "missing.ogg", "No such file or directory"},
        {folder.path() / "empty.wav", "it holds no samples"},
    };
    for (const auto& [file, reason] : cases) {
        try {
            AudioClip::Load(file);
            ADD_FAILURE() << file << " loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), "Cannot read sound " + file.string() + ": " + reason);
        }
    }
}

TEST(WavFile, AWriteThatFailsSaysWhereAndWhy) {
    const std::vector<float> samples(16, 0.0f);
    // Takes the place of the real file writer and fails as a full disk would, so the path need not
    // exist.
    const auto failing = [](const std::filesystem::path& path, std::span<const std::uint8_t>) {
        throw std::filesystem::filesystem_error("write", path,
                                                std::make_error_code(std::errc::no_space_on_device));
    };
    try {
        WavFile::Write("/somewhere/run.wav", samples, 2, 48000, failing);
        ADD_FAILURE() << "the failed write was not reported";
    } catch (const std::runtime_error& error) {
        // filesystem_error is itself a runtime_error and would be caught here unchanged. The exact
        // text is what proves that it was reworded.
        EXPECT_EQ(std::string(error.what()),
                  "Cannot write sound /somewhere/run.wav: No space left on device");
    }
}

TEST(WavFile, ReplacesARegularFileAndNothingElse) {
    TestSupport::TemporaryFolder folder("audio");
    const std::vector<float> samples(16, 0.5f);
    const std::filesystem::path file = folder.path() / "run.wav";
    WriteBytes(file, {'o', 'l', 'd'});
    WavFile::Write(file, samples, 2, 48000);
    // The file held three bytes that are no WAV, so a clip of 16 / 2 = 8 frames shows that it was
    // replaced whole.
    EXPECT_EQ(AudioClip::Load(file)->samples(), 8);

    std::filesystem::create_directory(folder.path() / "folder.wav");
    // The link leads to a regular file, so a check that followed links would let it through.
    std::filesystem::create_symlink(file, folder.path() / "link.wav");
    const std::pair<std::string, std::string> cases[] = {{"folder.wav", "a directory"},
                                                         {"link.wav", "a symbolic link"}};
    for (const auto& [name, kind] : cases) {
        try {
            WavFile::Write(folder.path() / name, samples, 2, 48000);
            ADD_FAILURE() << name << " was replaced";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), "Cannot write sound " + (folder.path() / name).string() +
                                                     ": it is " + kind +
                                                     ", and only a regular file is replaced");
        }
    }
    // is_symlink looks at the link itself, so this shows that the refused write left it in place.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "link.wav"));
}

}  // namespace
