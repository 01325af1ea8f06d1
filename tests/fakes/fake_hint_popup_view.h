#pragma once
// The hint popup as a record of what it was asked to do.
#include <optional>
#include <string>
#include <vector>

#include "fakes/call_log.h"
#include "platform/hint_popup_view.h"

namespace quorvane::fakes {

class FakeHintPopupView : public HintPopupView {
public:
    void create(const HintPopupLook& l) override {
        ++creations;
        log.record("createHintPopup");
        if (refuseCreate) return;
        look = l;
        width = l.width;
        created = true;
    }
    void destroy() override { created = false; }
    bool setAlpha(int a) override {
        alpha = a;
        return created;
    }
    void moveTo(Point topLeft) override { position = topLeft; }
    void setWidth(int w) override { width = w; }
    int frameWidth() override { return kFrame; }
    // 8 pixels for each ASCII character, 16 for any other.
    std::vector<int> textWidths(const std::vector<std::string>& texts) override {
        std::vector<int> widths;
        for (const std::string& text : texts) {
            int w = 0;
            for (const char c : text) {
                const auto byte = static_cast<unsigned char>(c);
                if (byte < 0x80) w += 8;
                if (byte >= 0xC0) w += 16;
            }
            widths.push_back(w);
        }
        return widths;
    }
    void drawPage(const std::vector<HintPopupText>& texts) override {
        page = texts;
        ++pagesDrawn;
        outlines.clear();  // the page's copy covers them
    }
    void outline(const std::vector<Rect>& rectangles) override { outlines = rectangles; }
    void setPointer(PopupPointer p) override { pointers.push_back(p); }
    void beginDrag() override { ++drags; }

    // The texts of the page on the canvas, without positions and colours.
    std::vector<std::string> rows() const {
        std::vector<std::string> texts;
        for (const HintPopupText& text : page) texts.push_back(text.text);
        return texts;
    }

    static constexpr int kFrame = 6;

    bool created = false;
    int creations = 0;
    // As set since load; 0 until the core sets it.
    int width = 0;
    // The system cannot make the window.
    bool refuseCreate = false;
    std::optional<HintPopupLook> look;
    int alpha = -1;
    std::optional<Point> position;
    std::vector<HintPopupText> page;
    int pagesDrawn = 0;
    std::vector<Rect> outlines;
    std::vector<PopupPointer> pointers;
    int drags = 0;
    CallLog log;
};

}  // namespace quorvane::fakes
