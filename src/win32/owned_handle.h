#pragma once
// Handles the program owns, freed by their own function when the owner goes:
// no destructor frees a handle by hand, and a handle moved elsewhere (a menu
// given to a window, a bitmap to the clipboard) is `release`d, not freed.
// Every handle kind is a pointer, so std::unique_ptr holds it as it is.
#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <type_traits>

namespace quorvane::win32 {

template <typename Handle, typename Free>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, Free>;

struct CloseKernelHandle {
    // CreateFile reports failure as INVALID_HANDLE_VALUE, the rest as null.
    void operator()(HANDLE handle) const {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
};
struct UnhookHook {
    void operator()(HHOOK hook) const { UnhookWindowsHookEx(hook); }
};
struct DestroyMenuHandle {
    void operator()(HMENU menu) const { DestroyMenu(menu); }
};
struct DestroyAccelerators {
    void operator()(HACCEL table) const { DestroyAcceleratorTable(table); }
};
struct DeleteGdiObject {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct DestroyIconHandle {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
struct DestroyImageList {
    void operator()(HIMAGELIST list) const { ImageList_Destroy(list); }
};
struct DeleteMemoryDc {
    void operator()(HDC dc) const { DeleteDC(dc); }
};

using OwnedHandle = Owned<HANDLE, CloseKernelHandle>;
using OwnedHook = Owned<HHOOK, UnhookHook>;
using OwnedMenu = Owned<HMENU, DestroyMenuHandle>;
using OwnedAccelerators = Owned<HACCEL, DestroyAccelerators>;
using OwnedFont = Owned<HFONT, DeleteGdiObject>;
using OwnedBitmap = Owned<HBITMAP, DeleteGdiObject>;
using OwnedBrush = Owned<HBRUSH, DeleteGdiObject>;
using OwnedPen = Owned<HPEN, DeleteGdiObject>;
using OwnedIcon = Owned<HICON, DestroyIconHandle>;
using OwnedImageList = Owned<HIMAGELIST, DestroyImageList>;
using OwnedMemoryDc = Owned<HDC, DeleteMemoryDc>;

}  // namespace quorvane::win32
