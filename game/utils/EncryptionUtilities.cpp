/*
 * Encrypts text to bytes and back with AES-256-CBC through OpenSSL, and draws random keys, vectors
 * and seeds. Both cipher directions check their input and the key and vector lengths, then run
 * init, update and final on a context owned for that call. Bad arguments go through Refuse, cipher
 * failures become CryptographicException, and generator failures become std::runtime_error. No
 * state is kept here between calls, so the caller must keep the key and vector needed for
 * decryption.
 */
#include "game/utils/EncryptionUtilities.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <unicode/utf8.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "engine/core/Log.hpp"
#include "game/utils/CryptographicException.hpp"

namespace VeltranUtils::EncryptionStatic {

namespace {

// Lets unique_ptr free the context on every exit, including the throws between init and final.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const noexcept { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

constexpr std::size_t kBlock = 16;

CipherContext NewContext() {
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) {
        throw std::bad_alloc();
    }
    return context;
}

// OpenSSL keeps a queue of errors per thread; a failed call here must not leave its entries for the
// next unrelated caller to read.
std::string TakeOpenSslError() {
    std::string reason;
    // Takes the oldest queued error as the reason; the clear below discards the others. The result
    // is empty when nothing was queued.
    if (const unsigned long code = ERR_get_error(); code != 0) {
        std::array<char, 256> text{};
        ERR_error_string_n(code, text.data(), text.size());
        reason = text.data();
    }
    ERR_clear_error();
    return reason;
}

bool IsUtf8(std::string_view bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto length = static_cast<std::int32_t>(bytes.size());
    // U8_NEXT advances i past one whole sequence and makes c negative when it is ill-formed or cut
    // short, so the loop needs no increment of its own.
    for (std::int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(data, i, length, c);
        if (c < 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::int32_t EncryptionUtilities::GetTrueRandomInt() {
    return GetTrueRandomInt(&RAND_bytes);
}

std::int32_t EncryptionUtilities::GetTrueRandomInt(RandomFill fill) {
    std::array<unsigned char, 4> bytes{};
    FillRandom(fill, bytes);
    return ReadInt32LittleEndian(bytes);
}

void EncryptionUtilities::FillRandom(RandomFill fill, std::span<unsigned char> buffer) {
    // Only 1 counts as success, since RAND_bytes can report failure as 0 or -1. A substitute
    // generator may queue no OpenSSL error, in which case the message stands without a reason.
    if (fill(buffer.data(), static_cast<int>(buffer.size())) != 1) {
        std::string message = "The secure random generator failed.";
        if (const std::string reason = TakeOpenSslError(); !reason.empty()) {
            message += " " + reason;
        }
        throw std::runtime_error(message);
    }
}

std::int32_t EncryptionUtilities::ReadInt32LittleEndian(const std::array<unsigned char, 4>& bytes) {
    // Each byte is widened to unsigned before shifting, so a high top byte cannot overflow a
    // signed int. Bytes 01 02 00 00 give 513, and four FF bytes give -1.
    const std::uint32_t value =
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    // Conversion to a signed type is modular in C++20, so this is the two's-complement reading.
    return static_cast<std::int32_t>(value);
}

void EncryptionUtilities::Refuse(const std::string& message) {
    Engine::Log::Error(message);
    throw std::invalid_argument(message);
}

void EncryptionUtilities::CheckKeyAndIV(std::span<const unsigned char> aesKey,
                                        std::span<const unsigned char> aesIV) {
    // OpenSSL receives bare pointers and reads 32 key bytes and 16 vector bytes whatever the spans
    // hold, so a shorter span must be stopped here.
    if (aesKey.size() != kKeyLength) {
        Refuse("Encryption key is null or has illegal length!");
    }
    if (aesIV.size() != kIVLength) {
        Refuse("Encryption IV is null or has illegal length!");
    }
}

std::vector<unsigned char> EncryptionUtilities::EncryptString(std::string_view toEncrypt,
                                                              std::span<const unsigned char> aesKey,
                                                              std::span<const unsigned char> aesIV) {
    if (toEncrypt.empty()) {
        Refuse("String to encrypt is null or empty!");
    }
    CheckKeyAndIV(aesKey, aesIV);
    const CipherContext context = NewContext();
    // PKCS#7 (OpenSSL's default padding) adds 1 to 16 bytes: a whole block when the text is aligned.
    std::vector<unsigned char> cipher(toEncrypt.size() + kBlock);
    // Update writes the full blocks and final the padded remainder. For 20 bytes of text both
    // counts are 16, giving 32 bytes within a 36-byte buffer.
    int written = 0;
    int last = 0;
    // The || chain stops at the first failure and also fixes the order: written is set by update
    // before final uses it as an offset.
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, aesKey.data(), aesIV.data()) != 1 ||
        EVP_EncryptUpdate(context.get(), cipher.data(), &written,
                          reinterpret_cast<const unsigned char*>(toEncrypt.data()),
                          static_cast<int>(toEncrypt.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), cipher.data() + written, &last) != 1) {
        throw CryptographicException("Encryption failed: " + TakeOpenSslError());
    }
    cipher.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
    return cipher;
}

std::string EncryptionUtilities::DecryptBytes(std::span<const unsigned char> toDecrypt,
                                              std::span<const unsigned char> aesKey,
                                              std::span<const unsigned char> aesIV) {
    if (toDecrypt.empty()) {
        Refuse("Byte[] to decrypt is null or empty!");
    }
    CheckKeyAndIV(aesKey, aesIV);
    const CipherContext context = NewContext();
    // Update is given a block of room beyond the input; the unused tail is cut off once both
    // counts are known.
    std::string plain(toDecrypt.size() + kBlock, '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    int written = 0;
    int last = 0;
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, aesKey.data(), aesIV.data()) != 1 ||
        EVP_DecryptUpdate(context.get(), out, &written, toDecrypt.data(),
                          static_cast<int>(toDecrypt.size())) != 1) {
        throw CryptographicException("Decryption failed: " + TakeOpenSslError());
    }
    if (EVP_DecryptFinal_ex(context.get(), out + written, &last) != 1) {
        // Called only to empty the error queue. The message is chosen from the length instead: 20
        // bytes leave a partial block, while 32 bytes point to the padding.
        TakeOpenSslError();
        throw CryptographicException(toDecrypt.size() % kBlock != 0
                                         ? "The input data is not a complete block."
                                         : "Padding is invalid and cannot be removed.");
    }
    plain.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
    // A wrong key can still produce valid padding by chance, so the text itself is checked before
    // it is returned.
    if (!IsUtf8(plain)) {
        throw CryptographicException("The decrypted bytes are not UTF-8 text: wrong key or damaged data.");
    }
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (plain.starts_with(kByteOrderMark)) {
        plain.erase(0, kByteOrderMark.size());
    }
    return plain;
}

void EncryptionUtilities::GenerateAesKeyAndIV(std::vector<unsigned char>& aesKey,
                                              std::vector<unsigned char>& aesIV) {
    // Both buffers are filled locally first, so if the second draw throws, the caller's key and
    // vector remain a matching pair.
    std::vector<unsigned char> key(kKeyLength);
    std::vector<unsigned char> iv(kIVLength);
    FillRandom(&RAND_bytes, key);
    FillRandom(&RAND_bytes, iv);
    aesKey = std::move(key);
    aesIV = std::move(iv);
}

}  // namespace VeltranUtils::EncryptionStatic
