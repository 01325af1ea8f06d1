#pragma once
// Which edit window receives text: the recognised edit window in which the
// user last pressed the left button. The mouse hook reports every press with
// the window it was made on; the tracking tick takes them in order. Without
// the hook the tick looks at the button itself, as often as it runs.
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/mouse_hook.h"
#include "platform/types.h"

namespace quorvane::editor_link {

enum class EditorKind : std::int32_t {
    ClassicView = 0,   // class exactly "Afx:400000:8"; brought forward through its top-level window
    HostedEditor = 1,  // class containing "HwndWrapper"; brought forward itself
};

// A press less than this after the last press that passed is ignored (the
// second press of a double click).
inline constexpr std::uint32_t kTrackingGateMs = 200;

// The info box's word when the mouse hook could not be installed.
inline constexpr char kButtonPollNotice[] =
    "无法监视鼠标点击，改为每 30 毫秒查看一次鼠标左键：点击编辑窗口时，很短的点击可能被漏掉。";

// The kind of an edit window of this class; nullopt when it is not one.
std::optional<EditorKind> editorKindOfClass(std::string_view className);

// What the presses so far decided.
struct TrackingState {
    // 0 until the first accepted press; never cleared, so it may name a dead window.
    WindowHandle targetEditor = 0;
    // Meaningful only while targetEditor is not 0.
    EditorKind editorKind = EditorKind::ClassicView;
    // When the last press that passed the gate was made.
    std::uint32_t lastAcceptedPress = 0;
    friend bool operator==(const TrackingState&, const TrackingState&) = default;
};

// Whether a press at `time` passes the gate the last accepted press opened.
bool passesGate(const TrackingState& state, std::uint32_t time);
// The state after a left-button press at `time` on `window`, whose class is
// `windowClass`. A press that passes the gate opens a new one, on a
// recognised edit window or not; on one, that window becomes the target. The
// class of the current target is never looked at.
TrackingState afterPress(TrackingState state, std::uint32_t time, WindowHandle window,
                         std::string_view windowClass);

class TargetTracker {
public:
    TargetTracker(Desktop& desktop, Clock& clock) : desktop_(desktop), clock_(clock) {}

    // The mouse hook saw the left button go down. Only recorded: the mouse
    // hook must stay quick.
    void leftButtonPressed(ButtonPress press);
    // From now on each tracking tick reads the button itself: the mouse hook
    // could not be installed. A press shorter than a tick may be missed.
    void pollLeftButton() { polling_ = true; }
    // Tick of the tracking timer: takes the presses recorded since the last
    // one, or the button held down now.
    void onTrackingTick();

    // As TrackingState says. Presses recorded since the last tick are taken
    // first: a command chosen right after a click into an editor goes there.
    WindowHandle targetEditor();
    EditorKind editorKind();
    std::uint32_t lastAcceptedPress() const { return state_.lastAcceptedPress; }

private:
    void takePresses();

    Desktop& desktop_;
    Clock& clock_;
    std::deque<ButtonPress> presses_;
    bool polling_ = false;
    TrackingState state_;
};

}  // namespace quorvane::editor_link
