#include "win32/win_caret_source.h"

#include <windows.h>

#include <oleacc.h>

#include <memory>

#include "win32/uia_client.h"
#include "win32/win_types.h"

namespace quorvane::win32 {
namespace {

// How long a window may take to show it is alive before it is asked by COM,
// whose calls have no time limit of their own.
constexpr UINT kAliveAnswerMs = 40;
// The object id Chromium answers by building its accessibility tree.
constexpr LPARAM kChromiumTreeObjectId = 1;

struct Releaser {
    void operator()(IUnknown* object) const { object->Release(); }
};
template <typename T>
using Com = std::unique_ptr<T, Releaser>;

// One per worker thread: COM joined on first use, left when the thread ends.
class ThreadCom {
public:
    ThreadCom() : joined_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {}
    ~ThreadCom() {
        automation_.reset();
        if (joined_) CoUninitialize();
    }
    bool joined() const { return joined_; }
    uia::Automation* automation() {
        if (!automation_ && joined_ && !automationFailed_) {
            void* created = nullptr;
            automationFailed_ = FAILED(CoCreateInstance(uia::kAutomationClass, nullptr, CLSCTX_INPROC_SERVER,
                                                        uia::kAutomationId, &created));
            automation_.reset(static_cast<uia::Automation*>(created));
        }
        return automation_.get();
    }

private:
    bool joined_;
    bool automationFailed_ = false;
    Com<uia::Automation> automation_;
};

ThreadCom& threadCom() {
    thread_local ThreadCom com;
    return com;
}

// A hung program would hold a COM call for as long as it hangs.
bool answers(HWND window) {
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, kAliveAnswerMs,
                               nullptr) != 0;
}

std::optional<Rect> nonEmpty(long left, long top, long width, long height) {
    if (width <= 0 && height <= 0 && left == 0 && top == 0) return std::nullopt;
    return Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                static_cast<int>(height)};
}

std::optional<Rect> threadCaret(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) || info.hwndCaret == nullptr)
        return std::nullopt;
    // The thread's caret may sit in another of its windows (a find box).
    if (info.hwndCaret != window && !IsChild(window, info.hwndCaret)) return std::nullopt;
    POINT corners[2] = {{info.rcCaret.left, info.rcCaret.top}, {info.rcCaret.right, info.rcCaret.bottom}};
    MapWindowPoints(info.hwndCaret, nullptr, corners, 2);
    return Rect{corners[0].x, corners[0].y, corners[1].x - corners[0].x, corners[1].y - corners[0].y};
}

std::optional<Rect> accessibleCaret(HWND window) {
    if (!threadCom().joined() || !answers(window)) return std::nullopt;
    void* found = nullptr;
    // __uuidof, not IID_IAccessible: in a static mingw build that name is
    // the address of an import thunk from oleacc's import library, not the GUID.
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CARET), __uuidof(IAccessible),
                                          &found)) ||
        found == nullptr)
        return std::nullopt;
    const Com<IAccessible> caret(static_cast<IAccessible*>(found));
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    long left = 0, top = 0, width = 0, height = 0;
    if (FAILED(caret->accLocation(&left, &top, &width, &height, self))) return std::nullopt;
    return nonEmpty(left, top, width, height);
}

// The first rectangle of the caret range: a degenerate range has one, of no width.
std::optional<Rect> firstRectangle(SAFEARRAY* rectangles) {
    LONG lower = 0, upper = -1;
    if (SafeArrayGetDim(rectangles) != 1 || FAILED(SafeArrayGetLBound(rectangles, 1, &lower)) ||
        FAILED(SafeArrayGetUBound(rectangles, 1, &upper)) || upper - lower + 1 < 4)
        return std::nullopt;
    double values[4] = {};
    for (LONG i = 0; i < 4; ++i) {
        LONG at = lower + i;
        if (FAILED(SafeArrayGetElement(rectangles, &at, &values[i]))) return std::nullopt;
    }
    return nonEmpty(static_cast<long>(values[0]), static_cast<long>(values[1]), static_cast<long>(values[2]),
                    static_cast<long>(values[3]));
}

std::optional<Rect> caretOfElement(uia::Element* element) {
    void* found = nullptr;
    if (element == nullptr ||
        FAILED(element->GetCurrentPatternAs(uia::kTextPattern2, uia::kTextPattern2Id, &found)) ||
        found == nullptr)
        return std::nullopt;
    const Com<uia::TextPattern2> text(static_cast<uia::TextPattern2*>(found));
    BOOL active = FALSE;
    uia::TextRange* rangeFound = nullptr;
    if (FAILED(text->GetCaretRange(&active, &rangeFound)) || rangeFound == nullptr) return std::nullopt;
    const Com<uia::TextRange> range(rangeFound);
    SAFEARRAY* rectangles = nullptr;
    if (FAILED(range->GetBoundingRectangles(&rectangles)) || rectangles == nullptr) return std::nullopt;
    const std::optional<Rect> caret = firstRectangle(rectangles);
    SafeArrayDestroy(rectangles);
    return caret;
}

// The element of the window itself, else the focused element when it is in
// the window's process: an editor's text is often an element deep inside.
std::optional<Rect> automationCaret(HWND window) {
    uia::Automation* automation = threadCom().automation();
    if (automation == nullptr || !answers(window)) return std::nullopt;
    uia::Element* found = nullptr;
    if (SUCCEEDED(automation->ElementFromHandle(window, &found)) && found != nullptr) {
        const Com<uia::Element> element(found);
        if (const std::optional<Rect> caret = caretOfElement(element.get())) return caret;
    }
    found = nullptr;
    if (FAILED(automation->GetFocusedElement(&found)) || found == nullptr) return std::nullopt;
    const Com<uia::Element> focused(found);
    DWORD windowProcess = 0;
    GetWindowThreadProcessId(window, &windowProcess);
    int focusedProcess = 0;
    if (FAILED(focused->get_CurrentProcessId(&focusedProcess)) ||
        static_cast<DWORD>(focusedProcess) != windowProcess)
        return std::nullopt;
    return caretOfElement(focused.get());
}

}  // namespace

void WinCaretSource::prepareThread() {
    threadCom().automation();
}

std::optional<Rect> WinCaretSource::caret(WindowHandle window, CaretMethod method) {
    const HWND hwnd = toHwnd(window);
    if (!IsWindow(hwnd)) return std::nullopt;
    switch (method) {
        case CaretMethod::ThreadCaret:
            return threadCaret(hwnd);
        case CaretMethod::AccessibleCaret:
            return accessibleCaret(hwnd);
        case CaretMethod::Automation:
            return automationCaret(hwnd);
    }
    return std::nullopt;
}

void WinCaretSource::wakeAccessibility(WindowHandle window) {
    // Chromium builds its tree once asked for this object id; everyone else
    // answers 0. Its text lives in a child window, which is asked too.
    const HWND hwnd = toHwnd(window);
    const auto ask = [](HWND each) {
        SendMessageTimeoutW(each, WM_GETOBJECT, 0, kChromiumTreeObjectId, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                            kAliveAnswerMs, nullptr);
    };
    ask(hwnd);
    if (const HWND content = FindWindowExW(hwnd, nullptr, L"Chrome_RenderWidgetHostHWND", nullptr))
        ask(content);
}

}  // namespace quorvane::win32
