#include "win32/message_pump.h"

#include <string>

#include "shell/menu_layout.h"
#include "win32/win_types.h"

namespace quorvane::win32 {

bool MessagePump::acceleratorsAct(const MSG& message) const {
    // Only key presses can become accelerators; the class is asked for those alone.
    if (accelerators_ == nullptr || message.message != WM_KEYDOWN) return false;
    const bool forPanel = message.hwnd == acceleratorTarget_ || IsChild(acceleratorTarget_, message.hwnd);
    return shell::acceleratorsAct(forPanel, windowClassName(message.hwnd));
}

void MessagePump::dispatch(MSG& message) {
    if (acceleratorsAct(message) && TranslateAcceleratorW(acceleratorTarget_, accelerators_, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

bool MessagePump::drain() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        dispatch(message);
    }
    return true;
}

int MessagePump::run() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) dispatch(message);
    return static_cast<int>(message.wParam);
}

}  // namespace quorvane::win32
