#pragma once

#include <stdexcept>
#include <string>

namespace VeltranUtils::EncryptionStatic {

// Cipher text that does not decrypt under the key and initialisation vector given: a wrong key,
// damaged or truncated bytes.
class CryptographicException : public std::runtime_error {
public:
    explicit CryptographicException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace VeltranUtils::EncryptionStatic
