#pragma once
// Everything of the desktop docking uses: the panel's window, the monitors
// and the pointer, and the time.
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/panel_view.h"

namespace quorvane::shell {

// All outlive the Docking.
struct DockingPlatform {
    PanelView& panel;
    Desktop& desktop;
    Clock& clock;
};

}  // namespace quorvane::shell
