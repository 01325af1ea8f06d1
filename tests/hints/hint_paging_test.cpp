#include "hints/hint_paging.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quorvane::hints {
namespace {

// A list of 23 words: pages of 10, 10 and 3.
class ThreePages final : public PageFacts {
public:
    int rowsFrom(int start) override {
        ++asked;
        return std::clamp(23 - start, 0, 10);
    }
    int asked = 0;
};

TEST(HintPaging, EachKeyOnEachPlaceInTheList) {
    const struct {
        const char* name;
        HintPaging before;
        ListAction action;
        HintPaging after;
        PageRedraw redraw;
    } cases[] = {
        {"Page Down", {0, 10, 1, 4}, ListAction::PageDown, {10, 10, 2, 0}, PageRedraw::Page},
        {"Page Down onto the short last page",
         {10, 10, 2, 0},
         ListAction::PageDown,
         {20, 3, 3, 0},
         PageRedraw::Page},
        {"Page Down past the last word: an empty page",
         {20, 3, 3, 0},
         ListAction::PageDown,
         {23, 0, 4, 0},
         PageRedraw::Page},
        {"Page Up from the empty page: ten words back",
         {23, 0, 4, 0},
         ListAction::PageUp,
         {13, 10, 3, 0},
         PageRedraw::Page},
        {"Page Up never goes before the first word",
         {3, 10, 2, 5},
         ListAction::PageUp,
         {0, 10, 1, 0},
         PageRedraw::Page},
        {"Page Up on the first page", {0, 10, 1, 4}, ListAction::PageUp, {0, 10, 1, 4}, PageRedraw::None},
        {"Down inside the page", {0, 10, 1, 4}, ListAction::SelectNext, {0, 10, 1, 5}, PageRedraw::Rows},
        {"Down from the last row: the next page",
         {0, 10, 1, 9},
         ListAction::SelectNext,
         {10, 10, 2, 0},
         PageRedraw::Page},
        {"Down from the last word", {20, 3, 3, 2}, ListAction::SelectNext, {20, 3, 3, 2}, PageRedraw::None},
        {"Up inside the page", {10, 10, 2, 3}, ListAction::SelectPrevious, {10, 10, 2, 2}, PageRedraw::Rows},
        {"Up from the first row: the last row of the page before",
         {10, 10, 2, 0},
         ListAction::SelectPrevious,
         {0, 10, 1, 9},
         PageRedraw::Page},
        {"Up from the first word",
         {0, 10, 1, 0},
         ListAction::SelectPrevious,
         {0, 10, 1, 0},
         PageRedraw::None},
        {"Up from an empty page",
         {23, 0, 4, 0},
         ListAction::SelectPrevious,
         {13, 10, 3, 9},
         PageRedraw::Page},
        {"accepting moves nothing", {10, 10, 2, 3}, ListAction::Accept, {10, 10, 2, 3}, PageRedraw::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ThreePages facts;
        const PagingStep step = pagingStep(c.before, c.action, facts);
        EXPECT_EQ(step.paging, c.after);
        EXPECT_EQ(step.redraw, c.redraw);
        if (c.redraw == PageRedraw::Rows) {
            EXPECT_EQ(facts.asked, 0) << "the page shown is not read again";
        }
    }
}

}  // namespace
}  // namespace quorvane::hints
