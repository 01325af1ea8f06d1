#pragma once
// The hint list's paging as a step function: Page Up, Page Down and the
// arrow keys move the page shown and its selected row; the lookup says how
// many words a page from a given word on holds.
#include "hints/keystroke_watcher.h"

namespace quorvane::hints {

// The page shown and its selected row.
struct HintPaging {
    int start = 0;   // the words before the page shown
    int rows = 0;    // the words on it
    int number = 1;  // 1 for the first page
    int selected = 0;
    friend bool operator==(const HintPaging&, const HintPaging&) = default;
};

// What the lookup reports. Asked only when a step reaches another page.
class PageFacts {
public:
    // The words on the page that begins after the first `start` words: up to kRowsPerPage.
    virtual int rowsFrom(int start) = 0;

protected:
    ~PageFacts() = default;
};

enum class PageRedraw {
    None,
    Rows,  // the selection moved on the page shown
    Page,  // another page: the one last asked of the facts, at the step's `start`
};

struct PagingStep {
    HintPaging paging;
    PageRedraw redraw = PageRedraw::None;
};

// Page Down goes on by the rows of the page shown, past the last word to an
// empty page; Page Up goes ten words back, never before the first; the arrow
// keys move the selection across pages. Other actions change nothing.
PagingStep pagingStep(HintPaging paging, ListAction action, PageFacts& facts);

}  // namespace quorvane::hints
