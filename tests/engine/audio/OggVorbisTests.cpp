/*
 * Encodes generated sines to OGG Vorbis in memory and decodes them again, to check length,
 * channels, rate and levels against known input. Vorbis is lossy, so levels are compared as peaks
 * within a tolerance, while the number of samples must match exactly. A last test loads a damaged
 * stream from disk and expects a refusal that can be caught.
 */
#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>
#include <vorbis/vorbisenc.h>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDecoder.hpp"

using namespace Engine;

namespace {

// An OGG Vorbis stream of the samples (planar input, interleaved here), made with libvorbisenc so
// the decoder meets a real file; only the tests use the encoder.
std::vector<std::uint8_t> EncodeOgg(const std::vector<float>& interleaved, int channels, int rate) {
    vorbis_info info;
    vorbis_info_init(&info);
    EXPECT_EQ(vorbis_encode_init_vbr(&info, channels, rate, 0.6f), 0);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The serial number only tells apart streams that share a file; with a single stream any value
    // does.
    ogg_stream_init(&stream, 7);
    std::vector<std::uint8_t> bytes;
    ogg_page page;
    const auto append = [&bytes](const ogg_page& written) {
        bytes.insert(bytes.end(), written.header, written.header + written.header_len);
        bytes.insert(bytes.end(), written.body, written.body + written.body_len);
    };
    ogg_packet header;
    ogg_packet commentPacket;
    ogg_packet codebook;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebook);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebook);
    // Flushing forces the three header packets out now, because the audio has to begin on a fresh
    // page.
    while (ogg_stream_flush(&stream, &page) != 0) {
        append(page);
    }
    const int frames = static_cast<int>(interleaved.size()) / channels;
    // The encoder lends one buffer per channel, so the interleaved input is split up here. All
    // frames are handed over in a single piece.
    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            buffer[c][i] = interleaved[static_cast<std::size_t>(i * channels + c)];
        }
    }
    vorbis_analysis_wrote(&dsp, frames);
    // A count of zero tells the encoder that the input has ended. Without it the last blocks would
    // not come out, and the decoded stream would fall short of the length the tests expect.
    vorbis_analysis_wrote(&dsp, 0);
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
            ogg_stream_packetin(&stream, &packet);
            // pageout hands over a page once enough data has gathered, so a rest can stay behind
            // in the stream; the flush after the loop collects it.
            while (ogg_stream_pageout(&stream, &page) != 0) {
                append(page);
            }
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0) {
        append(page);
    }
    // Taken down in reverse: the block and the encoder state depend on the info, so the info is
    // cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return bytes;
}

std::vector<float> Sine(int frames, int channels, int rate, float frequency) {
    std::vector<float> samples(static_cast<std::size_t>(frames * channels));
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            samples[static_cast<std::size_t>(i * channels + c)] =
                (c == 0 ? 0.5f : 0.25f) *
                std::sin(6.2831853f * frequency * static_cast<float>(i) / static_cast<float>(rate));
        }
    }
    return samples;
}

// Looks at one channel of interleaved samples over the frames from `from` up to but not including
// `to`. The range is not checked, so the caller keeps it within the data.
float Peak(const std::vector<float>& samples, int channels, int channel, std::size_t from, std::size_t to) {
    float peak = 0.0f;
    for (std::size_t i = from; i < to; ++i) {
        peak = std::max(
            peak,
            std::abs(samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)]));
    }
    return peak;
}

TEST(OggVorbis, ADecodedStreamKeepsItsLengthChannelsAndLevels) {
    const DecodedAudio audio = AudioDecoder::Decode(EncodeOgg(Sine(24000, 2, 48000, 440.0f), 2, 48000));
    EXPECT_EQ(audio.channels, 2);
    EXPECT_EQ(audio.frequency, 48000);
    EXPECT_EQ(audio.samples.size(), 24000U * 2U);
    // Leaves out the first and last 2000 of the 24000 frames, so that the start and end of the
    // encoded sine do not count.
    EXPECT_NEAR(Peak(audio.samples, 2, 0, 2000, 22000), 0.5f, 0.03f);
    EXPECT_NEAR(Peak(audio.samples, 2, 1, 2000, 22000), 0.25f, 0.03f);
}

TEST(OggVorbis, AStreamAtAnotherRateBecomesAClipAtTheMixersRate) {
    const DecodedAudio audio = AudioDecoder::Decode(EncodeOgg(Sine(22050, 1, 22050, 300.0f), 1, 22050));
    EXPECT_EQ(audio.frequency, 22050);
    const auto clip = AudioClip::FromSamples("ogg", audio.samples, audio.channels, audio.frequency);
    // 22050 frames at 22050 Hz last one second, which is 48000 frames at the mixer's rate; two
    // frames are allowed for rounding.
    EXPECT_NEAR(static_cast<double>(clip->samples()), 48000.0, 2.0);
}

}  // namespace

namespace {

// A damaged stream the fuzzer found, on which stb_vorbis wrote through a null pointer.
TEST(OggVorbis, ADamagedStreamIsRefusedWithoutCrashing) {
    // The path is found from a directory fixed at build time, so the working directory does not
    // matter.
    const std::filesystem::path file = std::filesystem::path(PILLARHOP_SOURCE_CONTENT_DIR) / ".." / "fuzz" /
                                       "corpus" / "sound" / "stb-vorbis-crash.ogg";
    try {
        AudioClip::Load(file);
        ADD_FAILURE() << "the damaged stream loaded";
    } catch (const std::runtime_error& error) {
        // A missing file would be reported as a runtime_error too, but with another reason, so the
        // wording proves that the stream itself was read and refused.
        EXPECT_NE(std::string(error.what()).find("OGG Vorbis stream"), std::string::npos) << error.what();
    }
}

}  // namespace
