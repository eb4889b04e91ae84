// Sound files come with the content: whatever their bytes, decoding either gives whole frames of one
// or two channels at a positive rate, or is refused with a reason; it never reads past the bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "engine/audio/AudioDecoder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const Engine::DecodedAudio audio = Engine::AudioDecoder::Decode(std::span(data, size));
        if ((audio.channels != 1 && audio.channels != 2) || audio.frequency <= 0 ||
            audio.samples.size() % static_cast<std::size_t>(audio.channels) != 0) {
            __builtin_trap();
        }
    } catch (const std::runtime_error&) {
        // Refused: the expected answer to bytes that are no sound we play.
    }
    return 0;
}
