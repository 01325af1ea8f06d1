#include "win32/win_panel_view.h"

#include <windows.h>

#include "win32/panel_window.h"
#include "win32/win_dpi.h"
#include "win32/win_types.h"

namespace quorvane::win32 {
namespace {

// What the normal frame has and the frameless (shrunk) panel lacks.
constexpr LONG_PTR kFrameStyles = WS_CAPTION | WS_THICKFRAME;

}  // namespace

Rect WinPanelView::bounds() {
    RECT r{};
    GetWindowRect(window_.hwnd(), &r);
    return toRect(r);
}

void WinPanelView::setBounds(const Rect& b) {
    SetWindowPos(window_.hwnd(), nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

Rect WinPanelView::restoredBounds() {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(window_.hwnd(), &placement)) return bounds();
    // The normal place is in workspace coordinates: they start at the work
    // area of the panel's monitor, which a taskbar at the left or top moves.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_.hwnd(), MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& r = placement.rcNormalPosition;
    return {r.left + monitor.rcWork.left - monitor.rcMonitor.left,
            r.top + monitor.rcWork.top - monitor.rcMonitor.top, r.right - r.left, r.bottom - r.top};
}

bool WinPanelView::isOpen() {
    return window_.isOpen();
}

bool WinPanelView::hasOpenDialog() {
    // Every modal dialog and owned message box disables its owner while it is open.
    return window_.hwnd() != nullptr && IsWindowEnabled(window_.hwnd()) == FALSE;
}

bool WinPanelView::isMinimized() {
    return IsIconic(window_.hwnd()) != FALSE;
}

bool WinPanelView::isMaximized() {
    return IsZoomed(window_.hwnd()) != FALSE;
}

bool WinPanelView::hasNormalFrame() {
    return (GetWindowLongPtrW(window_.hwnd(), GWL_STYLE) & kFrameStyles) == kFrameStyles;
}

void WinPanelView::setNormalFrame(bool normal) {
    const HWND window = window_.hwnd();
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const LONG_PTR wanted = normal ? (style | kFrameStyles) : (style & ~kFrameStyles);
    if (wanted == style) return;
    SetWindowLongPtrW(window, GWL_STYLE, wanted);
    // A style change of the frame only shows once the frame is recalculated.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool WinPanelView::isTopmost() {
    return (GetWindowLongPtrW(window_.hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

void WinPanelView::setTopmost(bool topmost) {
    SetWindowPos(window_.hwnd(), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool WinPanelView::isVisible() {
    return IsWindowVisible(window_.hwnd()) != FALSE;
}

void WinPanelView::show() {
    ShowWindow(window_.hwnd(), SW_SHOW);
}

void WinPanelView::restore() {
    ShowWindow(window_.hwnd(), SW_RESTORE);
}

void WinPanelView::close() {
    // Posted: the shut-down runs from the message loop, not inside the menu command that asked for it.
    PostMessageW(window_.hwnd(), WM_CLOSE, 0, 0);
}

int WinPanelView::dpi() {
    return static_cast<int>(windowDpi(window_.hwnd()));
}

void WinPanelView::bringToFront() {
    SetForegroundWindow(window_.hwnd());
}

bool WinPanelView::menuChecked(int commandId) {
    const UINT state = GetMenuState(window_.menuBar(), static_cast<UINT>(commandId), MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && (state & MF_CHECKED) != 0;
}

void WinPanelView::setMenuChecked(int commandId, bool checked) {
    CheckMenuItem(window_.menuBar(), static_cast<UINT>(commandId),
                  MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void WinPanelView::placeControls(const ControlPlaces& places) {
    window_.placeControls(places);
}

void WinPanelView::popUpCommandMenu(Point screen) {
    window_.popUpCommandMenu(screen);
}

void WinPanelView::watchPointer() {
    window_.watchPointer();
}

void WinPanelView::addTrayIcon() {
    window_.addTrayIcon();
}

void WinPanelView::popUpTrayMenu() {
    window_.popUpTrayMenu();
}

}  // namespace quorvane::win32
