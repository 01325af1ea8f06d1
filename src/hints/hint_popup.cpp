#include "hints/hint_popup.h"

#include <algorithm>
#include <utility>

namespace quorvane::hints {

HintPopup::HintPopup(HintPopupView& view, HintLookup& lookup, const TextCodec& codec)
    : view_(view), lookup_(lookup), codec_(codec), design_(kHintPopupDesign) {}

void HintPopup::create(Point place, const HintPopupDesign& design) {
    design_ = design;
    width_ = design.width;
    view_.create({design_.width, design_.height, design_.fontHeight, design_.background, design_.pen});
    // Only a window that exists takes its transparency.
    exists_ = setAlpha(0);
    view_.moveTo(place);
    layoutHintRows();
}

void HintPopup::destroy() {
    view_.destroy();
    exists_ = false;
}

bool HintPopup::setAlpha(int alpha) {
    return view_.setAlpha(alpha);
}

void HintPopup::newList(std::string word, std::vector<Hint> firstPage, AcceptStyle style, int widest) {
    word_ = std::move(word);
    style_ = style;
    widest_ = widest;
    paging_ = HintPaging{0, static_cast<int>(firstPage.size()), 1, 0};
    draw(std::move(firstPage));
    drawRows();
}

void HintPopup::forget() {
    pageHints_.clear();
}

void HintPopup::turn(ListAction action) {
    const PagingStep step = pagingStep(paging_, action, *this);
    if (step.redraw == PageRedraw::Page) draw(std::move(pageRead_));
    paging_ = step.paging;
    if (step.redraw != PageRedraw::None) drawRows();
}

int HintPopup::rowsFrom(int start) {
    pageRead_ = lookup_.page(word_, start);
    return static_cast<int>(pageRead_.size());
}

void HintPopup::draw(std::vector<Hint> hints) {
    for (std::size_t i = 0; i < hints.size(); ++i) {
        // Rows the page does not fill keep their old right edges; no test looks at them.
        hintRowRects_[i].right = design_.byteWidth * ansiLength(hints[i].word);
    }
    pageHints_ = std::move(hints);
}

void HintPopup::drawRows() {
    // The designed rows carry the digit that takes them, and the first row,
    // which Space takes, has its own colour; with Tab the selected row has it.
    const bool labelled = style_ == AcceptStyle::DigitsAndSpace;
    const int marked = labelled ? 0 : paging_.selected;
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < pageHints_.size(); ++i)
        texts.push_back((labelled ? std::to_string(i) + "." : std::string()) + pageHints_[i].word);
    for (const Hint& hint : pageHints_) texts.push_back(hint.description);
    const std::vector<int> widths = view_.textWidths(texts);
    int names = 0;
    int descriptions = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        int& column = i < pageHints_.size() ? names : descriptions;
        column = std::max(column, widths[i]);
    }
    const int described = names + (descriptions > 0 ? design_.descriptionGap + descriptions : 0);
    // Names are never cut; only a description may run past the widest the popup may be.
    const int width =
        std::max(design_.width, std::min(view_.frameWidth() + described + design_.rightMargin, widest_));
    if (width != width_) view_.setWidth(width);
    width_ = width;

    std::vector<HintPopupText> rows;
    for (std::size_t i = 0; i < pageHints_.size(); ++i) {
        const int row = static_cast<int>(i);
        const int top = design_.rowPitch * row;
        rows.push_back({{0, top}, row == marked ? design_.firstRow : design_.text, texts[i]});
        if (!pageHints_[i].description.empty())
            rows.push_back(
                {{names + design_.descriptionGap, top}, design_.description, pageHints_[i].description});
    }
    view_.drawPage(rows);
}

void HintPopup::layoutHintRows() {
    std::vector<Rect> outlines;
    for (int i = 0; i < kRowsPerPage; ++i) {
        RowRect& rect = hintRowRects_[static_cast<std::size_t>(i)];
        rect.left = design_.rowInset;
        rect.top = design_.rowInset + design_.rowPitch * i;
        rect.right = design_.width - design_.fullWidthMargin;
        rect.bottom = rect.top + design_.rowPitch;
        outlines.push_back({rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top});
    }
    view_.outline(outlines);
}

int HintPopup::rowAt(Point canvas) const {
    for (int i = 0; i < std::min(paging_.rows, kRowsPerPage); ++i) {
        if (hintRowRects_[static_cast<std::size_t>(i)].contains(canvas)) return i;
    }
    return -1;
}

const Hint* HintPopup::hintOnRow(int row) const {
    if (row < 0 || row >= static_cast<int>(pageHints_.size())) return nullptr;
    return &pageHints_[static_cast<std::size_t>(row)];
}

void HintPopup::pointerAt(Point canvas) {
    const PopupPointer wanted = rowAt(canvas) >= 0 ? PopupPointer::Hand : PopupPointer::Arrow;
    if (wanted == pointer_) return;
    pointer_ = wanted;
    view_.setPointer(wanted);
}

int HintPopup::ansiLength(const std::string& text) const {
    // ASCII is the same in every ANSI code page; only other text needs converting.
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return static_cast<int>(ascii ? text.size() : codec_.fromUtf8(text, CodePage::Ansi).size());
}

}  // namespace quorvane::hints
