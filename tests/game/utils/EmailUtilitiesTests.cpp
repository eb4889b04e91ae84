/*
 * Checks email validation from the whole address down to its two helpers, the domain conversion
 * and the regex wrapper. A valid address may carry a non-ASCII domain, which DomainMapper turns
 * into its ASCII form; a domain that cannot be converted sets the static flag isInvalid. That flag
 * is shared by the calls, so the tests also check that it is reset between addresses.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/utils/EmailUtilities.hpp"
#include "game/utils/IdnMapping.hpp"
#include "game/utils/Pcre2Regex.hpp"

using VeltranUtils::Pcre2Regex;
using VeltranUtils::EmailStatic::EmailUtilities;
using VeltranUtils::EmailStatic::IdnMapping;

namespace {

TEST(EmailUtilities, AddressesAreJudgedByTheAddressPattern) {
    const struct {
        const char* address;
        bool valid;
    } cases[] = {
        {"player@example.com", true},
        {"first.last@example.co.uk", true},
        {"a_b-c+d@sub.example.org", true},
        {"o'neil!#$%&*/=?^`{}|~x@example.com", true},
        {"ends-with-sign~@example.com", false},
        {"UPPER@EXAMPLE.COM", true},
        {"\"quoted local\"@example.com", true},
        {"\"quote\\\"inside\"@example.com", true},
        {"\"ends escaped\\\"@example.com", false},
        {"user@[192.168.0.1]", true},
        {"user@[1.2.3]", false},
        {"double..dot@example.com", false},
        {".leading@example.com", false},
        {"trailing.@example.com", false},
        {"no-at-sign.example.com", false},
        {"user@localhost", false},
        {"user@example.c", false},
        {"user@example.abcdefghijklmnopqrstuvwxyz", false},
        {"user@-example.com", false},
        {"user@example-.com", false},
        {"bücher@example.com", true},
        {"user@bücher.de", true},
        {"user@♥.com", true},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(EmailUtilities::IsValidEmail(c.address), c.valid);
    }
}

TEST(EmailUtilities, DomainThatCannotBeConvertedIsInvalidAndTheNextAddressIsJudgedAfresh) {
    // The two dots enclose an empty label, which GetAscii refuses as well in "a..b" below.
    EXPECT_FALSE(EmailUtilities::IsValidEmail("user@a..b.com"));
    EXPECT_TRUE(EmailUtilities::isInvalid);
    // The flag is still true from the call above. Unless this call clears it first, a well-formed
    // address would be rejected because of the one before it.
    EXPECT_TRUE(EmailUtilities::IsValidEmail("user@example.com"));
    EXPECT_FALSE(EmailUtilities::isInvalid);
}

TEST(EmailUtilities, DomainMapperConvertsTheDomainOrKeepsItAndFlagsIt) {
    // DomainMapper is called directly here, so the flag may still hold what an earlier test left
    // in it; the first check needs it to be false.
    EmailUtilities::isInvalid = false;
    EXPECT_EQ(EmailUtilities::DomainMapper("@", "bücher.de"), "@xn--bcher-kva.de");
    EXPECT_FALSE(EmailUtilities::isInvalid);
    EXPECT_EQ(EmailUtilities::DomainMapper("@", "-abc.com"), "@-abc.com");
    EXPECT_TRUE(EmailUtilities::isInvalid);
}

TEST(IdnMapping, GetAsciiFollowsUts46WithTheRuntimesChecks) {
    // Names that are already ASCII come back as they went in, upper case included; only the names
    // with other characters gain an xn-- label.
    const struct {
        const char* unicode;
        const char* ascii;
    } accepted[] = {
        {"a_b.com", "a_b.com"},
        {"ex ample.com", "ex ample.com"},
        {"a.b.", "a.b."},
        {"ab--cd.com", "ab--cd.com"},
        {"[1.2.3.4]", "[1.2.3.4]"},
        {"♥.com", "xn--g6h.com"},
        {"bücher.de", "xn--bcher-kva.de"},
        {"EXAMPLE.COM", "EXAMPLE.COM"},
    };
    for (const auto& c : accepted) {
        SCOPED_TRACE(c.unicode);
        EXPECT_EQ(IdnMapping::GetAscii(c.unicode), c.ascii);
    }
    // The label of 64 letters is one over the DNS limit of 63. The last entry passes its length,
    // 8, so that the zero byte after the seven visible characters becomes part of the name instead
    // of ending it.
    const std::string refused[] = {
        "",
        "a..b",
        "-abc.com",
        "abc-.com",
        std::string(64, 'a') + ".com",
        "xn--abc.com",
        "tab\there.com",
        std::string("nul.com\0", 8),
    };
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_THROW(IdnMapping::GetAscii(name), std::invalid_argument);
    }
}

TEST(Pcre2Regex, TranslateRewritesConditionalsOnTextAndTheWordClass) {
    // PCRE2 does not take bare text as a condition, so the quote is wrapped in a lookahead, (?=").
    EXPECT_EQ(Pcre2Regex::Translate(R"re((?(")a|b))re"), R"re((?(?=")a|b))re");
    EXPECT_EQ(Pcre2Regex::Translate(R"((?(\[)a|b))"), R"((?(?=\[)a|b))");
    // A conditional on a group number stays one.
    EXPECT_EQ(Pcre2Regex::Translate(R"((x)?(?(1)a|b))"), R"((x)?(?(1)a|b))");
    // Inside brackets only the categories are inserted, since a nested bracket pair would change
    // the class. The final \\w is an escaped backslash followed by a plain w and must stay.
    EXPECT_EQ(Pcre2Regex::Translate(R"(\w[-\w]\\w)"),
              R"([\p{L}\p{Mn}\p{Nd}\p{Pc}][-\p{L}\p{Mn}\p{Nd}\p{Pc}]\\w)");
}

TEST(Pcre2Regex, WordClassTakesMarksAndConnectorsButNotOtherNumbers) {
    const Pcre2Regex word(R"(^\w$)");
    // Covers a letter, a nonspacing mark, a decimal digit, a connector and a modifier letter. The
    // anchors make each multi-byte character count as a single one.
    for (const char* yes : {"é", "\u0301", "\u0660", "\u203F", "\u3005", "_"}) {
        SCOPED_TRACE(yes);
        EXPECT_TRUE(word.IsMatch(yes));
    }
    // The superscript and the Roman numeral are numbers but not decimal digits, and U+0903 is a
    // spacing mark, so none falls in the four categories of the class.
    for (const char* no : {"²", "Ⅰ", "\u0903", "-"}) {
        SCOPED_TRACE(no);
        EXPECT_FALSE(word.IsMatch(no));
    }
}

}  // namespace
