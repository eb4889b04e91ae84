// Decryption takes bytes that may be damaged or come with the wrong key. The input is split into a
// key, an initialisation vector and cipher text: decrypting them either gives UTF-8 text or fails
// with the argument or cryptographic failure, never anything else; and the text that came out
// (or the input's bytes read as text) encrypted and decrypted again comes back equal.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <unicode/utf8.h>

#include "engine/core/Log.hpp"
#include "game/utils/CryptographicException.hpp"
#include "game/utils/EncryptionUtilities.hpp"

using VeltranUtils::EncryptionStatic::CryptographicException;
using VeltranUtils::EncryptionStatic::EncryptionUtilities;

namespace {

bool IsUtf8(const std::string& text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) {
            return false;
        }
    }
    return true;
}

void RoundTrip(const std::string& text, std::span<const unsigned char> key,
               std::span<const unsigned char> iv) {
    if (text.empty() || !IsUtf8(text) || text.starts_with("\xEF\xBB\xBF")) {
        return;
    }
    const auto cipher = EncryptionUtilities::EncryptString(text, key, iv);
    if (cipher.size() % 16 != 0 || cipher.size() < text.size() + 1 ||
        EncryptionUtilities::DecryptBytes(cipher, key, iv) != text) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The refusals are logged as errors; thousands of them would bury the fuzzer's own output.
    const Engine::LogCapture quiet;
    const std::span<const unsigned char> input(data, size);
    constexpr std::size_t kKey = EncryptionUtilities::kKeyLength;
    constexpr std::size_t kIV = EncryptionUtilities::kIVLength;
    if (size < kKey + kIV) {
        try {
            EncryptionUtilities::DecryptBytes(input, input.first(size / 2), input.last(size - size / 2));
            __builtin_trap();
        } catch (const std::invalid_argument&) {
        }
        return 0;
    }
    const auto key = input.first(kKey);
    const auto iv = input.subspan(kKey, kIV);
    const auto cipher = input.subspan(kKey + kIV);
    try {
        const std::string text = EncryptionUtilities::DecryptBytes(cipher, key, iv);
        if (!IsUtf8(text)) {
            __builtin_trap();
        }
        RoundTrip(text, key, iv);
    } catch (const CryptographicException&) {
    } catch (const std::invalid_argument&) {
        if (!cipher.empty()) {
            __builtin_trap();
        }
    }
    RoundTrip(std::string(cipher.begin(), cipher.end()), key, iv);
    return 0;
}
