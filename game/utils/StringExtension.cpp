#include "game/utils/StringExtension.hpp"

#include <memory>
#include <stdexcept>
#include <unicode/coll.h>
#include <unicode/normalizer2.h>
#include <unicode/stsearch.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <openssl/evp.h>

#include "engine/core/Exceptions.hpp"
#include "game/utils/Pcre2Regex.hpp"

namespace VeltranUtils::String {

namespace {

icu::UnicodeString FromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Gives one element per code point, so UnPascalCase can look at the neighbours of a character by
// index without landing in the middle of a surrogate pair.
std::u32string ToCodePoints(std::string_view text) {
    const icu::UnicodeString unicode = FromUtf8(text);
    std::u32string points;
    for (std::int32_t i = 0; i < unicode.length(); i = unicode.moveIndex32(i, 1)) {
        points.push_back(static_cast<char32_t>(unicode.char32At(i)));
    }
    return points;
}

// The instance belongs to ICU and lives on after the call, hence a reference that callers must not
// delete.
const icu::Normalizer2& Nfd() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("ICU normalisation is unavailable: ") + u_errorName(status));
    }
    return *nfd;
}

const icu::Normalizer2& Nfc() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("ICU normalisation is unavailable: ") + u_errorName(status));
    }
    return *nfc;
}

icu::UnicodeString Normalize(const icu::Normalizer2& form, const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString out = form.normalize(text, status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("ICU normalisation failed: ") + u_errorName(status));
    }
    return out;
}

// Takes in all three mark categories for RemoveDiacritics, while GetAccent and IsDiacriticsed test
// for non-spacing marks alone. An enclosing circle, U+20DD, is therefore removed but not reported.
bool IsMark(UChar32 c) {
    const auto type = static_cast<UCharCategory>(u_charType(c));
    return type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK || type == U_ENCLOSING_MARK;
}

}  // namespace

// Drops U+0020 alone; tabs and line breaks stay. Comparing bytes cannot damage UTF-8, because
// every byte of a multi-byte sequence is 0x80 or above.
std::string StringExtension::RemoveWhitespaces(std::string_view str) {
    std::string out;
    for (const char c : str) {
        if (c != ' ') {
            out += c;
        }
    }
    return out;
}

std::string StringExtension::RemoveAllTypesOfWhitespaces(std::string_view str) {
    static const Pcre2Regex whitespace("\\s");
    return whitespace.ReplaceAll(str, "");
}

// Accepts an optional minus, digits and at most one point, and the text must end in a digit: "-.5"
// and "007" pass, while "5.", "+5" and "1e3" do not. Text of white space alone is trimmed to
// nothing and fails for want of a digit.
bool StringExtension::IsNumeric(std::string_view str) {
    if (str.empty()) {
        return false;
    }
    static const Pcre2Regex number(R"(^-?[0-9]*\.?[0-9]+$)");
    icu::UnicodeString text = FromUtf8(str);
    // Trimmed of white space as Unicode defines it, at both ends.
    std::int32_t start = 0;
    std::int32_t end = text.length();
    while (start < end && u_isUWhiteSpace(text.char32At(start))) {
        start = text.moveIndex32(start, 1);
    }
    // Steps back by a whole code point, so a surrogate pair at the end is read as one character.
    // The end > start test stops the loop when nothing but white space is left.
    while (end > start && u_isUWhiteSpace(text.char32At(text.moveIndex32(end, -1)))) {
        end = text.moveIndex32(end, -1);
    }
    return number.IsMatch(ToUtf8(text.tempSubStringBetween(start, end)));
}

bool StringExtension::ContainsNumeric(std::string_view str) {
    static const Pcre2Regex digits("[0-9]+");
    return !str.empty() && digits.IsMatch(str);
}

bool StringExtension::CheckEmoji(std::string_view sentenceToCheck) {
    // Any of these starts an emoji; what may follow (variation selectors, modifiers, joiners and the
    // pictographs they join) does not change whether one occurs.
    static const Pcre2Regex emoji(
        R"(\p{Regional_Indicator}{2}|[0-9#*]\x{FE0F}?\x{20E3}|\p{Extended_Pictographic}|\p{Emoji_Presentation}|\p{Emoji_Modifier})");
    return emoji.IsMatch(sentenceToCheck);
}

// Puts a space before a capital that starts a word and keeps runs of capitals together. In
// "MyHTTPServer" the H follows a lower-case letter and the S stands before one, which gives "My
// HTTP Server"; "USA" stays whole.
std::string StringExtension::UnPascalCase(std::string_view text) {
    const std::u32string points = ToCodePoints(text);
    icu::UnicodeString out;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto c = static_cast<UChar32>(points[i]);
        if (i > 0 && u_isupper(c)) {
            const auto before = static_cast<UChar32>(points[i - 1]);
            bool keepTogether = u_isWhitespace(before);
            // Between two capitals the next character decides. Anything other than a capital or
            // white space splits, digits included, so "AB1" becomes "A B1".
            if (!keepTogether && u_isupper(before)) {
                // At the last character the one before decides alone.
                keepTogether = i + 1 == points.size() || u_isupper(static_cast<UChar32>(points[i + 1])) ||
                               u_isWhitespace(static_cast<UChar32>(points[i + 1]));
            }
            if (!keepTogether) {
                out.append(static_cast<UChar>(' '));
            }
        }
        out.append(c);
    }
    return ToUtf8(out);
}

// NFD splits "é" into "e" and U+0301, the mark is dropped, and NFC joins again what NFD split
// without marks, such as Hangul syllables. Letters with no decomposition, such as "ø", come
// through unchanged.
std::string StringExtension::RemoveDiacritics(std::string_view stIn) {
    const icu::UnicodeString decomposed = Normalize(Nfd(), FromUtf8(stIn));
    icu::UnicodeString kept;
    for (std::int32_t i = 0; i < decomposed.length(); i = decomposed.moveIndex32(i, 1)) {
        if (const UChar32 c = decomposed.char32At(i); !IsMark(c)) {
            kept.append(c);
        }
    }
    return ToUtf8(Normalize(Nfc(), kept));
}

// Decomposes first so that a precomposed letter gives up its mark: "é" returns U+0301.
char32_t StringExtension::GetAccent(std::string_view stIn) {
    const icu::UnicodeString decomposed = Normalize(Nfd(), FromUtf8(stIn));
    icu::UnicodeString marks;
    for (std::int32_t i = 0; i < decomposed.length(); i = decomposed.moveIndex32(i, 1)) {
        if (const UChar32 c = decomposed.char32At(i); u_charType(c) == U_NON_SPACING_MARK) {
            marks.append(c);
        }
    }
    if (marks.isEmpty()) {
        return U'\0';
    }
    return static_cast<char32_t>(Normalize(Nfc(), marks).char32At(0));
}

bool StringExtension::IsDiacriticsed(std::string_view stIn) {
    const icu::UnicodeString decomposed = Normalize(Nfd(), FromUtf8(stIn));
    for (std::int32_t i = 0; i < decomposed.length(); i = decomposed.moveIndex32(i, 1)) {
        if (u_charType(decomposed.char32At(i)) == U_NON_SPACING_MARK) {
            return true;
        }
    }
    return false;
}

// Replaces byte for byte, so the length stays the same and "\r\n" turns into two line feeds.
std::string StringExtension::FixNewLine(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c == '\r' || c == '\x03') {
            c = '\n';
        }
    }
    return out;
}

// The lazy match ends at the first ">", so text between two tags survives. A "<" with no ">" after
// it matches nothing and stays, unlike in StripTagsCharArray.
std::string StringExtension::StripTagsRegex(std::string_view source) {
    static const Pcre2Regex tag("<.*?>");
    return tag.ReplaceAll(source, "");
}

// Drops everything from "<" up to the next ">", or to the end of the text when there is none:
// "a<b" gives "a". A ">" outside a tag is dropped as well.
std::string StringExtension::StripTagsCharArray(std::string_view source) {
    std::string out;
    bool inside = false;
    for (const char c : source) {
        if (c == '<') {
            inside = true;
        } else if (c == '>') {
            inside = false;
        } else if (!inside) {
            out += c;
        }
    }
    return out;
}

// With None, n separators found give n + 1 pieces, which NthIndexOf relies on: "a,,b" gives "a",
// "" and "b", and RemoveEmptyEntries leaves "a" and "b". Empty text gives one empty piece or, with
// RemoveEmptyEntries, no piece.
std::vector<std::string> StringExtension::Split(std::string_view s, std::string_view separator,
                                                StringSplitOptions splitOptions) {
    std::vector<std::string> pieces;
    const auto keep = [&](std::string_view piece) {
        if (!piece.empty() || splitOptions != StringSplitOptions::RemoveEmptyEntries) {
            pieces.emplace_back(piece);
        }
    };
    if (separator.empty()) {
        keep(s);
        return pieces;
    }
    std::size_t start = 0;
    for (std::size_t at = s.find(separator); at != std::string_view::npos; at = s.find(separator, start)) {
        keep(s.substr(start, at - start));
        // The search resumes behind the separator, so matches do not overlap: "aaa" split at "aa"
        // gives "" and "a".
        start = at + separator.size();
    }
    // After a trailing separator start equals s.size(), which substr accepts, giving an empty last
    // piece.
    keep(s.substr(start));
    return pieces;
}

int StringExtension::OccurenceCount(std::string_view str, std::string_view val) {
    if (val.empty()) {
        throw std::invalid_argument("The text to count must not be empty.");
    }
    int count = 0;
    // Moves on by one byte rather than by the length of val, so "aa" is counted twice in "aaa",
    // where Split finds it once.
    for (std::size_t at = str.find(val); at != std::string_view::npos; at = str.find(val, at + 1)) {
        ++count;
    }
    return count;
}

// Returns the byte position of the nth occurrence, counted from 1, by adding up what precedes it:
// n pieces and n - 1 separators. For "a,bb,c", "," and n = 2 that is 1 + 1 + 2 = 4.
int StringExtension::NthIndexOf(std::string_view target, std::string_view value, int n) {
    if (n < 1) {
        return -1;
    }
    const std::vector<std::string> pieces = Split(target, value, StringSplitOptions::None);
    // The nth occurrence exists only if a piece follows it, so n + 1 pieces are needed. An empty
    // value does not split, leaves one piece and so gives -1.
    if (pieces.size() <= static_cast<std::size_t>(n)) {
        return -1;
    }
    std::size_t index = static_cast<std::size_t>(n - 1) * value.size();
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        index += pieces[i].size();
    }
    return static_cast<int>(index);
}

bool StringExtension::Contains(std::string_view source, std::string_view toCheck, StringComparison comp) {
    // Empty text is found everywhere. Answering here also keeps an empty pattern away from
    // StringSearch, which refuses one.
    if (toCheck.empty()) {
        return true;
    }
    switch (comp) {
        case StringComparison::Ordinal:
            return source.find(toCheck) != std::string_view::npos;
        case StringComparison::OrdinalIgnoreCase: {
            icu::UnicodeString folded = FromUtf8(source);
            icu::UnicodeString wanted = FromUtf8(toCheck);
            // Full case folding can change lengths: "ß" folds to "ss" and matches it. There is no
            // normalisation, so a composed and a decomposed "é" remain different here.
            return folded.foldCase().indexOf(wanted.foldCase()) >= 0;
        }
        // Current and invariant culture share the root-locale collator, so the user's locale does
        // not affect the result.
        case StringComparison::CurrentCulture:
        case StringComparison::CurrentCultureIgnoreCase:
        case StringComparison::InvariantCulture:
        case StringComparison::InvariantCultureIgnoreCase: {
            UErrorCode status = U_ZERO_ERROR;
            const std::unique_ptr<icu::Collator> collator(
                icu::Collator::createInstance(icu::Locale::getRoot(), status));
            if (U_FAILURE(status)) {
                throw std::runtime_error(std::string("ICU collation is unavailable: ") + u_errorName(status));
            }
            const bool ignoreCase = comp == StringComparison::CurrentCultureIgnoreCase ||
                                    comp == StringComparison::InvariantCultureIgnoreCase;
            // Tertiary strength tells case and accents apart; secondary ignores case but still
            // tells "e" from "é".
            collator->setStrength(ignoreCase ? icu::Collator::SECONDARY : icu::Collator::TERTIARY);
            const icu::UnicodeString text = FromUtf8(source);
            // The search uses the collator without owning it, so the collator must outlive it.
            icu::StringSearch search(FromUtf8(toCheck), text,
                                     dynamic_cast<icu::RuleBasedCollator*>(collator.get()), nullptr, status);
            if (U_FAILURE(status)) {
                throw std::runtime_error(std::string("ICU string search failed: ") + u_errorName(status));
            }
            return search.first(status) != USEARCH_DONE && U_SUCCESS(status);
        }
    }
    // Reached only by a value outside the enum, since each named case returns or throws.
    throw Engine::ArgumentOutOfRangeException("comp", std::to_string(static_cast<int>(comp)));
}

// Symmetric: true when either text ends with the other, so the order of arguments does not matter
// and an empty argument gives true.
bool StringExtension::EndsWith(std::string_view a, std::string_view b) {
    return a.ends_with(b) || b.ends_with(a);
}

// Symmetric in the same way as EndsWith.
bool StringExtension::StartsWith(std::string_view a, std::string_view b) {
    return a.starts_with(b) || b.starts_with(a);
}

// The first argument is the pattern and the second the text; the pattern is compiled anew on each
// call.
bool StringExtension::RegexMatch(std::string_view a, std::string_view b) {
    return Pcre2Regex(a).IsMatch(b);
}

// Checks the whole key before assigning it, so a refused one leaves the previous key in place.
void StringExtension::SetStringObfuscatorPassword(std::string_view password) {
    const icu::UnicodeString key = FromUtf8(password);
    bool fits =
        key.length() == static_cast<std::int32_t>(kObfuscatorPasswordLength) && ToUtf8(key) == password;
    for (std::int32_t i = 0; fits && i < key.length(); ++i) {
        // XoREncode keeps the low 8 bits of its mask, so the upper bits of a larger character
        // would have no effect.
        fits = key.charAt(i) < 0x100;
    }
    if (!fits) {
        throw std::invalid_argument("The obfuscation key must be 138 characters, each below U+0100.");
    }
    StringObfuscatorPassword.assign(key.getBuffer(), static_cast<std::size_t>(key.length()));
}

std::string StringExtension::XoREncode(std::string_view NormalString) {
    if (StringObfuscatorPassword.size() != kObfuscatorPasswordLength) {
        throw Engine::InvalidOperationException("The obfuscation key has not been set.");
    }
    icu::UnicodeString text = FromUtf8(NormalString);
    for (std::int32_t i = 0; i < text.length(); ++i) {
        const auto position = static_cast<unsigned>(i);
        const unsigned multiplier = position % 2 == 0 ? kEvenMultiplier : kOddMultiplier;
        // The mask depends on the position and the key, not on the text, which is why a second
        // pass restores the input. The key repeats after 138 units but the product moves on: its
        // low byte is 0x00 at position 0 and 0xA2 at position 138 (138 * 0x9D = 0x54A2).
        const unsigned mask =
            (StringObfuscatorPassword[position % kObfuscatorPasswordLength] ^ (position * multiplier)) &
            0xFFu;
        // Only the low 8 bits change, so a surrogate stays a surrogate of the same kind and valid
        // UTF-16 stays valid.
        text.setCharAt(i, static_cast<char16_t>(text.charAt(i) ^ mask));
    }
    return ToUtf8(text);
}

std::string StringExtension::ToBase64(std::string_view regularString) {
    // Four characters for each started group of three bytes, plus one for the NUL that
    // EVP_EncodeBlock writes. Four bytes need 4 * 2 + 1 = 9, of which the resize below keeps 8.
    std::string out(4 * ((regularString.size() + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(regularString.data()),
                                        static_cast<int>(regularString.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::string StringExtension::FromBase64(std::string_view base64string) {
    // EVP_DecodeBlock takes what it is given on trust (padding, stray characters): check the form.
    const auto isAlphabet = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
               c == '/';
    };
    std::string compact;
    // Blanks and line breaks are dropped first, so wrapped Base64 decodes too.
    for (const char c : base64string) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            compact += c;
        }
    }
    // Counts two "=" at most; a third one falls into the range checked below and is refused there.
    std::size_t padding = 0;
    while (padding < 2 && padding < compact.size() && compact[compact.size() - 1 - padding] == '=') {
        ++padding;
    }
    bool valid = compact.size() % 4 == 0;
    for (std::size_t i = 0; valid && i < compact.size() - padding; ++i) {
        valid = isAlphabet(compact[i]);
    }
    if (!valid) {
        throw std::invalid_argument(
            "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two "
            "padding characters, or an illegal character among the padding characters.");
    }
    std::string bytes(compact.size() / 4 * 3, '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                        reinterpret_cast<const unsigned char*>(compact.data()),
                                        static_cast<int>(compact.size()));
    if (written < 0) {
        throw std::invalid_argument("The input is not a valid Base-64 string.");
    }
    // EVP_DecodeBlock counts three bytes for every four characters, padding included. "TWE="
    // reports 3, and taking off one "=" leaves the 2 bytes of "Ma".
    bytes.resize(static_cast<std::size_t>(written) - padding);
    // The round trip turns malformed UTF-8 into U+FFFD, so the result is valid text but arbitrary
    // binary data does not survive.
    return ToUtf8(FromUtf8(bytes));
}

std::optional<std::string> StringExtension::Encode(std::string_view NormalString) {
    try {
        return ToBase64(XoREncode(NormalString));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Undoes Encode in reverse order. A different key goes unnoticed: it yields other text, not
// nullopt.
std::optional<std::string> StringExtension::Decode(std::string_view ObfucatedString) {
    try {
        return XoREncode(FromBase64(ObfucatedString));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool StringExtension::IsValidIPAddress(std::string_view str) {
    static const Pcre2Regex address(
        R"(\b(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\b)");
    return address.IsMatch(str);
}

}  // namespace VeltranUtils::String
