#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/utils/StringComparison.hpp"
#include "game/utils/StringSplitOptions.hpp"

namespace VeltranUtils::String {

// Text tests and transformations on UTF-8 text. Positions and lengths are in bytes; character
// classes, case and normalisation follow Unicode (ICU), patterns are PCRE2 (Pcre2Regex). Invalid
// UTF-8 read as text becomes U+FFFD where the text is decoded.
class StringExtension {
public:
    static constexpr std::size_t kObfuscatorPasswordLength = 138;

    StringExtension() = delete;

    static std::string RemoveWhitespaces(std::string_view str);
    static std::string RemoveAllTypesOfWhitespaces(std::string_view str);
    static bool IsNumeric(std::string_view str);
    static bool ContainsNumeric(std::string_view str);
    static bool IsNullOrEmpty(std::string_view str) { return str.empty(); }
    // Emoji of the Unicode emoji data: pictographs with their variation selector, skin-tone
    // modifiers and joiner sequences, flag pairs, keycaps.
    static bool CheckEmoji(std::string_view sentenceToCheck);
    static std::string UnPascalCase(std::string_view text);
    static std::string RemoveDiacritics(std::string_view stIn);
    // The first non-spacing mark of the decomposed text, U+0000 when there is none.
    static char32_t GetAccent(std::string_view stIn);
    static bool IsDiacriticsed(std::string_view stIn);
    static std::string FixNewLine(std::string_view s);
    static std::string StripTagsRegex(std::string_view source);
    static std::string StripTagsCharArray(std::string_view source);
    // An empty separator does not split.
    static std::vector<std::string> Split(std::string_view s, std::string_view separator,
                                          StringSplitOptions splitOptions);
    // Overlapping occurrences counted. Throws std::invalid_argument for an empty `val`, which would
    // occur everywhere without end.
    static int OccurenceCount(std::string_view str, std::string_view val);
    static int NthIndexOf(std::string_view target, std::string_view value, int n);
    static bool Contains(std::string_view source, std::string_view toCheck, StringComparison comp);
    static bool EndsWith(std::string_view a, std::string_view b);
    static bool StartsWith(std::string_view a, std::string_view b);
    // Throws std::invalid_argument for a broken pattern.
    static bool RegexMatch(std::string_view a, std::string_view b);

    // The obfuscation needs its key first: 138 characters, each below U+0100, given as UTF-8.
    // Throws std::invalid_argument for any other text. Text obfuscated under one key comes back
    // only under the same key.
    static void SetStringObfuscatorPassword(std::string_view password);
    // Its own inverse, on UTF-16 code units; throws InvalidOperationException while no key is set.
    static std::string XoREncode(std::string_view NormalString);
    static std::string ToBase64(std::string_view regularString);
    // Throws std::invalid_argument for text that is not Base64.
    static std::string FromBase64(std::string_view base64string);
    // Any failure (no key, bad Base64) gives nullopt.
    static std::optional<std::string> Encode(std::string_view NormalString);
    static std::optional<std::string> Decode(std::string_view ObfucatedString);

    static bool IsValidIPAddress(std::string_view str);

private:
    // Fixed for every text obfuscated: changing them makes stored texts unreadable.
    static constexpr unsigned kEvenMultiplier = 0x9D;
    static constexpr unsigned kOddMultiplier = 0x3B;

    // Set once at load, before any obfuscation.
    static inline std::u16string StringObfuscatorPassword;
};

}  // namespace VeltranUtils::String
