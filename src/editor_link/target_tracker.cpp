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

void TargetTracker::leftButtonPressed(ButtonPress press) {
    if (presses_.size() == kMaxWaitingPresses) presses_.pop_front();
    presses_.push_back(std::move(press));
}

void TargetTracker::onTrackingTick() {
    takePresses();
    if (!polling_ || !desktop_.keyIsDown(vk::LeftButton) || !passesGate(clock_.tickCount())) return;
    const WindowHandle window = desktop_.windowFromPoint(desktop_.cursorPosition());
    // A press in the current target changes nothing; its class is not read again.
    if (window != targetEditor_) choose(window, desktop_.className(window));
}

WindowHandle TargetTracker::targetEditor() {
    takePresses();
    return targetEditor_;
}

EditorKind TargetTracker::editorKind() {
    takePresses();
    return editorKind_;
}

void TargetTracker::takePresses() {
    while (!presses_.empty()) {
        const ButtonPress press = std::move(presses_.front());
        presses_.pop_front();
        if (passesGate(press.time)) choose(press.window, press.windowClass);
    }
}

bool TargetTracker::passesGate(std::uint32_t time) {
    // Unsigned subtraction keeps the gate right across the counter's wrap.
    if (time - lastTrackTick_ < kTrackingGateMs) return false;
    // Any press opens a new gate, on a recognised window or not.
    lastTrackTick_ = time;
    return true;
}

void TargetTracker::choose(WindowHandle window, std::string_view windowClass) {
    if (window == targetEditor_) return;
    // A window gone before its class was read has an empty class and is refused.
    const std::optional<EditorKind> kind = editorKindOfClass(windowClass);
    if (!kind) return;
    targetEditor_ = window;
    editorKind_ = *kind;
}

}  // namespace quorvane::editor_link
