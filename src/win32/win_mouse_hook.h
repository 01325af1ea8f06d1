#pragma once
// The mouse hook runs on a thread of its own, so the system never has to
// wait for the panel's thread (which may be inside a slide, a database write
// or a modal loop) and never drops the hook for being slow. Each left-button
// press is recorded there with the window under it at that moment, and the
// panel is told with kLeftButtonPressedMessage.
#include <windows.h>

#include <atomic>
#include <vector>

#include "platform/mouse_hook.h"
#include "win32/owned_handle.h"
#include "win32/win_desktop.h"

namespace quorvane::win32 {

// Posted to the panel after a press was recorded; takePresses() has it.
inline constexpr UINT kLeftButtonPressedMessage = WM_APP + 2;

class WinMouseHook final : public MouseHook {
public:
    explicit WinMouseHook(HWND panel) : panel_(panel) {}
    ~WinMouseHook() override { remove(); }
    WinMouseHook(const WinMouseHook&) = delete;
    WinMouseHook& operator=(const WinMouseHook&) = delete;

    bool install() override;
    void remove() override;
    std::uint32_t lastEventTime() override;

    // The presses recorded since the last call, oldest first.
    std::vector<ButtonPress> takePresses();

private:
    static DWORD WINAPI hookThread(void* self);
    static LRESULT CALLBACK onMouse(int code, WPARAM wParam, LPARAM lParam);
    // On the hook's thread.
    void record(const MSLLHOOKSTRUCT& event);

    HWND panel_;
    WinDesktop desktop_;
    OwnedHandle thread_;
    DWORD threadId_ = 0;
    // Set by the hook's thread before the installer is woken.
    std::atomic<bool> installed_{false};
    // Guards presses_, which the hook's thread fills and the panel's thread empties.
    SRWLOCK lock_ = SRWLOCK_INIT;
    std::vector<ButtonPress> presses_;
};

}  // namespace quorvane::win32
