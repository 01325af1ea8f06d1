#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace quorvane {

// A press of the left button as the mouse hook saw it: where and when, and
// the window that was under it at that moment with that window's class
// (empty when it has none). Looked up as the press happens, since a menu or
// message box clicked there may be gone a moment later and show another
// window underneath.
struct ButtonPress {
    Point screen;
    std::uint32_t time = 0;  // on the millisecond counter of Clock::tickCount
    WindowHandle window = 0;
    std::string windowClass;
};

// A system-wide low-level mouse hook. Every press of the left button,
// wherever it is made, reaches the core as a ButtonPress, even a short tap
// or one made while the panel is busy.
class MouseHook {
public:
    virtual ~MouseHook() = default;
    // False when the system refused the hook.
    virtual bool install() = 0;
    virtual void remove() = 0;
    // When the hook last saw a mouse event of any kind, on the millisecond
    // counter of Clock::tickCount: input the system saw after that was not the mouse's.
    virtual std::uint32_t lastEventTime() = 0;
};

}  // namespace quorvane
