/*
 * Compiles a pattern with PCRE2 after rewriting its dialect, then searches and replaces in UTF-8
 * text. The constructor passes the pattern through Translate and keeps the compiled code in code_,
 * which the queries only read. Each query makes its own match data and goes through Run, which
 * turns PCRE2's result codes into a count, -1 or an exception. The one object the queries share is
 * the context with the limits, set up once and then only read, so concurrent queries do not
 * disturb each other.
 */
#include "game/utils/Pcre2Regex.hpp"

// Has to stand before pcre2.h is included: it picks the 8-bit library that the unsuffixed names
// below refer to.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <array>
#include <cctype>
#include <pcre2.h>
#include <stdexcept>

namespace VeltranUtils {

namespace {

// Enough for any well-behaved match of our patterns many times over; a catastrophic backtrack stops.
constexpr std::uint32_t kMatchLimit = 1'000'000;
// Bounds how deeply backtracking may nest, while kMatchLimit bounds the total work. Run reports
// either one as RegexLimitError.
constexpr std::uint32_t kDepthLimit = 10'000;
// Written without brackets so that it can be put inside a class that is already open; Translate
// adds the brackets elsewhere.
constexpr std::string_view kWordClass = "\\p{L}\\p{Mn}\\p{Nd}\\p{Pc}";

// Owns the result block of one query. It is sized from the pattern, so there is an offset pair for
// every group. Copying is ruled out because two owners would free the same block.
struct MatchData {
    explicit MatchData(const pcre2_code* code) : data(pcre2_match_data_create_from_pattern(code, nullptr)) {
        if (data == nullptr) {
            throw std::bad_alloc();
        }
    }
    MatchData(const MatchData&) = delete;
    MatchData& operator=(const MatchData&) = delete;
    ~MatchData() { pcre2_match_data_free(data); }
    pcre2_match_data* data;
};

struct MatchContext {
    MatchContext() : context(pcre2_match_context_create(nullptr)) {
        if (context == nullptr) {
            throw std::bad_alloc();
        }
        pcre2_set_match_limit(context, kMatchLimit);
        pcre2_set_depth_limit(context, kDepthLimit);
    }
    MatchContext(const MatchContext&) = delete;
    MatchContext& operator=(const MatchContext&) = delete;
    ~MatchContext() { pcre2_match_context_free(context); }
    pcre2_match_context* context;
};

// Built on the first match; the language makes this initialization happen once even when several
// threads arrive together.
const MatchContext& Limits() {
    static const MatchContext limits;
    return limits;
}

}  // namespace

// The header holds the code as void so that it need not include pcre2.h; the real type is restored
// here.
void Pcre2Regex::CodeDeleter::operator()(void* code) const noexcept {
    pcre2_code_free(static_cast<pcre2_code*>(code));
}

Pcre2Regex::Pcre2Regex(std::string_view pattern, std::uint32_t options) {
    const std::string translated = Translate(pattern);
    std::uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
    if ((options & IgnoreCase) != 0) {
        flags |= PCRE2_CASELESS;
    }
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translated.data()), translated.size(),
                                     flags, &error, &offset, nullptr);
    if (code == nullptr) {
        std::array<PCRE2_UCHAR, 256> message{};
        pcre2_get_error_message(error, message.data(), message.size());
        throw std::invalid_argument("Invalid pattern '" + std::string(pattern) + "' at offset " +
                                    std::to_string(offset) + ": " +
                                    reinterpret_cast<const char*>(message.data()));
    }
    // Ownership starts only after a successful compile; on failure there is nothing to free.
    code_.reset(code);
}

// A single pass from left to right that tracks whether it is inside a character class, since \w
// needs brackets outside one and none inside. Thus \w+ becomes [\p{L}\p{Mn}\p{Nd}\p{Pc}]+, while
// [\w-] keeps its own brackets.
std::string Pcre2Regex::Translate(std::string_view pattern) {
    std::string out;
    out.reserve(pattern.size() + 32);
    bool inClass = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // An escape is consumed as a pair, so an escaped bracket or parenthesis does not change
        // the state, and a w after an escaped backslash stays a plain w. A lone backslash at the
        // end is copied as it is.
        if (c == '\\' && i + 1 < pattern.size()) {
            if (pattern[i + 1] == 'w') {
                if (inClass) {
                    out += kWordClass;
                } else {
                    out.append("[").append(kWordClass).append("]");
                }
            } else {
                out += c;
                out += pattern[i + 1];
            }
            ++i;
            continue;
        }
        if (inClass) {
            inClass = c != ']';
            out += c;
            continue;
        }
        if (c == '[') {
            inClass = true;
            out += c;
            // A ']' right after '[' or '[^' belongs to the class.
            if (i + 1 < pattern.size() && pattern[i + 1] == '^') {
                out += pattern[++i];
            }
            if (i + 1 < pattern.size() && pattern[i + 1] == ']') {
                out += pattern[++i];
            }
            continue;
        }
        out += c;
        // The first parenthesis is already written. A letter, digit, name quote or sign means a
        // group reference, and a question mark means the condition is already an assertion; both
        // stay. Otherwise the lookahead is put in: (?(\s)a|b) becomes (?(?=\s)a|b).
        if (pattern.substr(i).starts_with("(?(") && i + 3 < pattern.size()) {
            const char next = pattern[i + 3];
            const bool namesAGroup = std::isalnum(static_cast<unsigned char>(next)) != 0 || next == '?' ||
                                     next == '<' || next == '\'' || next == '+' || next == '-';
            out += "?(";
            if (!namesAGroup) {
                out += "?=";
            }
            // The scan resumes at the first character of the condition, so a \w or a class inside
            // it is translated too.
            i += 2;
        }
    }
    return out;
}

// The whole subject is passed with a byte offset, not a cut-off tail, so anchors, \b and
// lookbehinds still see the text before start.
int Pcre2Regex::Run(std::string_view subject, std::size_t start, void* matchData) const {
    const int result =
        pcre2_match(static_cast<const pcre2_code*>(code_.get()), reinterpret_cast<PCRE2_SPTR>(subject.data()),
                    subject.size(), start, 0, static_cast<pcre2_match_data*>(matchData), Limits().context);
    if (result == PCRE2_ERROR_NOMATCH) {
        return -1;
    }
    if (result == PCRE2_ERROR_MATCHLIMIT || result == PCRE2_ERROR_DEPTHLIMIT ||
        result == PCRE2_ERROR_HEAPLIMIT) {
        throw RegexLimitError();
    }
    if (result < 0) {
        std::array<PCRE2_UCHAR, 256> message{};
        pcre2_get_error_message(result, message.data(), message.size());
        throw std::runtime_error(std::string("Regular expression failed: ") +
                                 reinterpret_cast<const char*>(message.data()));
    }
    // PCRE2 returns 0 only when the offset pairs are too few for the groups. MatchData is sized
    // from the pattern, so a match is above 0 here.
    return result;
}

bool Pcre2Regex::IsMatch(std::string_view subject) const {
    const MatchData match(static_cast<const pcre2_code*>(code_.get()));
    return Run(subject, 0, match.data) > 0;
}

// The views point into the caller's text, which must outlive them.
std::optional<std::vector<std::optional<std::string_view>>> Pcre2Regex::Match(
    std::string_view subject) const {
    const MatchData match(static_cast<const pcre2_code*>(code_.get()));
    if (Run(subject, 0, match.data) < 0) {
        return std::nullopt;
    }
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match.data);
    const std::uint32_t pairs = pcre2_get_ovector_count(match.data);
    std::vector<std::optional<std::string_view>> groups;
    std::uint32_t captures = 0;
    pcre2_pattern_info(static_cast<const pcre2_code*>(code_.get()), PCRE2_INFO_CAPTURECOUNT, &captures);
    // Unset groups are stored as well, so the index in the result is the group's number.
    for (std::uint32_t g = 0; g <= captures && g < pairs; ++g) {
        if (ovector[2 * g] == PCRE2_UNSET) {
            groups.emplace_back(std::nullopt);
        } else {
            groups.emplace_back(subject.substr(ovector[2 * g], ovector[2 * g + 1] - ovector[2 * g]));
        }
    }
    return groups;
}

// copied marks how far the subject has been written out and start where the next search begins.
// Replacing a* by - in "baac" gives "-b--c-": the empty matches before b, before c and at the end
// are replaced as well as aa.
std::string Pcre2Regex::ReplaceAll(std::string_view subject, std::string_view replacement) const {
    const MatchData match(static_cast<const pcre2_code*>(code_.get()));
    std::string out;
    std::size_t copied = 0;
    std::size_t start = 0;
    // start may equal the size, which lets an empty match at the very end be found.
    while (start <= subject.size() && Run(subject, start, match.data) > 0) {
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match.data);
        out.append(subject.substr(copied, ovector[0] - copied)).append(replacement);
        copied = ovector[1];
        if (ovector[1] > ovector[0]) {
            start = ovector[1];
            continue;
        }
        // An empty match: step over one whole character so the search moves on.
        if (ovector[1] >= subject.size()) {
            break;
        }
        std::size_t next = ovector[1] + 1;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so stopping at one would split
        // it.
        while (next < subject.size() && (static_cast<unsigned char>(subject[next]) & 0xC0) == 0x80) {
            ++next;
        }
        out.append(subject.substr(copied, next - copied));
        copied = next;
        start = next;
    }
    out.append(subject.substr(copied));
    return out;
}

}  // namespace VeltranUtils
