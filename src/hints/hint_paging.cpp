#include "hints/hint_paging.h"

#include <algorithm>

#include "hints/hint_popup_design.h"

namespace quorvane::hints {
namespace {

// Another page, from `start` on, with its first row selected.
PagingStep turnTo(HintPaging paging, int start, int number, PageFacts& facts) {
    paging.start = start;
    paging.rows = facts.rowsFrom(start);
    paging.number = number;
    paging.selected = 0;
    return {paging, PageRedraw::Page};
}

PagingStep pageUp(const HintPaging& paging, PageFacts& facts) {
    if (paging.number <= 1) return {paging};
    // After Page Down has gone past a short last page, ten back from there
    // would be before the first word.
    return turnTo(paging, std::max(0, paging.start - kRowsPerPage), paging.number - 1, facts);
}

}  // namespace

PagingStep pagingStep(HintPaging paging, ListAction action, PageFacts& facts) {
    switch (action) {
        case ListAction::PageDown:
            return turnTo(paging, paging.start + paging.rows, paging.number + 1, facts);
        case ListAction::PageUp:
            return pageUp(paging, facts);
        case ListAction::SelectNext: {
            if (paging.selected + 1 < paging.rows) {
                ++paging.selected;
                return {paging, PageRedraw::Rows};
            }
            const int next = paging.start + paging.rows;
            const int rows = facts.rowsFrom(next);
            if (rows == 0) return {paging};
            return {{next, rows, paging.number + 1, 0}, PageRedraw::Page};
        }
        case ListAction::SelectPrevious: {
            if (paging.selected > 0) {
                --paging.selected;
                return {paging, PageRedraw::Rows};
            }
            PagingStep step = pageUp(paging, facts);
            if (step.redraw == PageRedraw::Page) step.paging.selected = std::max(0, step.paging.rows - 1);
            return step;
        }
        case ListAction::None:
        case ListAction::Accept:
        case ListAction::Hide:
            break;
    }
    return {paging};
}

}  // namespace quorvane::hints
