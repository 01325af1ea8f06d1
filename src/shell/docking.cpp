#include "shell/docking.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/monitors.h"
#include "settings/settings_keys.h"

namespace quorvane::shell {
namespace {

using Wide = std::int64_t;

using monitors_detail::bottomOf;
using monitors_detail::rightOf;

bool spansOverlap(Wide aFrom, Wide aTo, Wide bFrom, Wide bTo) {
    return aFrom < bTo && bFrom < aTo;
}

// Sets the flag for the life of the object: the panel's own writes are running.
class OwnChange {
public:
    explicit OwnChange(bool& flag) : flag_(flag) { flag_ = true; }
    ~OwnChange() { flag_ = false; }
    OwnChange(const OwnChange&) = delete;
    OwnChange& operator=(const OwnChange&) = delete;

private:
    bool& flag_;
};

}  // namespace

DockEdges dockEdgesFor(const std::vector<Monitor>& monitors, const Rect& window) {
    if (monitors.empty()) return {};
    const Monitor* holder = &monitorHolding(monitors, window);
    DockEdges edges{holder->bounds};
    const Rect& m = holder->bounds;
    for (const Monitor& each : monitors) {
        if (&each == holder) continue;
        const Rect& o = each.bounds;
        const bool besideVertically = spansOverlap(m.top, bottomOf(m), o.top, bottomOf(o));
        const bool besideHorizontally = spansOverlap(m.left, rightOf(m), o.left, rightOf(o));
        if (besideVertically && o.left == rightOf(m)) edges.rightShared = true;
        if (besideVertically && rightOf(o) == m.left) edges.leftShared = true;
        if (besideHorizontally && bottomOf(o) == m.top) edges.topShared = true;
    }
    return edges;
}

DockMetrics::DockMetrics(const DpiScale& scale, const settings::PanelGeometry& geometry)
    : strip(scale.toPixels(2)),
      reach(scale.toPixels(5)),
      shrunkBelow(scale.toPixels(10)),
      clearOfEdge(scale.toPixels(1)),
      nearEdge(scale.toPixels(3)),
      panelWidth(scale.toPixels(geometry.panelWidth)),
      panelHeight(scale.toPixels(geometry.panelHeight)),
      horizontalStep(scale.toPixels(geometry.shrinkSpeed)),
      verticalStep(scale.toPixels(geometry.shrinkStep)) {}

DockSide dockSide(const Rect& panel, const DockEdges& edges, const DockMetrics& m) {
    if (!edges.rightShared && rightOf(panel) > Wide{edges.right()} - m.reach) return DockSide::Right;
    if (!edges.leftShared && panel.left < Wide{edges.left()} + m.reach) return DockSide::Left;
    if (!edges.topShared && panel.top < Wide{edges.top()} + m.reach) return DockSide::Top;
    return DockSide::None;
}

bool pointerOver(const Rect& panel, Point pointer) {
    return panel.left <= pointer.x && pointer.x <= rightOf(panel) && panel.top <= pointer.y &&
           pointer.y <= bottomOf(panel);
}

bool restoresAfterMove(const Rect& panel, const DockEdges& edges, const DockMetrics& m) {
    if (panel.width >= m.shrunkBelow && panel.height >= m.shrunkBelow) return false;
    const bool clear = panel.left >= Wide{edges.left()} + m.clearOfEdge &&
                       panel.top >= Wide{edges.top()} + m.clearOfEdge &&
                       rightOf(panel) < Wide{edges.right()} - m.nearEdge;
    return clear || panel.top < Wide{edges.top()} + m.nearEdge;
}

RememberedSize sizeToRemember(const Rect& panel, const settings::PanelGeometry& geometry,
                              const DpiScale& scale) {
    RememberedSize size;
    const int width = scale.toDesigned(panel.width);
    const int height = scale.toDesigned(panel.height);
    if (width != geometry.panelWidth && width >= kSmallestRememberedWidth) size.width = width;
    if (height != geometry.panelHeight) size.height = height;
    return size;
}

ShrinkTickStep shrinkTickStep(DockState state, ShrinkTickFacts& facts, const DockMetrics& metrics) {
    // A dialog of the panel stands beside or over it: the pointer on the
    // dialog has not left the panel's work.
    if (facts.dialogOpen()) return {state};
    if (facts.minimized()) return {state, ShrinkTickAction::StopTimer};
    const Rect panel = facts.panel();
    if (pointerOver(panel, facts.pointer())) {
        // A press that began over the panel (a move or resize of the panel)
        // holds it open until the pointer comes back with the button up.
        state.pressedInside = facts.leftButtonDown();
        return {state};
    }
    // A maximized panel fills its monitor: it is not docked at an edge, and
    // the pointer leaves it only for the taskbar.
    if (state.pressedInside || facts.maximized()) return {state};
    const DockEdges edges = facts.edges();
    const DockSide side = dockSide(panel, edges, metrics);
    if (side == DockSide::None) return {state};
    if (facts.normalFrame()) state.placeBeforeShrink = Point{panel.left, panel.top};
    return {state, ShrinkTickAction::Shrink, side, edges};
}

// The desktop as the shrink tick's rule asks it.
class Docking::TickFacts final : public ShrinkTickFacts {
public:
    explicit TickFacts(Docking& docking) : docking_(docking) {}
    bool dialogOpen() override { return docking_.panel_.hasOpenDialog(); }
    bool minimized() override { return docking_.panel_.isMinimized(); }
    bool maximized() override { return docking_.panel_.isMaximized(); }
    bool normalFrame() override { return docking_.panel_.hasNormalFrame(); }
    Rect panel() override { return docking_.panel_.bounds(); }
    Point pointer() override { return docking_.desktop_.cursorPosition(); }
    bool leftButtonDown() override { return docking_.desktop_.keyIsDown(vk::LeftButton); }
    DockEdges edges() override { return docking_.edges(); }

private:
    Docking& docking_;
};

Docking::Docking(const DockingPlatform& platform, Timer& shrinkTimer, settings::PanelGeometry& geometry,
                 const DpiScale& scale, settings::SettingsFile& settings)
    : panel_(platform.panel),
      desktop_(platform.desktop),
      clock_(platform.clock),
      shrinkTimer_(shrinkTimer),
      geometry_(geometry),
      scale_(scale),
      settings_(settings) {}

DockEdges Docking::edges() {
    return dockEdgesFor(desktop_.monitors(), panel_.bounds());
}

void Docking::onShrinkTick() {
    if (ownChange_) return;
    TickFacts facts(*this);
    const DockMetrics m = metrics();
    const ShrinkTickStep step = shrinkTickStep(state_, facts, m);
    state_ = step.state;
    if (step.action == ShrinkTickAction::StopTimer) shrinkTimer_.setPeriod(0);
    if (step.action != ShrinkTickAction::Shrink) return;

    bool open = true;
    {
        const OwnChange sliding(ownChange_);
        switch (step.side) {
            case DockSide::Right:
                open = shrinkRight(step.edges, m);
                break;
            case DockSide::Left:
                open = shrinkAlong(&Rect::left, step.edges.left(), &Rect::width, m.horizontalStep, m.strip);
                break;
            case DockSide::Top:
                open = shrinkAlong(&Rect::top, step.edges.top(), &Rect::height, m.verticalStep, m.strip);
                break;
            case DockSide::None:
                break;
        }
    }
    if (open) shrinkTimer_.setPeriod(0);
}

// In every slide a step of 0 or less (a hand-edited shrink speed) would never
// reach the end: the slide then gets there in its final write.
bool Docking::shrinkRight(const DockEdges& edges, const DockMetrics& m) {
    panel_.setNormalFrame(false);
    const Wide stripLeft = Wide{edges.right()} - m.strip;
    Wide width = panel_.bounds().width;
    while (m.horizontalStep > 0) {
        Rect step = panel_.bounds();
        if (step.left >= stripLeft) break;
        const Wide left = Wide{step.left} + m.horizontalStep;
        if (left > stripLeft) break;
        width -= m.horizontalStep;
        // Never thinner than the strip until the final write.
        if (width < m.strip) width = m.strip + 1;
        step.left = static_cast<int>(left);
        step.width = static_cast<int>(width);
        panel_.setBounds(step);
        if (!waitStillOpen()) return false;
    }
    Rect strip = panel_.bounds();
    strip.left = static_cast<int>(stripLeft);
    strip.width = m.strip;
    panel_.setBounds(strip);
    return true;
}

// The left and top slides: the panel goes to the edge (`place` is left or
// top), then its `size` (width or height) steps down to the strip.
bool Docking::shrinkAlong(int Rect::*place, int edge, int Rect::*size, int step, int strip) {
    panel_.setNormalFrame(false);
    Rect bounds = panel_.bounds();
    if (bounds.*place != edge) {
        bounds.*place = edge;
        panel_.setBounds(bounds);
    }
    Wide remaining = bounds.*size;
    while (step > 0 && panel_.bounds().*size > strip) {
        remaining -= step;
        if (remaining < strip) break;
        Rect next = panel_.bounds();
        next.*size = static_cast<int>(remaining);
        panel_.setBounds(next);
        if (!waitStillOpen()) return false;
    }
    Rect last = panel_.bounds();
    last.*size = strip;
    panel_.setBounds(last);
    return true;
}

void Docking::expandPanel(bool keepTimerStopped) {
    if (ownChange_) return;
    const Rect bounds = panel_.bounds();
    const DockEdges dock = edges();
    const DockMetrics m = metrics();
    bool open = true;
    {
        const OwnChange sliding(ownChange_);
        if (bounds.left >= Wide{dock.right()} - bounds.width) {
            open = expandRight(dock, m);
        } else if (bounds.left <= dock.left()) {
            // Snaps a panel pushed past the left edge back to it, unless the
            // edge leads to another monitor: then the panel may straddle it.
            if (!dock.leftShared && bounds.left != dock.left()) {
                Rect snapped = bounds;
                snapped.left = dock.left();
                panel_.setBounds(snapped);
            }
            open = expandAlong(&Rect::width, m.panelWidth, m.horizontalStep, m.strip);
        } else {
            // Not at the top of its monitor: nothing to do, and the timer stays as it is.
            if (bounds.top != dock.top()) return;
            open = expandAlong(&Rect::height, m.panelHeight, m.verticalStep, m.strip);
        }
    }
    if (open && shrinkTimer_.period() == 0 && !keepTimerStopped) shrinkTimer_.setPeriod(kShrinkPeriodMs);
}

void Docking::onPointerOverPanel() {
    if (!panel_.isMinimized()) expandPanel(false);
}

bool Docking::expandRight(const DockEdges& edges, const DockMetrics& m) {
    if (panel_.bounds().width != m.strip) return true;
    panel_.bringToFront();
    const Wide fullLeft = Wide{edges.right()} - m.panelWidth;
    Rect start = panel_.bounds();
    start.left = edges.right() - (m.strip + 1);
    panel_.setBounds(start);
    Wide left = start.left;
    Wide width = start.width;
    while (m.horizontalStep > 0) {
        Rect step = panel_.bounds();
        if (step.left <= fullLeft) break;
        left -= m.horizontalStep;
        if (left <= fullLeft) break;
        width = std::min<Wide>(width + m.horizontalStep, m.panelWidth);
        step.left = static_cast<int>(left);
        step.width = static_cast<int>(width);
        panel_.setBounds(step);
        if (!waitStillOpen()) return false;
    }
    Rect full = panel_.bounds();
    full.left = static_cast<int>(fullLeft);
    full.width = m.panelWidth;
    panel_.setBounds(full);
    finishSlideOut();
    return true;
}

// The left and top slides out: the strip's `size` (width or height) steps up to `full`.
bool Docking::expandAlong(int Rect::*size, int full, int step, int strip) {
    if (panel_.bounds().*size != strip) return true;
    panel_.bringToFront();
    Wide grown = panel_.bounds().*size;
    while (step > 0 && panel_.bounds().*size < full) {
        grown += step;
        if (grown >= full) break;
        Rect next = panel_.bounds();
        next.*size = static_cast<int>(grown);
        panel_.setBounds(next);
        if (!waitStillOpen()) return false;
    }
    Rect last = panel_.bounds();
    last.*size = full;
    panel_.setBounds(last);
    finishSlideOut();
    return true;
}

void Docking::finishSlideOut() {
    panel_.setNormalFrame(true);
    // Topmost for a moment brings the panel to the top of the window order;
    // then back to the state the "stay on top" option gave it.
    const bool stayOnTop = panel_.isTopmost();
    panel_.setTopmost(true);
    panel_.setTopmost(stayOnTop);
}

void Docking::onPositionChanged() {
    if (ownChange_ || panel_.isMinimized()) return;
    const DockMetrics m = metrics();
    Rect bounds = panel_.bounds();
    if (!restoresAfterMove(bounds, edges(), m)) return;
    const OwnChange restoring(ownChange_);
    if (bounds.width != m.panelWidth || bounds.height != m.panelHeight) {
        bounds.width = m.panelWidth;
        bounds.height = m.panelHeight;
        panel_.setBounds(bounds);
    }
    if (!panel_.hasNormalFrame()) panel_.setNormalFrame(true);
    shrinkTimer_.setPeriod(kShrinkPeriodMs);
}

void Docking::onSizeChanged() {
    // Never while shrunk or sliding (no frame then), nor minimized or
    // maximized: those sizes are the system's, not the user's.
    if (!panel_.hasNormalFrame() || panel_.isMinimized() || panel_.isMaximized()) return;
    const RememberedSize size = sizeToRemember(panel_.bounds(), geometry_, scale_);
    if (size.width) {
        geometry_.panelWidth = *size.width;
        settings_.writePanelSetting(settings::kWidthKey, std::to_string(*size.width));
    }
    if (size.height) {
        geometry_.panelHeight = *size.height;
        settings_.writePanelSetting(settings::kHeightKey, std::to_string(*size.height));
    }
}

}  // namespace quorvane::shell
