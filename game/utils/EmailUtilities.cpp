/*
 * Validates an address in two stages: the domain after the "@" is rewritten to ASCII by
 * DomainMapper, then the rebuilt address is tested against the full pattern. The stages share
 * isInvalid, which DomainMapper sets and IsValidEmail reads before the second match.
 */
#include "game/utils/EmailUtilities.hpp"

#include <stdexcept>

#include "game/utils/IdnMapping.hpp"
#include "game/utils/Pcre2Regex.hpp"

namespace VeltranUtils::EmailStatic {

std::string EmailUtilities::DomainMapper(std::string_view at, std::string_view domain) {
    std::string mapped(at);
    try {
        mapped += IdnMapping::GetAscii(domain);
    } catch (const std::invalid_argument&) {
        isInvalid = true;
        mapped += domain;
    }
    return mapped;
}

bool EmailUtilities::IsValidEmail(std::string_view emailString) {
    if (emailString.empty()) {
        return false;
    }
    // The flag outlives a call, so a bad domain seen earlier would otherwise reject this address
    // too.
    isInvalid = false;
    static const Pcre2Regex domain(kDomainPattern);
    static const Pcre2Regex email(kEmailPattern, Pcre2Regex::IgnoreCase);
    try {
        // The pattern ends at the end of the text, so it matches once at most.
        std::string address(emailString);
        if (const auto groups = domain.Match(emailString)) {
            const std::string_view whole = *(*groups)[0];
            const auto start = static_cast<std::size_t>(whole.data() - emailString.data());
            address = std::string(emailString.substr(0, start));
            address += DomainMapper(*(*groups)[1], *(*groups)[2]);
            address += emailString.substr(start + whole.size());
        }
        if (isInvalid) {
            return false;
        }
        return email.IsMatch(address);
    } catch (const Pcre2Regex::RegexLimitError&) {
        return false;
    }
}

}  // namespace VeltranUtils::EmailStatic
