#include "editor_link/target_tracker.h"

#include <string>
#include <utility>

namespace quorvane::editor_link {

namespace {

constexpr std::string_view kClassicViewClass = "Afx:400000:8";
constexpr std::string_view kHostedEditorMark = "HwndWrapper";
// Presses waiting for a tick. A tick comes every 30 ms, so this only fills
// when the panel is stalled; the newest presses are the ones that count.
constexpr std::size_t kMaxWaitingPresses = 64;

}  // namespace

std::optional<EditorKind> editorKindOfClass(std::string_view className) {
    // A longer class holding the classic name is some other MFC window; it is
    // refused outright, without the hosted-editor test.
    if (className.find(kClassicViewClass) != std::string_view::npos) {
        if (className.size() == kClassicViewClass.size()) return EditorKind::ClassicView;
        return std::nullopt;
    }
    if (className.find(kHostedEditorMark) != std::string_view::npos) return EditorKind::HostedEditor;
    return std::nullopt;
}

bool passesGate(const TrackingState& state, std::uint32_t time) {
    // Unsigned subtraction keeps the gate right across the counter's wrap.
    return time - state.lastAcceptedPress >= kTrackingGateMs;
}

TrackingState afterPress(TrackingState state, std::uint32_t time, WindowHandle window,
                         std::string_view windowClass) {
    if (!passesGate(state, time)) return state;
    state.lastAcceptedPress = time;
    if (window == state.targetEditor) return state;
    // A window gone before its class was read has an empty class and is refused.
    if (const std::optional<EditorKind> kind = editorKindOfClass(windowClass)) {
        state.targetEditor = window;
        state.editorKind = *kind;
    }
    return state;
}

void TargetTracker::leftButtonPressed(ButtonPress press) {
    if (presses_.size() == kMaxWaitingPresses) presses_.pop_front();
    presses_.push_back(std::move(press));
}

void TargetTracker::onTrackingTick() {
    takePresses();
    const std::uint32_t now = clock_.tickCount();
    if (!polling_ || !desktop_.keyIsDown(vk::LeftButton) || !passesGate(state_, now)) return;
    const WindowHandle window = desktop_.windowFromPoint(desktop_.cursorPosition());
    // A press in the current target changes nothing; its class is not read again.
    state_ = afterPress(state_, now, window, window == state_.targetEditor ? "" : desktop_.className(window));
}

WindowHandle TargetTracker::targetEditor() {
    takePresses();
    return state_.targetEditor;
}

EditorKind TargetTracker::editorKind() {
    takePresses();
    return state_.editorKind;
}

void TargetTracker::takePresses() {
    while (!presses_.empty()) {
        const ButtonPress press = std::move(presses_.front());
        presses_.pop_front();
        state_ = afterPress(state_, press.time, press.window, press.windowClass);
    }
}

}  // namespace quorvane::editor_link
