// ASCII case folding: only 'A'..'Z' change, so UTF-8 text and the bytes
// around the letters ('@', '[', '`', '{') pass through as they are.
#include "base/ascii.h"

#include <gtest/gtest.h>

namespace quorvane::base {
namespace {

TEST(AsciiLowered, OnlyAsciiLettersChange) {
    EXPECT_EQ(asciiLowered("GetWindowTextA 取窗口 ÄÖ_%'"), "getwindowtexta 取窗口 ÄÖ_%'");
    EXPECT_EQ(asciiLowered("@AZ[`az{"), "@az[`az{");
    EXPECT_EQ(asciiLowered(""), "");
}

TEST(IgnoringAsciiCase, ComparesLettersWithoutCaseAndEveryOtherByteExactly) {
    struct Case {
        std::string_view a;
        std::string_view b;
        bool equal;
        bool endsWith;  // does `a` end with `b`
    };
    const Case cases[] = {
        {"RichEdit20W", "richedit20w", true, true},
        {"snippets.CODE-SNIPPETS", ".code-snippets", false, true},
        {"窗口A", "窗口a", true, true},
        {"Ä", "ä", false, false},  // not ASCII: stays as it is
        {"[", "{", false, false},  // one case apart in value, not letters
        {"abc", "abcd", false, false},
        {"", "", true, true},
        {"a.json", "", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(equalsIgnoringAsciiCase(c.a, c.b), c.equal) << c.a << " = " << c.b;
        EXPECT_EQ(endsWithIgnoringAsciiCase(c.a, c.b), c.endsWith) << c.a << " ends with " << c.b;
    }
}

}  // namespace
}  // namespace quorvane::base
