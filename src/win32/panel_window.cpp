#include "win32/panel_window.h"

#include <richedit.h>

#include <algorithm>
#include <utility>

#include "win32/panel_images.h"
#include "win32/panel_menus.h"
#include "win32/splitter_bar.h"
#include "win32/themed_border.h"
#include "win32/ui_font.h"
#include "win32/win_dpi.h"
#include "win32/win_mouse_hook.h"
#include "win32/win_text.h"
#include "win32/win_types.h"
#include "win32/window_class.h"

namespace quorvane::win32 {
namespace {

constexpr int kTreeId = 101;
constexpr int kSplitterId = 102;
constexpr int kInfoBoxId = 103;

// Msftedit.dll's rich edit where it exists, else the older riched20's. The
// library stays loaded for the life of the process, as the control needs.
const wchar_t* loadRichEditClass() {
    if (LoadLibraryW(L"Msftedit.dll") != nullptr) return MSFTEDIT_CLASS;
    if (LoadLibraryW(L"Riched20.dll") != nullptr) return RICHEDIT_CLASSW;
    return L"EDIT";
}

// What the frame and the menu bar add to the client area now; the bar takes
// another line when the panel is narrow enough to wrap it. Nothing while the
// panel is frameless at an edge.
SIZE frameAround(HWND window) {
    RECT outer{};
    RECT client{};
    if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION) != WS_CAPTION || !GetWindowRect(window, &outer) ||
        !GetClientRect(window, &client))
        return SIZE{0, 0};
    return SIZE{(outer.right - outer.left) - client.right, (outer.bottom - outer.top) - client.bottom};
}

void moveTo(HWND control, const Rect& r) {
    if (control != nullptr) MoveWindow(control, r.left, r.top, r.width, r.height, TRUE);
}

}  // namespace

// The window goes first: its controls and icons still use what the members own.
PanelWindow::~PanelWindow() {
    if (window_ != nullptr) DestroyWindow(window_);
}

bool PanelWindow::create(HINSTANCE instance, PanelWindowListener& listener) {
    listener_ = &listener;
    if (!registerWindowClass(instance, kPanelClass, &ownedWindowProc<PanelWindow>,
                             LoadCursorW(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE)) ||
        !registerSplitterClass(instance))
        return false;

    OwnedMenu menuBar(buildMenuBar());
    const Rect& design = shell::kPanelDesign;
    CreateWindowExW(0, kPanelClass, toUtf16(shell::kPanelCaption).c_str(),
                    WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, design.left, design.top, design.width,
                    design.height, nullptr, menuBar.get(), instance, this);
    if (window_ == nullptr) return false;
    menuBar_ = menuBar.release();
    infoBoxMenu_.reset(buildPopupMenu(shell::infoBoxMenu()));
    accelerators_.reset(buildAccelerators());
    font_.reset(createMessageFont());
    bigIcon_.reset(createPanelIcon(GetSystemMetrics(SM_CXICON)));
    smallIcon_.reset(createPanelIcon(GetSystemMetrics(SM_CXSMICON)));
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));
    taskbarCreatedMessage_ = RegisterWindowMessageW(L"TaskbarCreated");
    return createControls(instance);
}

bool PanelWindow::createControls(HINSTANCE instance) {
    const ControlPlaces& places = shell::kDesignedPlaces;
    const auto child = [this, instance](DWORD exStyle, const wchar_t* className, DWORD style, int id,
                                        const Rect& r) {
        HWND control = CreateWindowExW(exStyle, className, L"", WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                       r.width, r.height, window_,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        if (control != nullptr && font_ != nullptr)
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
        return control;
    };
    tree_ = child(
        WS_EX_CLIENTEDGE, WC_TREEVIEWW,
        WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS | TVS_SHOWSELALWAYS,
        kTreeId, places.tree);
    splitter_ = child(0, kSplitterClass, 0, kSplitterId, places.splitter);
    // Read-only: it shows what the library holds, and typing there would be
    // lost at the next selection; selecting and copying stay.
    infoBox_ =
        child(WS_EX_CLIENTEDGE, loadRichEditClass(),
              WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, kInfoBoxId, places.info);

    // A panel without one of its controls would take clicks and commands it
    // cannot answer.
    if (tree_ == nullptr || splitter_ == nullptr || infoBox_ == nullptr) return false;

    treeImages_.reset(createTreeImages());
    TreeView_SetImageList(tree_, treeImages_.get(), TVSIL_NORMAL);
    // Descriptions are plain text: one that starts with "{\rtf" must not be read as RTF.
    SendMessageW(infoBox_, EM_SETTEXTMODE, TM_PLAINTEXT | TM_MULTILEVELUNDO | TM_MULTICODEPAGE, 0);
    // The right button's release reaches the panel as EN_MSGFILTER.
    SendMessageW(infoBox_, EM_SETEVENTMASK, 0, ENM_MOUSEEVENTS);
    useThemedBorder(infoBox_);
    return true;
}

void PanelWindow::placeControls(const ControlPlaces& places) {
    moveTo(tree_, places.tree);
    moveTo(splitter_, places.splitter);
    moveTo(infoBox_, places.info);
}

void PanelWindow::watchPointer() {
    previousPanelProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PanelWindow::pointerWatchProc)));
}

void PanelWindow::addTrayIcon() {
    trayIcon_.add(window_, smallIcon_.get());
}

void PanelWindow::popUpTrayMenu() {
    const OwnedMenu menu(buildPopupMenu(shell::trayMenu()));
    POINT at{};
    GetCursorPos(&at);
    // Without the foreground the menu would not close when the user clicks
    // elsewhere; the posted message lets it close on the first such click.
    SetForegroundWindow(window_);
    popUp(menu.get(), at);
    PostMessageW(window_, WM_NULL, 0, 0);
}

void PanelWindow::useControlsFontFor(UINT dpi) {
    OwnedFont font(createMessageFontForDpi(dpi));
    if (font == nullptr) return;
    for (HWND control : {tree_, infoBox_}) {
        if (control != nullptr) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
    }
    controlsFont_ = std::move(font);
}

LRESULT CALLBACK PanelWindow::pointerWatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PanelWindow* self = ownerOf<PanelWindow>(window);
    // WM_SETCURSOR also comes for the pointer over any child control.
    if (message == WM_SETCURSOR || message == WM_NCMOUSEMOVE) self->listener_->onPointerOver();
    return CallWindowProcW(self->previousPanelProc_, window, message, wParam, lParam);
}

LRESULT PanelWindow::onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE:
            window_ = window;
            break;
        case WM_COMMAND:
            // Menus and accelerators only; controls' notifications carry their window.
            if (lParam == 0) listener_->onCommand(LOWORD(wParam));
            return 0;
        case WM_TIMER:
            listener_->onTimer(wParam);
            return 0;
        case kLeftButtonPressedMessage:
            listener_->onLeftButtonPressed();
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                focusedChild_ = IsChild(window_, focus) ? focus : nullptr;
            } else {
                listener_->onActivated();
            }
            break;
        case WM_SETFOCUS:
            // Back to the control that had the focus, the tree at first.
            SetFocus(focusedChild_ != nullptr && IsWindow(focusedChild_) ? focusedChild_ : tree_);
            return 0;
        case WM_SIZE:
            if (wParam != SIZE_MINIMIZED) frame_ = frameAround(window);
            listener_->onClientResized(LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_MOVE:
            listener_->onMoved();
            return 0;
        case WM_GETMINMAXINFO: {
            auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
            // The system holds a window that is no popup to its smallest
            // tracking size even without a frame; the strip at an edge is
            // thinner than that.
            if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION) != WS_CAPTION) {
                limits.ptMinTrackSize = POINT{1, 1};
                return 0;
            }
            const SIZE smallest = listener_->smallestClientSize();
            limits.ptMinTrackSize.x = std::max<LONG>(limits.ptMinTrackSize.x, smallest.cx + frame_.cx);
            limits.ptMinTrackSize.y = std::max<LONG>(limits.ptMinTrackSize.y, smallest.cy + frame_.cy);
            return 0;
        }
        case WM_DPICHANGED: {
            const UINT dpi = LOWORD(wParam);
            useControlsFontFor(dpi);
            const RECT& r = *reinterpret_cast<const RECT*>(lParam);
            listener_->onDpiChanged(static_cast<int>(dpi), toRect(r));
            return 0;
        }
        case kSplitterDraggedMessage:
            listener_->onSplitterDragged(static_cast<int>(static_cast<INT_PTR>(wParam)));
            return 0;
        case WM_NOTIFY:
            if (const auto result = onNotify(*reinterpret_cast<const NMHDR*>(lParam))) return *result;
            break;
        case WM_RENDERFORMAT:
        case WM_RENDERALLFORMATS:
        case WM_DESTROYCLIPBOARD:
            if (listener_->onClipboardMessage(message, wParam, lParam)) return 0;
            break;
        case kTrayCallbackMessage:
            // Without NOTIFYICON_VERSION_4 the mouse message is all of lParam.
            if (const auto event = trayEventOf(static_cast<UINT>(lParam))) listener_->onTrayEvent(*event);
            return 0;
        case WM_ENDSESSION:
            // The session ends without destroying windows: shut down as a close would.
            if (wParam) DestroyWindow(window_);
            return 0;
        case WM_DESTROY:
            destroying_ = true;
            listener_->onDestroying();
            trayIcon_.remove();
            PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY:
            window_ = nullptr;
            tree_ = splitter_ = infoBox_ = nullptr;
            break;
        default:
            if (message == taskbarCreatedMessage_ && message != 0) trayIcon_.addAgain();
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

std::optional<LRESULT> PanelWindow::onNotify(const NMHDR& header) {
    if (header.hwndFrom == tree_) return listener_->onTreeNotify(header);
    if (header.hwndFrom == infoBox_ && header.code == EN_MSGFILTER) {
        const auto& filter = reinterpret_cast<const MSGFILTER&>(header);
        if (filter.msg == WM_RBUTTONUP) {
            POINT at{};
            GetCursorPos(&at);
            popUp(infoBoxMenu_.get(), at);
        }
        return 0;  // the control handles the message as usual
    }
    return std::nullopt;
}

void PanelWindow::popUpCommandMenu(Point screen) {
    popUp(GetSubMenu(menuBar_, 0), POINT{screen.x, screen.y});
}

void PanelWindow::popUp(HMENU menu, POINT screen) {
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, 0, window_,
                   nullptr);
}

}  // namespace quorvane::win32
