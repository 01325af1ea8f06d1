#pragma once
// Edge docking: a panel left against the right, left or top edge of its
// monitor slides into a thin strip when the pointer leaves it, and out again
// when the pointer touches the strip or the tray icon calls it up. Also
// remembers the panel's size when the user changes it.
//
// The rules are functions of the panel's rectangle and its monitor; Docking
// runs them on the shrink tick, on expandPanel and on the panel's move and
// resize events, and does the slides.
#include <optional>
#include <vector>

#include "platform/dpi_scale.h"
#include "platform/timer.h"
#include "platform/types.h"
#include "settings/options.h"
#include "settings/settings_file.h"
#include "shell/docking_platform.h"
#include "shell/panel_layout.h"

namespace quorvane::shell {

// Each step of a slide ends with a wait this long that keeps dispatching.
inline constexpr int kSlideStepWaitMs = 10;
// Below this designed width a resize is not remembered.
inline constexpr int kSmallestRememberedWidth = 123;

enum class DockSide { None, Right, Left, Top };

// The monitor that holds the panel, and which of its edges another monitor
// shares. The pointer crosses to the other monitor there, so a shared edge
// never docks.
struct DockEdges {
    Rect monitor;
    bool leftShared = false;
    bool rightShared = false;
    bool topShared = false;

    int left() const { return monitor.left; }
    int right() const { return monitor.left + monitor.width; }
    int top() const { return monitor.top; }
};

// The monitor with the largest part of `window`, the nearest one when none
// holds any (as the system chooses a window's monitor), with its shared
// edges. `monitors` lists every monitor of the desktop; an empty list gives
// an empty monitor.
DockEdges dockEdgesFor(const std::vector<Monitor>& monitors, const Rect& window);

// The lengths of docking, in pixels at the panel's scale.
struct DockMetrics {
    DockMetrics(const DpiScale& scale, const settings::PanelGeometry& geometry);

    int strip;        // the thickness of a shrunk panel
    int reach;        // how near an edge counts as against it
    int shrunkBelow;  // a width or height below this is a shrunk panel's
    int clearOfEdge;  // how far from an edge a moved strip counts as clear of it
    int nearEdge;     // the margin of the right edge and the top that a moved strip is near
    int panelWidth;   // the full size a slide-out ends at
    int panelHeight;
    int horizontalStep;  // how far one step of a slide goes
    int verticalStep;
};

// Which edge a panel at `panel` shrinks to: right, then left, then top;
// None when it is against none of them.
DockSide dockSide(const Rect& panel, const DockEdges& edges, const DockMetrics& metrics);

// The pointer counts as over the panel up to one pixel beyond its right and bottom edges.
bool pointerOver(const Rect& panel, Point pointer);

// Whether a move left the panel at `panel` needing its full size again: only
// a shrunk panel does, when it is now clear of the edges, or near the top.
bool restoresAfterMove(const Rect& panel, const DockEdges& edges, const DockMetrics& metrics);

// The sizes a resize makes the panel remember, in designed units: a width
// that differs and is at least kSmallestRememberedWidth, a height that differs.
struct RememberedSize {
    std::optional<int> width;
    std::optional<int> height;
};
RememberedSize sizeToRemember(const Rect& panel, const settings::PanelGeometry& geometry,
                              const DpiScale& scale);

// What the desktop reports at a tick of the shrink timer. Asked only when
// the rule needs the answer, each at most once a tick.
class ShrinkTickFacts {
public:
    // A dialog of the panel stands beside or over it.
    virtual bool dialogOpen() = 0;
    virtual bool minimized() = 0;
    virtual bool maximized() = 0;
    virtual bool normalFrame() = 0;
    virtual Rect panel() = 0;
    virtual Point pointer() = 0;
    virtual bool leftButtonDown() = 0;
    virtual DockEdges edges() = 0;

protected:
    ~ShrinkTickFacts() = default;
};

// What a shrink tick keeps for the next.
struct DockState {
    // The left button was held at the last tick that found the pointer over the panel.
    bool pressedInside = false;
    // Where the panel was when it last began to shrink.
    std::optional<Point> placeBeforeShrink;
    friend bool operator==(const DockState&, const DockState&) = default;
};

enum class ShrinkTickAction { None, StopTimer, Shrink };

struct ShrinkTickStep {
    DockState state;
    ShrinkTickAction action = ShrinkTickAction::None;
    DockSide side = DockSide::None;  // the edge a Shrink slides to
    DockEdges edges{};               // of the monitor a Shrink slides on
};

// The shrink tick's rule: a panel against an edge shrinks into its strip
// once the pointer has left it, unless a press that began over it still
// holds it open.
ShrinkTickStep shrinkTickStep(DockState state, ShrinkTickFacts& facts, const DockMetrics& metrics);

class Docking {
public:
    // All outlive the Docking; `geometry` and `scale` are read afresh at every event.
    Docking(const DockingPlatform& platform, Timer& shrinkTimer, settings::PanelGeometry& geometry,
            const DpiScale& scale, settings::SettingsFile& settings);
    Docking(const Docking&) = delete;
    Docking& operator=(const Docking&) = delete;

    void onShrinkTick();
    // Slides a shrunk panel out; restarts the shrink timer unless `keepTimerStopped`.
    void expandPanel(bool keepTimerStopped);
    // The pointer moved over the panel or one of its controls: a shrunk
    // panel slides out, unless it is minimized.
    void onPointerOverPanel();
    // The panel moved; its own slides do not count.
    void onPositionChanged();
    // The panel was resized: its size is remembered when the user made it.
    void onSizeChanged();

    // Where the panel was when it last began to shrink.
    std::optional<Point> placeBeforeShrink() const { return state_.placeBeforeShrink; }

private:
    class TickFacts;
    DockEdges edges();
    DockMetrics metrics() const { return DockMetrics(scale_, geometry_); }
    // The wait after a step of a slide; false when the panel was closed
    // inside it: the slide then ends at once, and the shut-down has run.
    bool waitStillOpen() {
        clock_.waitDispatching(kSlideStepWaitMs);
        return panel_.isOpen();
    }

    // Each slide: false when the panel was closed in the middle of it.
    bool shrinkRight(const DockEdges& edges, const DockMetrics& m);
    bool shrinkAlong(int Rect::*place, int edge, int Rect::*size, int step, int strip);
    bool expandRight(const DockEdges& edges, const DockMetrics& m);
    bool expandAlong(int Rect::*size, int full, int step, int strip);
    void finishSlideOut();

    PanelView& panel_;
    Desktop& desktop_;
    Clock& clock_;
    Timer& shrinkTimer_;
    settings::PanelGeometry& geometry_;
    const DpiScale& scale_;
    settings::SettingsFile& settings_;

    DockState state_;
    // True while the panel's own writes run: a slide, or the restore after a
    // move. The waits of a slide dispatch messages, so the shrink tick, the
    // pointer and the panel's moves reach this object again meanwhile.
    bool ownChange_ = false;
};

}  // namespace quorvane::shell
