#include "win32/owned_windows.h"

#include "shell/panel_layout.h"
#include "win32/owned_handle.h"
#include "win32/win_types.h"

namespace quorvane::win32 {

namespace {

// A message box of this thread with the hook that places it. Boxes nest: the
// keyboard hook and the timers run inside a box's modal loop, and may open
// another. Each box installs and removes its own hook, and the outer box is
// the innermost again once the inner one has closed.
struct BoxPlacement {
    HWND owner;  // nullptr once the box has been placed
    BoxPlacement* outer;
};
thread_local BoxPlacement* innermostBox = nullptr;

// The system creates and sizes a message box inside MessageBox; it is moved
// the moment it is first activated, before it is drawn. Every open box's hook
// runs for each activation: only the innermost box, not yet placed, moves.
LRESULT CALLBACK placeBoxWhenActivated(int code, WPARAM wParam, LPARAM lParam) {
    BoxPlacement* const box = innermostBox;
    if (code == HCBT_ACTIVATE && box != nullptr && box->owner != nullptr) {
        const auto window = reinterpret_cast<HWND>(wParam);
        RECT frame{};
        GetWindowRect(window, &frame);
        placeOverOwner(window, box->owner, frame.right - frame.left, frame.bottom - frame.top);
        box->owner = nullptr;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

void placeOverOwner(HWND window, HWND owner, int width, int height) {
    RECT around{};
    if (owner == nullptr || !IsWindowVisible(owner) || IsIconic(owner) || !GetWindowRect(owner, &around))
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &around, 0);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromRect(&around, MONITOR_DEFAULTTONEAREST), &monitor);
    const Rect place = shell::centredOver(toRect(around), width, height, toRect(monitor.rcWork));
    SetWindowPos(window, nullptr, place.left, place.top, place.width, place.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

int ownedMessageBox(HWND panel, const wchar_t* text, const wchar_t* title, UINT style) {
    // While a dialog of the panel is open the panel is disabled, and the box
    // belongs to that dialog: it stays in front of it and keeps it modal.
    const HWND owner = panel != nullptr && !IsWindowEnabled(panel) ? GetLastActivePopup(panel) : panel;
    BoxPlacement placement{owner, innermostBox};
    innermostBox = &placement;
    int answer = 0;
    {
        const OwnedHook hook(SetWindowsHookExW(WH_CBT, placeBoxWhenActivated, nullptr, GetCurrentThreadId()));
        answer = MessageBoxW(owner, text, title, style);
    }
    innermostBox = placement.outer;
    return answer;
}

}  // namespace quorvane::win32
