#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace VeltranUtils {

// One compiled PCRE2 pattern (UTF-8, Unicode properties for \d \s \b and the like), matched against
// UTF-8 text. Text that is not valid UTF-8 is searched as far as it is valid: a match never covers a
// broken sequence. Compiled once, it may be matched from several threads at once.
//
// Patterns are written in the dialect our authored patterns come in; Translate turns it into PCRE2.
// A match that runs past its backtracking limit throws RegexLimitError, so a hostile input costs a
// bounded amount of work.
class Pcre2Regex {
public:
    enum Options : std::uint32_t { None = 0, IgnoreCase = 1 };

    class RegexLimitError : public std::runtime_error {
    public:
        RegexLimitError() : std::runtime_error("The regular expression ran past its match limit.") {}
    };

    // Throws std::invalid_argument carrying PCRE2's message and the offset when the pattern is broken.
    explicit Pcre2Regex(std::string_view pattern, std::uint32_t options = None);

    // The dialect's differences, rewritten: a conditional on something that is not a group,
    // "(?(X)", is the lookahead "(?(?=X)"; and "\w" is letters, non-spacing marks, decimal digits
    // and connector punctuation (PCRE2's own \w takes every number and leaves the marks out).
    static std::string Translate(std::string_view pattern);

    bool IsMatch(std::string_view subject) const;
    // Byte ranges of the groups of the first match (group 0 first); an unset group is nullopt.
    std::optional<std::vector<std::optional<std::string_view>>> Match(std::string_view subject) const;
    // Every match replaced by `replacement`, taken literally.
    std::string ReplaceAll(std::string_view subject, std::string_view replacement) const;

private:
    struct CodeDeleter {
        void operator()(void* code) const noexcept;
    };
    // Returns the match count, or -1 for no match; fills ovector pairs of the match data.
    int Run(std::string_view subject, std::size_t start, void* matchData) const;

    std::unique_ptr<void, CodeDeleter> code_;
};

}  // namespace VeltranUtils
