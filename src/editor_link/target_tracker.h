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

    // 0 until the first accepted press; never cleared, so it may name a dead
    // window. Presses recorded since the last tick are taken first: a
    // command chosen right after a click into an editor goes there.
    WindowHandle targetEditor();
    // Meaningful only while targetEditor() is not 0.
    EditorKind editorKind();
    // When the last press that passed the gate was made.
    std::uint32_t lastTrackTick() const { return lastTrackTick_; }

private:
    void takePresses();
    // Opens a new gate and is true when `time` is past the current one.
    bool passesGate(std::uint32_t time);
    void choose(WindowHandle window, std::string_view windowClass);

    Desktop& desktop_;
    Clock& clock_;
    std::deque<ButtonPress> presses_;
    bool polling_ = false;
    // Written together, only by take(), so the pair stays consistent.
    WindowHandle targetEditor_ = 0;
    EditorKind editorKind_ = EditorKind::ClassicView;
    std::uint32_t lastTrackTick_ = 0;
};

}  // namespace quorvane::editor_link
