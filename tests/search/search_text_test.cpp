#include "search/search_text.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane::search {
namespace {

using Match = Spelling::Match;

TEST(Spelling, PartsAreTypedByABeginningOfOneOfTheirReadings) {
    struct Case {
        const char* text;
        const char* query;
        Match expected;
    };
    const Case cases[] = {
        // Camel humps, underscores, upper-case runs and digits.
        {"GetWindowTextA", "gwt", Match::FromFirstPart},
        {"GetWindowTextA", "gwta", Match::FromFirstPart},
        {"GetWindowTextA", "getwt", Match::FromFirstPart},
        {"GetWindowTextA", "getwindowtexta", Match::FromFirstPart},
        {"GetWindowTextA", "texta", Match::FromLaterPart},
        {"GetWindowTextA", "wt", Match::FromLaterPart},
        {"GetWindowTextA", "gt", Match::None},   // parts are consecutive
        {"GetWindowTextA", "ewt", Match::None},  // a part is typed from its beginning
        {"push_back", "pb", Match::FromFirstPart},
        {"push_back", "back", Match::FromLaterPart},
        {"HTTPSendRequestA", "httpsr", Match::FromFirstPart},
        {"HTTPSendRequestA", "tsr", Match::None},  // an upper-case run is one part
        {"Direct3DCreate9", "d3dc9", Match::FromFirstPart},
        {"Direct3DCreate9", "dc", Match::FromLaterPart},
        {"Direct3DCreate9", "d3c", Match::None},
        {"strlen", "sl", Match::None},
        // Chinese characters by their pinyin: initials, whole syllables, or both.
        {"取窗口文本", "qck", Match::FromFirstPart},
        {"取窗口文本", "qckwb", Match::FromFirstPart},
        {"取窗口文本", "quchuangkou", Match::FromFirstPart},
        {"取窗口文本", "quchuangk", Match::FromFirstPart},
        {"取窗口文本", "quchuangkouwenben", Match::FromFirstPart},
        {"取窗口文本", "qchuangk", Match::FromFirstPart},
        {"取窗口文本", "chuangkou", Match::FromLaterPart},
        {"取窗口文本", "kw", Match::FromLaterPart},
        {"取窗口文本", "uchuang", Match::None},  // not on a syllable's beginning
        {"取窗口文本", "qukouwen", Match::None},
        {"取窗口文本", "quchuangkouwenbenx", Match::None},
        // Several readings: any of them.
        {"取行号", "qxh", Match::FromFirstPart},
        {"取行号", "qhh", Match::FromFirstPart},
        {"取行号", "quhanghao", Match::FromFirstPart},
        {"长度", "cd", Match::FromFirstPart},
        {"长度", "zhangdu", Match::FromFirstPart},
        // Mixed text; other characters only separate.
        {"创建 GDI 对象", "cjgdidx", Match::FromFirstPart},
        {"窗口（主）", "ckz", Match::FromFirstPart},
        // What never matches.
        {"取窗口文本", "", Match::None},
        {"取窗口文本", "q%", Match::None},
        {"push_back", "push_", Match::None},
        {"", "a", Match::None},
        {"\xff\xfe取\xe5", "qu", Match::FromFirstPart},  // broken bytes read as characters without readings
    };
    for (const Case& c : cases)
        EXPECT_EQ(Spelling(c.text).match(c.query), c.expected) << c.text << " / " << c.query;
}

TEST(Spelling, AQueryLongerThanAChainCanHoldMatchesNothing) {
    const std::string name(200, 'a');
    const std::string longest(Spelling::kLongestQuery, 'a');
    EXPECT_EQ(Spelling(name).match(longest), Match::FromFirstPart);
    EXPECT_EQ(Spelling(name).match(longest + "a"), Match::None);
}

}  // namespace
}  // namespace quorvane::search
