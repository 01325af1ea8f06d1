#pragma once
// Everything of the desktop the panel's other windows use: the description
// window beside the info box, and the About window.
#include "platform/description_window_view.h"
#include "platform/form.h"
#include "platform/messages.h"
#include "platform/panel_view.h"
#include "platform/system_shell.h"

namespace quorvane::shell {

// All outlive the DescriptionWindow.
struct DescriptionPlatform {
    DescriptionWindowView& window;
    InfoBoxView& infoBox;
    // The window opens below the panel's outer frame.
    PanelView& panel;
};

struct AboutPlatform {
    FormHost& forms;
    SystemShell& system;
    Messages& messages;
};

}  // namespace quorvane::shell
