#include "win32/win_mouse_hook.h"

#include <utility>

namespace quorvane::win32 {

namespace {

// A low-level hook procedure gets no context of its own; one hook per process.
std::atomic<WinMouseHook*> activeHook{nullptr};
// Written on the hook's thread, read on the panel's.
std::atomic<DWORD> lastEvent{0};

// Hands the hook's thread its object and the event it signals once the hook
// is in place, or refused.
struct Start {
    WinMouseHook* hook;
    HANDLE ready;
};

class ExclusiveLock {
public:
    explicit ExclusiveLock(SRWLOCK& lock) : lock_(lock) { AcquireSRWLockExclusive(&lock_); }
    ~ExclusiveLock() { ReleaseSRWLockExclusive(&lock_); }
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

private:
    SRWLOCK& lock_;
};

}  // namespace

LRESULT CALLBACK WinMouseHook::onMouse(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto& event = *reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
        lastEvent.store(event.time);
        WinMouseHook* hook = activeHook.load();
        if (wParam == WM_LBUTTONDOWN && hook != nullptr) hook->record(event);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void WinMouseHook::record(const MSLLHOOKSTRUCT& event) {
    // Neither call waits for another thread: WindowFromPoint asks only windows
    // of its own thread, and this thread has none.
    ButtonPress press{{event.pt.x, event.pt.y}, event.time, 0, {}};
    press.window = desktop_.windowFromPoint(press.screen);
    press.windowClass = desktop_.className(press.window);
    {
        const ExclusiveLock held(lock_);
        presses_.push_back(std::move(press));
    }
    PostMessageW(panel_, kLeftButtonPressedMessage, 0, 0);
}

std::vector<ButtonPress> WinMouseHook::takePresses() {
    const ExclusiveLock held(lock_);
    return std::exchange(presses_, {});
}

DWORD WINAPI WinMouseHook::hookThread(void* parameter) {
    const Start start = *static_cast<Start*>(parameter);
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // a queue before anyone posts WM_QUIT to it
    const OwnedHook hook(SetWindowsHookExW(WH_MOUSE_LL, onMouse, GetModuleHandleW(nullptr), 0));
    start.hook->installed_.store(hook != nullptr);
    SetEvent(start.ready);
    if (hook == nullptr) return 1;
    // The system calls the hook from inside this thread's message retrieval.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}

bool WinMouseHook::install() {
    if (thread_ != nullptr) return installed_.load();
    const OwnedHandle ready(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (ready == nullptr) return false;
    activeHook.store(this);
    Start start{this, ready.get()};
    thread_.reset(CreateThread(nullptr, 0, hookThread, &start, 0, &threadId_));
    if (thread_ != nullptr) {
        // The thread's word, or its end should it end without a word.
        const HANDLE either[] = {ready.get(), thread_.get()};
        WaitForMultipleObjects(2, either, FALSE, INFINITE);
    }
    if (!installed_.load()) remove();
    return installed_.load();
}

std::uint32_t WinMouseHook::lastEventTime() {
    return lastEvent.load();
}

void WinMouseHook::remove() {
    if (thread_ != nullptr) {
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        WaitForSingleObject(thread_.get(), INFINITE);
        thread_.reset();
    }
    installed_.store(false);
    WinMouseHook* self = this;
    activeHook.compare_exchange_strong(self, nullptr);
}

}  // namespace quorvane::win32
