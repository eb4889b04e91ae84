/*
 * Turns the bytes of a sound file into interleaved float samples and converts them to another
 * rate. Decode picks the reader by the first four bytes: the WAV reader walks the chunks itself,
 * and the OGG reader lets libvorbisfile pull from memory through callbacks. Both accept one or two
 * channels and a positive rate, and leave the rate as the file has it. Resample is a separate step
 * for the caller. Failures leave through Refuse as a runtime_error holding just the reason.
 */
#include "engine/audio/AudioDecoder.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <samplerate.h>
#include <stdexcept>
#include <string>
#include <vorbis/vorbisfile.h>

#include <fmt/format.h>

namespace Engine {

namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

[[noreturn]] void Refuse(const std::string& reason) {
    throw std::runtime_error(reason);
}

// Little-endian: the bytes 44 AC 00 00 (hex) give 0xAC44, which is 44100. There is no bounds
// check, so the caller must know that four bytes exist at this offset.
std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8U |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16U |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24U;
}

std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8U);
}

// False when fewer than four bytes are left, so it can be asked at any offset near the end. The
// tag must have at least four characters.
bool StartsWith(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
    return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

void CheckChannels(int channels) {
    if (channels != 1 && channels != 2) {
        Refuse(fmt::format("it has {} channels; only mono and stereo are played", channels));
    }
}

// The bytes of an OGG file as libvorbisfile reads a file.
struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;

    // Follows fread: it copies whole items only, moves the cursor by what it copied and returns 0
    // at the end.
    static std::size_t Read(void* out, std::size_t size, std::size_t count, void* source) {
        auto& stream = *static_cast<MemoryStream*>(source);
        // Keeps the division below from dividing by zero.
        if (size == 0) {
            return 0;
        }
        const std::size_t items = std::min(count, (stream.bytes.size() - stream.at) / size);
        if (items > 0) {
            std::memcpy(out, stream.bytes.data() + stream.at, items * size);
            stream.at += items * size;
        }
        return items;
    }
    static int Seek(void* source, ogg_int64_t offset, int whence) {
        auto& stream = *static_cast<MemoryStream*>(source);
        const auto size = static_cast<ogg_int64_t>(stream.bytes.size());
        const ogg_int64_t base = whence == SEEK_SET   ? 0
                                 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(stream.at)
                                                      : size;
        // The end itself is a valid position, since the library seeks there to learn the length. A
        // refused seek leaves the cursor where it was.
        if (base + offset < 0 || base + offset > size) {
            return -1;
        }
        stream.at = static_cast<std::size_t>(base + offset);
        return 0;
    }
    static long Tell(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->at); }
};

}  // namespace

DecodedAudio AudioDecoder::Decode(std::span<const std::uint8_t> bytes) {
    if (StartsWith(bytes, 0, "RIFF")) {
        return DecodeWav(bytes);
    }
    if (StartsWith(bytes, 0, "OggS")) {
        return DecodeOgg(bytes);
    }
    Refuse("it is neither a WAV nor an OGG Vorbis file");
}

DecodedAudio AudioDecoder::DecodeWav(std::span<const std::uint8_t> bytes) {
    if (!StartsWith(bytes, 0, "RIFF") || !StartsWith(bytes, 8, "WAVE")) {
        Refuse("not a WAV file (no RIFF/WAVE header)");
    }
    std::uint16_t format = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    bool haveFormat = false;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    // Chunks start after the RIFF tag, the size field and the WAVE tag, four bytes each. The size
    // field is not consulted; the span's length bounds the walk.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = Read32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Compared by subtraction, which cannot wrap because the loop condition keeps body within
        // the file. This check is what makes the later reads and the subspan stay in bounds.
        if (size > bytes.size() - body) {
            Refuse("a chunk runs past the end of the file");
        }
        if (StartsWith(bytes, at, "fmt ")) {
            // The fields read below end at byte 16 of the chunk.
            if (size < 16) {
                Refuse("the format chunk is too short");
            }
            format = Read16(bytes, body);
            channels = Read16(bytes, body + 2);
            // A rate too large for int turns negative here and is refused by the check after the
            // loop.
            frequency = static_cast<int>(Read32(bytes, body + 4));
            bits = Read16(bytes, body + 14);
            // The extensible format keeps the real sample format in the first two bytes of its
            // subformat field, at offset 24, hence the need for 26 bytes. A shorter chunk keeps
            // the extensible tag and is refused below.
            if (format == FormatExtensible && size >= 26) {
                format = Read16(bytes, body + 24);
            }
            haveFormat = true;
        } else if (StartsWith(bytes, at, "data")) {
            data = bytes.subspan(body, size);
            haveData = true;
        }
        // Chunks are padded to an even length, and the padding is not part of the size: a body at
        // 20 with size 5 puts the next chunk at 26.
        at = body + size + (size & 1U);
    }
    // Format and data are judged only after the walk, so the two chunks may come in either order
    // and other chunks are skipped.
    if (!haveFormat) {
        Refuse("the WAV file has no format chunk");
    }
    if (!haveData) {
        Refuse("the WAV file has no data chunk");
    }
    CheckChannels(channels);
    if (frequency <= 0) {
        Refuse(fmt::format("its sample rate is {}", frequency));
    }
    DecodedAudio audio;
    audio.channels = channels;
    audio.frequency = frequency;
    if (format == FormatPcm && bits == 16) {
        const std::size_t count = data.size() / 2;
        audio.samples.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            // The cast restores the sign: 0x8000 becomes -32768 and so -1.0, while 0x7FFF becomes
            // 32767 and lands just below 1.0. An odd last byte is dropped by the count.
            const auto value = static_cast<std::int16_t>(Read16(data, i * 2));
            audio.samples[i] = static_cast<float>(value) / 32768.0f;
        }
    } else if (format == FormatFloat && bits == 32) {
        const std::size_t count = data.size() / 4;
        audio.samples.resize(count);
        if (count > 0) {
            // Copied rather than cast, as the chunk may start at an address unsuitable for float.
            // The bytes are taken in the machine's own order, so this relies on a little-endian
            // platform.
            std::memcpy(audio.samples.data(), data.data(), count * 4);
        }
    } else {
        Refuse(fmt::format("its samples are {}-bit {}; only 16-bit PCM and 32-bit float are read", bits,
                           format == FormatPcm     ? "PCM"
                           : format == FormatFloat ? "float"
                                                   : fmt::format("format {}", format)));
    }
    // Drops an incomplete last frame: 7 stereo samples become 6. The division needs the channel
    // check made above.
    audio.samples.resize(audio.samples.size() / static_cast<std::size_t>(channels) *
                         static_cast<std::size_t>(channels));
    return audio;
}

DecodedAudio AudioDecoder::DecodeOgg(std::span<const std::uint8_t> bytes) {
    MemoryStream stream{bytes};
    // No close callback, because the bytes belong to the caller. The stream is handed over by
    // address and must outlive the file.
    const ov_callbacks callbacks{&MemoryStream::Read, &MemoryStream::Seek, nullptr, &MemoryStream::Tell};
    OggVorbis_File file;
    if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) != 0) {
        Refuse("not a readable OGG Vorbis stream");
    }
    // Set up only once opening has succeeded, since a failed open leaves nothing to clear. From
    // here each way out, including the throws in Refuse, frees the decoder's state.
    const std::unique_ptr<OggVorbis_File, int (*)(OggVorbis_File*)> closing(&file, &ov_clear);
    const vorbis_info* info = ov_info(&file, -1);
    DecodedAudio audio;
    audio.channels = info->channels;
    audio.frequency = static_cast<int>(info->rate);
    CheckChannels(audio.channels);
    if (audio.frequency <= 0) {
        Refuse(fmt::format("its sample rate is {}", audio.frequency));
    }
    for (;;) {
        float** planes = nullptr;
        int section = 0;
        // Returns at most 4096 frames and often fewer, 0 at the end and a negative value for a gap
        // or broken data. The samples come as one array per channel, so they are interleaved
        // below.
        const long frames = ov_read_float(&file, &planes, 4096, &section);
        if (frames == 0) {
            break;
        }
        if (frames < 0) {
            Refuse("the OGG Vorbis stream is damaged");
        }
        const vorbis_info* part = ov_info(&file, section);
        // An OGG file may chain several streams, each with its own settings, but a clip has one
        // channel count and one rate for its whole length.
        if (part->channels != audio.channels || part->rate != info->rate) {
            Refuse("its chained streams differ in channels or rate");
        }
        for (long i = 0; i < frames; ++i) {
            for (int channel = 0; channel < audio.channels; ++channel) {
                audio.samples.push_back(planes[channel][i]);
            }
        }
    }
    return audio;
}

std::vector<float> AudioDecoder::Resample(const DecodedAudio& audio, int frequency) {
    if (audio.frequency == frequency || audio.samples.empty()) {
        return audio.samples;
    }
    const double ratio = static_cast<double>(frequency) / audio.frequency;
    const auto inputFrames =
        static_cast<long>(audio.samples.size() / static_cast<std::size_t>(audio.channels));
    // The extra 1 rounds the room up: 1000 frames from 22050 to 48000 Hz come to about 2176.9, so
    // 2177 frames are reserved.
    const auto outputFrames = static_cast<long>(static_cast<double>(inputFrames) * ratio + 1.0);
    std::vector<float> output(static_cast<std::size_t>(outputFrames) *
                              static_cast<std::size_t>(audio.channels));
    SRC_DATA request{};
    request.data_in = audio.samples.data();
    request.input_frames = inputFrames;
    request.data_out = output.data();
    request.output_frames = outputFrames;
    request.src_ratio = ratio;
    if (const int error = src_simple(&request, SRC_SINC_BEST_QUALITY, audio.channels); error != 0) {
        Refuse(std::string("resampling failed: ").append(src_strerror(error)));
    }
    // The converter may produce fewer frames than there was room for. Without the trim, the clip
    // would end in zeros.
    output.resize(static_cast<std::size_t>(request.output_frames_gen) *
                  static_cast<std::size_t>(audio.channels));
    return output;
}

}  // namespace Engine
