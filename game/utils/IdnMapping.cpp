/*
 * Turns a domain name into its ASCII form through one shared ICU instance. Empty names and control
 * characters are refused before ICU is called, and its own findings are checked afterwards; both
 * kinds of refusal leave through Refuse as std::invalid_argument.
 */
#include "game/utils/IdnMapping.hpp"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <unicode/bytestream.h>
#include <unicode/idna.h>
#include <unicode/stringpiece.h>

namespace VeltranUtils::EmailStatic {

namespace {

const icu::IDNA& Uts46() {
    // Built on the first call and reused. If building throws, the static stays uninitialised and
    // the next call tries again.
    static const std::unique_ptr<const icu::IDNA> idna = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::IDNA> created(
            icu::IDNA::createUTS46Instance(UIDNA_CHECK_CONTEXTJ | UIDNA_NONTRANSITIONAL_TO_ASCII, status));
        if (U_FAILURE(status) || !created) {
            throw std::runtime_error(std::string("ICU's IDNA mapping is unavailable: ") +
                                     u_errorName(status));
        }
        return std::unique_ptr<const icu::IDNA>(std::move(created));
    }();
    return *idna;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

[[noreturn]] void Refuse(std::string_view unicode, std::string_view why) {
    std::string message = "Decoding of '";
    message.append(unicode).append("' failed: ").append(why);
    throw std::invalid_argument(message);
}

}  // namespace

std::string IdnMapping::GetAscii(std::string_view unicode) {
    if (unicode.empty()) {
        Refuse(unicode, "the name is empty.");
    }
    if (unicode.back() == '\0' || std::any_of(unicode.begin(), unicode.end(), [](char c) {
            // The cast keeps UTF-8 bytes from 0x80 up out of this range; as signed chars they
            // would be negative and count as controls.
            return static_cast<unsigned char>(c) <= 0x1F || c == 0x7F;
        })) {
        Refuse(unicode, "the name holds a control character.");
    }
    std::string ascii;
    icu::StringByteSink<std::string> sink(&ascii);
    icu::IDNAInfo info;
    UErrorCode status = U_ZERO_ERROR;
    Uts46().nameToASCII_UTF8(icu::StringPiece(unicode.data(), static_cast<std::int32_t>(unicode.size())),
                             sink, info, status);
    if (U_FAILURE(status)) {
        Refuse(unicode, u_errorName(status));
    }
    // ICU reports faults in the name here, not through status. Masking one bit lets "ab--cd" pass.
    if ((info.getErrors() & ~static_cast<std::uint32_t>(UIDNA_ERROR_HYPHEN_3_4)) != 0) {
        Refuse(unicode, "the name is not a valid internationalised domain name.");
    }
    // Keeps the caller's spelling: "Example.COM" maps to "example.com" but is returned as given.
    if (EqualIgnoringAsciiCase(ascii, unicode)) {
        return std::string(unicode);
    }
    return ascii;
}

}  // namespace VeltranUtils::EmailStatic
