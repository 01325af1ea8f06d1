#pragma once
// The hint list: the page shown, its row rectangles for hit-testing, the
// selected row, and the drawing of a page through the popup's view: each
// name whole, its description dimmed beside it.
#include <array>
#include <string>
#include <vector>

#include "hints/hint_lookup.h"
#include "hints/hint_paging.h"
#include "hints/hint_popup_design.h"
#include "hints/keystroke_watcher.h"
#include "platform/hint_popup_view.h"
#include "platform/text_codec.h"

namespace quorvane::hints {

// A row's hit rectangle in canvas pixels, every edge included: a point on the
// edge two rows share lies in both, and the upper row is tested first.
struct RowRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool contains(Point p) const { return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom; }
    friend bool operator==(const RowRect&, const RowRect&) = default;
};

class HintPopup final : private PageFacts {
public:
    HintPopup(HintPopupView& view, HintLookup& lookup, const TextCodec& codec);

    // Creates the popup transparent, at `place`, its rows laid out at full
    // width, by `design` in pixels.
    void create(Point place, const HintPopupDesign& design);
    void destroy();
    // The window exists: it was made and has not been destroyed since.
    bool exists() const { return exists_; }
    // 0 hides the popup, 255 shows it. False when the window
    // did not take it.
    bool setAlpha(int alpha);
    void moveTo(Point topLeft) { view_.moveTo(topLeft); }
    void beginDrag() { view_.beginDrag(); }

    // A new list for `word`, whose first page has been read: page 1 is drawn,
    // its first row selected, the popup as wide as the page needs and at
    // most `widest` pixels.
    void newList(std::string word, std::vector<Hint> firstPage, AcceptStyle style, int widest);
    // The popup was hidden: no row can be accepted any more. What the canvas
    // shows and the page state stay until the next list.
    void forget();
    // Page Up, Page Down and the arrow keys, as pagingStep moves them.
    void turn(ListAction action);
    // The ten rectangles at full width, outlined on the visible canvas.
    void layoutHintRows();

    // The row of the page shown under a canvas point, 0 for the first; -1 when none.
    int rowAt(Point canvas) const;
    // The hint on a row of the page shown (0 for the first); null when the
    // page has no such row or the list was forgotten.
    const Hint* hintOnRow(int row) const;
    int selectedRow() const { return paging_.selected; }
    // The pointer is a hand over a drawn row, an arrow elsewhere.
    void pointerAt(Point canvas);

    int pageStart() const { return paging_.start; }
    int pageRows() const { return paging_.rows; }
    int pageNumber() const { return paging_.number; }
    const std::array<RowRect, kRowsPerPage>& rowRects() const { return hintRowRects_; }
    const HintPopupDesign& design() const { return design_; }
    // The popup's size now, in pixels.
    int width() const { return width_; }
    int height() const { return design_.height; }

private:
    // PageFacts: the page read is kept for the draw that follows.
    int rowsFrom(int start) override;
    // Takes the hints of the page shown, and their rows' right edges.
    void draw(std::vector<Hint> hints);
    void drawRows();
    int ansiLength(const std::string& text) const;

    HintPopupView& view_;
    HintLookup& lookup_;
    const TextCodec& codec_;
    HintPopupDesign design_;
    bool exists_ = false;
    int width_ = 0;
    int widest_ = 0;
    AcceptStyle style_ = AcceptStyle::Tab;

    // The letters the list was looked up with.
    std::string word_;
    // The hints on the page shown; empty once forgotten.
    std::vector<Hint> pageHints_;
    HintPaging paging_;
    // The page rowsFrom read last.
    std::vector<Hint> pageRead_;
    std::array<RowRect, kRowsPerPage> hintRowRects_{};
    PopupPointer pointer_ = PopupPointer::Arrow;
};

}  // namespace quorvane::hints
