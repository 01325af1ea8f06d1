#pragma once
// The core's values (platform/types.h) from and to Win32's, and a window's
// class name as the core reads it: one conversion each for every adapter.
#include <windows.h>

#include <string>

#include "platform/types.h"
#include "win32/win_text.h"

namespace quorvane::win32 {

inline HWND toHwnd(WindowHandle window) {
    return reinterpret_cast<HWND>(window);
}
inline WindowHandle toHandle(HWND window) {
    return reinterpret_cast<WindowHandle>(window);
}

inline Rect toRect(const RECT& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// UTF-8; empty when the window is gone.
inline std::string windowClassName(HWND window) {
    // 256 is the longest class name RegisterClass accepts.
    wchar_t name[257] = {};
    const int length = GetClassNameW(window, name, 257);
    return length > 0 ? toUtf8(std::wstring_view(name, static_cast<size_t>(length))) : std::string();
}

}  // namespace quorvane::win32
