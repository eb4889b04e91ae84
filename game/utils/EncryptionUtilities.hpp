#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace VeltranUtils::EncryptionStatic {

// AES-256 in CBC mode with PKCS#7 padding (OpenSSL's EVP interface), fresh keys and seeds from the
// operating system's secure generator.
class EncryptionUtilities {
public:
    static constexpr std::size_t kKeyLength = 32;
    static constexpr std::size_t kIVLength = 16;

    // Fills length bytes of buffer; returns 1 on success (the shape of OpenSSL's RAND_bytes).
    using RandomFill = int (*)(unsigned char* buffer, int length);

    EncryptionUtilities() = delete;

    // A fresh seed from the operating system's secure generator: any 32-bit value, negatives
    // included, nothing kept between calls. Throws std::runtime_error when the generator fails
    // rather than return a weak value.
    static std::int32_t GetTrueRandomInt();

    // The text's UTF-8 bytes (no byte-order mark) encrypted under the 32-byte key and 16-byte
    // initialisation vector: 16 to n + 16 bytes, a multiple of 16. Checked first, in this order, each
    // logged as an error and thrown as std::invalid_argument with the same message: an empty text
    // ("String to encrypt is null or empty!"), the key's length ("Encryption key is null or has
    // illegal length!"), the vector's ("Encryption IV is null or has illegal length!").
    static std::vector<unsigned char> EncryptString(std::string_view toEncrypt,
                                                    std::span<const unsigned char> aesKey,
                                                    std::span<const unsigned char> aesIV);

    // The inverse of EncryptString; a leading byte-order mark is dropped. The same checks, with
    // "Byte[] to decrypt is null or empty!" for empty bytes. Bytes that do not decrypt — a wrong key
    // or vector, damaged or truncated cipher text — throw CryptographicException: the padding does
    // not check out, or (rarely, by chance) it does and the plain bytes are not UTF-8, which text
    // encrypted here always is.
    static std::string DecryptBytes(std::span<const unsigned char> toDecrypt,
                                    std::span<const unsigned char> aesKey,
                                    std::span<const unsigned char> aesIV);

    // A fresh random 32-byte key and 16-byte vector. Throws std::runtime_error if the generator fails.
    static void GenerateAesKeyAndIV(std::vector<unsigned char>& aesKey, std::vector<unsigned char>& aesIV);

    // GetTrueRandomInt on another generator.
    static std::int32_t GetTrueRandomInt(RandomFill fill);

    // Byte 0 is the least significant; the value is two's complement.
    static std::int32_t ReadInt32LittleEndian(const std::array<unsigned char, 4>& bytes);

private:
    static void CheckKeyAndIV(std::span<const unsigned char> aesKey, std::span<const unsigned char> aesIV);
    [[noreturn]] static void Refuse(const std::string& message);
    static void FillRandom(RandomFill fill, std::span<unsigned char> buffer);
};

}  // namespace VeltranUtils::EncryptionStatic
