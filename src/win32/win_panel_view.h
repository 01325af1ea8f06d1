#pragma once
#include "platform/panel_view.h"

namespace quorvane::win32 {

class PanelWindow;

// The core's view of PanelWindow: its outer rectangle, frame, state and menu check marks.
class WinPanelView final : public PanelView {
public:
    explicit WinPanelView(PanelWindow& window) : window_(window) {}

    Rect bounds() override;
    void setBounds(const Rect& bounds) override;
    Rect restoredBounds() override;
    bool isMinimized() override;
    bool isMaximized() override;
    bool isOpen() override;
    bool hasOpenDialog() override;
    bool hasNormalFrame() override;
    void setNormalFrame(bool normal) override;
    bool isTopmost() override;
    void setTopmost(bool topmost) override;
    bool isVisible() override;
    void show() override;
    void restore() override;
    void close() override;
    int dpi() override;
    void bringToFront() override;
    bool menuChecked(int commandId) override;
    void setMenuChecked(int commandId, bool checked) override;
    void placeControls(const ControlPlaces& places) override;
    void popUpCommandMenu(Point screen) override;
    void watchPointer() override;
    void addTrayIcon() override;
    void popUpTrayMenu() override;

private:
    PanelWindow& window_;
};

}  // namespace quorvane::win32
