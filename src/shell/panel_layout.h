#pragma once
// The panel's caption and first outer rectangle, the places of its three
// stacked controls, its timers, and the layout rule for a resize.
#include <array>

#include "platform/dpi_scale.h"
#include "platform/panel_view.h"
#include "platform/types.h"

namespace quorvane::shell {

inline constexpr char kPanelCaption[] = "Quorvane";
// What the user reads when the system cannot make a window: the panel
// itself at start, or one of its dialogs, which then acts as if closed.
inline constexpr char kPanelNotMadeText[] = "无法创建 Quorvane 的窗口，程序不能启动。";
inline constexpr char kFormNotMadeText[] = "这个窗口打不开：系统资源不足。请关闭一些窗口后再试。";
// Outer rectangle in screen pixels; the settings replace it at start-up.
inline constexpr Rect kPanelDesign{50, 50, 243, 560};

inline constexpr ControlPlaces kDesignedPlaces{
    {0, 1, 240, 400},
    {0, 404, 240, 4},
    {0, 410, 232, 94},
};

enum class PanelTimer { Tracking, Send, ClickCheck, Shrink };

struct TimerDesign {
    PanelTimer timer;
    int period;  // milliseconds once the panel runs; 0: stopped until a feature starts it
};

// The shrink timer's period while it runs; docking stops and restarts it.
inline constexpr int kShrinkPeriodMs = 50;

// The tracking tick takes the presses into editors; the shrink tick watches
// for the pointer leaving a docked panel. Both run for the panel's life.
inline constexpr std::array<TimerDesign, 4> kPanelTimers{{
    {PanelTimer::Tracking, 30},
    {PanelTimer::Send, 0},
    {PanelTimer::ClickCheck, 0},
    {PanelTimer::Shrink, kShrinkPeriodMs},
}};

// The places after the client area became `clientWidth` x `clientHeight`:
// every control spans the width, the info box keeps its height, the tree
// takes what is left. Sizes never go below 0, so a panel shrunk to a strip
// or minimized still gets a valid layout and gets its old one back when it
// grows again.
ControlPlaces layoutForClientSize(const ControlPlaces& current, int clientWidth, int clientHeight);

// The smallest client area the user may size the panel to, at `scale`: a
// few rows of the tree above the splitter, the info box below it as high as
// it is, and wide enough for the menu bar to wrap onto two lines at most.
struct ClientSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ClientSize&, const ClientSize&) = default;
};
inline constexpr int kSmallestClientWidth = 120;
// Four rows of the tree and its border, in designed pixels.
inline constexpr int kSmallestTreeHeight = 76;
ClientSize smallestClientSize(const ControlPlaces& places, const DpiScale& scale);

// The places after the splitter was dragged to `splitterTop`: the info box
// takes all the height below the bar, the tree what is above it. The bar
// stays within the client area, so neither control's height goes below 0.
ControlPlaces layoutForSplitterAt(const ControlPlaces& current, int clientHeight, int splitterTop);

// The places of a panel that moved from a monitor of scale `from` to one of
// scale `to`: the heights that a resize keeps (the splitter's, the info
// box's) follow the scale; the next layout fits the rest.
ControlPlaces rescaled(const ControlPlaces& places, const DpiScale& from, const DpiScale& to);

// The places of the panel's three controls, laid out on the panel at each
// change of the client area, the splitter or the scale.
class ControlLayout {
public:
    // `scale` is the panel's; the designed places are made its pixels.
    ControlLayout(PanelView& panel, const DpiScale& scale);
    ControlLayout(const ControlLayout&) = delete;
    ControlLayout& operator=(const ControlLayout&) = delete;

    void clientResized(int width, int height);
    // `top` is the splitter bar's new top in client pixels.
    void splitterDragged(int top);
    // The panel's scale changed from `before` to `after`: the heights a
    // resize keeps follow it. Nothing is laid out until layOutAgain.
    void rescale(const DpiScale& before, const DpiScale& after);
    // Lays the places out again for the last client area reported.
    void layOutAgain();
    ClientSize smallestClientSize(const DpiScale& scale) const;

private:
    PanelView& panel_;
    ControlPlaces places_;
    // The client area the places were last laid out for.
    int clientWidth_ = 0;
    int clientHeight_ = 0;
};

// Where a message box or dialog of `width` x `height` goes: centred over the
// panel, moved into the work area where that would leave it (the panel may
// sit against a screen edge, or shrunk to a strip there).
Rect centredOver(const Rect& owner, int width, int height, const Rect& workArea);

}  // namespace quorvane::shell
