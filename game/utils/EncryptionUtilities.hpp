#pragma once

#include <array>
#include <cstdint>

namespace VeltranUtils::EncryptionStatic {

class EncryptionUtilities {
public:
    // Fills length bytes of buffer; returns 1 on success (the shape of OpenSSL's RAND_bytes).
    using RandomFill = int (*)(unsigned char* buffer, int length);

    EncryptionUtilities() = delete;

    // A fresh seed from the operating system's secure generator: any 32-bit value, negatives
    // included, nothing kept between calls. Throws std::runtime_error when the generator fails
    // rather than return a weak value.
    static std::int32_t GetTrueRandomInt();

    // GetTrueRandomInt on another generator.
    static std::int32_t GetTrueRandomInt(RandomFill fill);

    // Byte 0 is the least significant; the value is two's complement.
    static std::int32_t ReadInt32LittleEndian(const std::array<unsigned char, 4>& bytes);
};

}  // namespace VeltranUtils::EncryptionStatic
