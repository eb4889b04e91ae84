#include "game/utils/EncryptionUtilities.hpp"

#include <stdexcept>
#include <string>

#include <openssl/err.h>
#include <openssl/rand.h>

namespace VeltranUtils::EncryptionStatic {

std::int32_t EncryptionUtilities::GetTrueRandomInt() {
    return GetTrueRandomInt(&RAND_bytes);
}

std::int32_t EncryptionUtilities::GetTrueRandomInt(RandomFill fill) {
    std::array<unsigned char, 4> bytes{};
    if (fill(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        std::string message = "The secure random generator failed.";
        if (const unsigned long code = ERR_get_error(); code != 0) {
            std::array<char, 256> reason{};
            ERR_error_string_n(code, reason.data(), reason.size());
            message += std::string(" ") + reason.data();
        }
        throw std::runtime_error(message);
    }
    return ReadInt32LittleEndian(bytes);
}

std::int32_t EncryptionUtilities::ReadInt32LittleEndian(const std::array<unsigned char, 4>& bytes) {
    const std::uint32_t value =
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    // Conversion to a signed type is modular in C++20, so this is the two's-complement reading.
    return static_cast<std::int32_t>(value);
}

}  // namespace VeltranUtils::EncryptionStatic
