#pragma once

#include <string>
#include <string_view>

namespace VeltranUtils::EmailStatic {

// Whether a text is an e-mail address: the domain is mapped to its ASCII form first (a domain that
// cannot be mapped makes the address invalid), then the whole address must match the address
// pattern, ignoring case. Not safe on two threads at once: isInvalid is one flag for all callers.
class EmailUtilities {
public:
    // Exactly as authored; Pcre2Regex::Translate rewrites its conditionals and \w for PCRE2.
    static constexpr std::string_view kDomainPattern = "(@)(.+)$";
    static constexpr std::string_view kEmailPattern =
        R"re(^(?(")(".+?(?<!\\)"@)|(([0-9a-z]((\.(?!\.))|[-!#\$%&'\*\+/=\?\^`\{\}\|~\w])*)(?<=[0-9a-z])@))(?(\[)(\[(\d{1,3}\.){3}\d{1,3}\])|(([0-9a-z][-\w]*[0-9a-z]*\.)+[a-z0-9][\-a-z0-9]{0,22}[a-z0-9]))$)re";

    EmailUtilities() = delete;

    // Set while validating when the domain cannot be mapped.
    static inline bool isInvalid = false;

    // An empty text is invalid; so is one whose matching runs past the regex engine's limit.
    static bool IsValidEmail(std::string_view emailString);

    // The replacement for a match of kDomainPattern: the "@" and the domain in its ASCII form, or
    // the domain as it was, with isInvalid set, when it cannot be mapped.
    static std::string DomainMapper(std::string_view at, std::string_view domain);
};

}  // namespace VeltranUtils::EmailStatic
