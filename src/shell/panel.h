#pragma once
// The panel's core: owns every feature and answers what the window layer
// reports (a menu command, a timer tick, a tree event, a mouse or tray
// event), so the window layer decides nothing. One object per run; the
// whole-panel tests build it with fakes of every platform interface.
#include <array>
#include <filesystem>
#include <memory>

#include "editor_link/editor_link_platform.h"
#include "hints/hints_platform.h"
#include "shell/docking_platform.h"
#include "shell/panel_layout.h"
#include "shell/window_platforms.h"
#include "tree/library_platform.h"

namespace quorvane {
class StarterHints;
class Timer;
class WallClock;
}  // namespace quorvane

namespace quorvane::editor_link {
class EditorLink;
}
namespace quorvane::hints {
class TypingHints;
}
namespace quorvane::tree {
class TreeModel;
}

namespace quorvane::shell {

class Lifecycle;
enum class MenuCommand : int;
enum class TrayEvent;

// One timer per entry of kPanelTimers, by PanelTimer; their ticks come back
// through Panel::onTimer.
using PanelTimers = std::array<Timer*, kPanelTimers.size()>;

// Everything of the desktop the panel uses: a bundle for each feature, and
// what the panel itself and its smaller helpers need. All outlive the Panel.
struct PanelPlatform {
    PanelView& panel;
    Messages& messages;
    const TextCodec& codec;
    // The hint words a new library starts with.
    StarterHints& starterHints;
    // Installed when the panel runs, for the editor link's tracking.
    MouseHook& mouseHook;
    // The time of the automatic backups.
    WallClock& wallClock;
    // The code templates' and the options' dialogs.
    FormHost& forms;
    PanelTimers timers;
    editor_link::EditorLinkPlatform editorLink;
    hints::HintsPlatform hints;
    tree::LibraryPlatform library;
    DockingPlatform docking;
    DescriptionPlatform descriptions;
    AboutPlatform about;
};

class Panel {
public:
    // `runDirectory` holds the executable; the library and the settings file live there.
    Panel(std::filesystem::path runDirectory, const PanelPlatform& platform);
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;
    ~Panel();

    // The start-up sequence; then the tree is shown, the timers start and the
    // panel appears. False when the program is to end (the user has been told).
    bool startUp();
    // The panel is about to be destroyed; runs once, and only after a start-up.
    void shutDown();

    // Whether the command has a handler; every item of the menus has one.
    bool handles(MenuCommand command) const;
    void onMenuCommand(MenuCommand command);
    void onTimer(PanelTimer timer);
    // The mouse hook saw the left button go down.
    void onLeftButtonPressed(ButtonPress press);
    // The keyboard hook's call for every key event on the desktop.
    KeyVerdict onKey(const KeyEvent& event);
    void onActivated();
    void onTrayEvent(TrayEvent event);
    void onPointerOverPanel();
    void onClientResized(int width, int height);
    // The panel's outer rectangle moved.
    void onPositionChanged();
    // The smallest client area the user may size the panel to, in pixels.
    ClientSize smallestClientSize() const;
    // The user dragged the splitter bar; `top` is its new top in client pixels.
    void onSplitterDragged(int top);
    // The panel is now on a monitor of `dpi`; `suggested` is the outer
    // rectangle the system proposes for it there.
    void onDpiChanged(int dpi, const Rect& suggested);
    // The user closes the description window; it is destroyed afterwards.
    void onDescriptionWindowClosing();
    TreeControlEvents& treeEvents();
    HintPopupEvents& hintPopupEvents();

    Lifecycle& lifecycle();
    editor_link::EditorLink& editorLink();
    // The scale of the panel's monitor, for every window of the panel that
    // lays out designed sizes.
    const DpiScale& scale() const;
    tree::TreeModel& commandTree();
    const hints::TypingHints& typingHints() const;

private:
    // Every feature and how they are wired; defined in panel.cpp so that
    // the window layer and the tests need not see them all.
    struct Features;
    std::unique_ptr<Features> features_;
};

}  // namespace quorvane::shell
