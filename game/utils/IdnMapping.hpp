#pragma once

#include <string>
#include <string_view>

namespace VeltranUtils::EmailStatic {

// A domain name in its ASCII form (IDNA, UTS #46 through ICU): nontransitional, joiners checked
// in context, no STD3 rules. Throws std::invalid_argument for an empty name, a trailing NUL, a
// control character, or any error ICU finds apart from "--" in the third and fourth places (empty
// labels, leading or trailing hyphens, labels past 63 bytes, names past 253, bad punycode).
// A name whose ASCII form differs from it only in case comes back unchanged.
class IdnMapping {
public:
    IdnMapping() = delete;

    static std::string GetAscii(std::string_view unicode);
};

}  // namespace VeltranUtils::EmailStatic
