#include "hints/typing_hints.h"

#include <optional>
#include <utility>
#include <vector>

#include "hints/popup_placement.h"
#include "platform/monitors.h"

namespace quorvane::hints {
namespace {

// Input that the system received this long after the hook was last called
// means the hook is gone: Windows drops a hook silently once a call has
// overrun its time limit. Mouse input, which this hook never sees, looks the
// same; putting the hook back costs next to nothing, so it is put back then
// too, at most once in this time.
constexpr std::int32_t kUnseenInputMs = 1000;
// No hint word is longer: the library's column holds 255 characters.
constexpr std::size_t kLongestHintWord = 255;
// Parents above a window, at most: a loop in a broken window tree ends here.
constexpr int kDeepestWindow = 64;

}  // namespace

// What the desktop reports about one key. The input method, whose answer
// takes a round trip to the editor's program, is asked at most once.
class TypingHints::Facts final : public KeyFacts {
public:
    Facts(TypingHints& hints, const KeyEvent& event, WindowHandle target)
        : hints_(hints), event_(event), target_(target) {}

    bool inTarget() override {
        return target_ != 0 && hints_.desktop_.focusedWindowOfForegroundThread() == target_;
    }
    bool held(int virtualKey) override { return hints_.desktop_.keyIsDown(virtualKey); }
    bool inputMethodComposes() override {
        if (!composes_) composes_ = hints_.desktop_.inputMethodComposes(target_);
        return *composes_;
    }
    KeyCharacter character() override {
        return hints_.desktop_.keyCharacter(event_.virtualKey, event_.scanCode);
    }

private:
    TypingHints& hints_;
    const KeyEvent& event_;
    WindowHandle target_;
    std::optional<bool> composes_;
};

TypingHints::TypingHints(const HintsPlatform& platform, store::Library& library,
                         editor_link::EditorLink& editorLink, const settings::Options& options,
                         const DpiScale& scale)
    : desktop_(platform.desktop),
      keyboardHook_(platform.keyboardHook),
      mouseHook_(platform.mouseHook),
      clock_(platform.clock),
      editorLink_(editorLink),
      options_(options),
      scale_(scale),
      lookup_(library),
      popup_(platform.popupView, lookup_, platform.codec) {}

void TypingHints::createPopup() {
    const HintPopupDesign design = scaledDesign(kHintPopupDesign, scale_);
    popup_.create(firstPopupPlace(desktop_.monitors().front().bounds, design), design);
}

void TypingHints::createPopupIfNeeded() {
    if (!popup_.exists()) createPopup();
}

void TypingHints::installKeyboardWatcher() {
    watching_ = true;
    keyboardHook_.install();
    lastHookCall_ = clock_.tickCount();
}

void TypingHints::removeKeyboardWatcher() {
    watching_ = false;
    keyboardHook_.remove();
}

void TypingHints::destroyPopup() {
    popup_.destroy();
}

void TypingHints::watchKeyboardHook() {
    if (!watching_) return;
    // Here, not in the hook: reading a big library takes a while.
    if (options_.hintsEnabled) lookup_.refresh();
    // Signed: input seen by a hook may be stamped a moment before the call.
    const std::uint32_t lastInput = keyboardHook_.lastInputTime();
    if (static_cast<std::int32_t>(lastInput - lastHookCall_) <= kUnseenInputMs) return;
    // The mouse's own input says nothing of the keyboard hook; and putting
    // the hook back loses the keys the system is passing through it then.
    if (static_cast<std::int32_t>(lastInput - mouseHook_.lastEventTime()) <= kUnseenInputMs) return;
    keyboardHook_.remove();
    keyboardHook_.install();
    lastHookCall_ = clock_.tickCount();
}

KeyVerdict TypingHints::onKey(const KeyEvent& event) {
    lastHookCall_ = clock_.tickCount();
    // Releases and the program's own keys never act.
    if (event.ours || (event.kind != KeyKind::Down && event.kind != KeyKind::SystemDown))
        return KeyVerdict::Pass;
    if (!options_.hintsEnabled && hintPopupShown_) endWord();
    if (!options_.hintsEnabled && !options_.autoSemicolon) {
        // Nothing is followed meanwhile: the line typed is not known.
        line_.lose();
        return KeyVerdict::Pass;
    }
    // What was followed belongs to the editor it was typed in.
    const WindowHandle target = editorLink_.tracker().targetEditor();
    if (target != lineOwner_) {
        line_.lose();
        endWord();
        lineOwner_ = target;
    }
    Facts facts(*this, event, target);
    WatcherState state{options_.hintsEnabled, options_.autoSemicolon, hintPopupShown_,
                       options_.hintAcceptStyle};
    if (event.virtualKey == vk::Enter) state.semicolonDue = line_.wantsSemicolon();
    const KeyDecision decision = decideKey(event, state, facts);
    apply(decision, target);
    return decision.verdict;
}

void TypingHints::apply(const KeyDecision& decision, WindowHandle target) {
    switch (decision.text) {
        case TextEffect::None:
            break;
        case TextEffect::Character: {
            if (isWordCharacter(decision.character))
                extendWord(decision.character, target);
            else
                endWord();
            std::string typed;
            appendUtf8(typed, decision.character);
            line_.type(typed);
            break;
        }
        case TextEffect::Backspace:
            line_.backspace();
            shortenWord(target);
            break;
        case TextEffect::LineBreak:
            endWord();
            // Typed, not posted: a posted character overtakes the keys the
            // editor has not read yet, and "f(" typed fast would become "f;(".
            if (decision.semicolon) desktop_.type({{0, U';'}, {vk::Enter, 0}});
            line_.endLine(decision.semicolon);
            break;
        case TextEffect::Lost:
            line_.lose();
            // The designed Page Up and Page Down turn the list's pages as well.
            if (decision.list == ListAction::None) endWord();
            break;
    }
    switch (decision.list) {
        case ListAction::None:
            break;
        case ListAction::Accept:
            acceptHint(decision.row);
            break;
        case ListAction::Hide:
            // The list stays closed for the rest of this word.
            hideHints();
            wordSilenced_ = true;
            break;
        case ListAction::PageUp:
        case ListAction::PageDown:
            turnPage(decision.list, target);
            break;
        case ListAction::SelectPrevious:
        case ListAction::SelectNext:
            popup_.turn(decision.list);
            break;
    }
}

void TypingHints::extendWord(char32_t character, WindowHandle target) {
    // Asked before the character is in the line: where the word begins.
    if (typedWord_.empty())
        wordSilenced_ = (character >= '0' && character <= '9') || line_.inCommentOrLiteral();
    typedWord_.push_back(static_cast<char>(character));
    if (!options_.hintsEnabled || wordSilenced_ || typedWord_.size() > kLongestHintWord) {
        if (hintPopupShown_) hideHints();
        return;
    }
    lookupHints(target);
}

void TypingHints::shortenWord(WindowHandle target) {
    if (typedWord_.empty()) return;
    typedWord_.pop_back();
    if (typedWord_.empty()) {
        endWord();
        return;
    }
    if (options_.hintsEnabled && !wordSilenced_ && typedWord_.size() <= kLongestHintWord) lookupHints(target);
}

void TypingHints::endWord() {
    typedWord_.clear();
    wordSilenced_ = false;
    if (hintPopupShown_) hideHints();
}

void TypingHints::lookupHints(WindowHandle target) {
    std::vector<Hint> firstPage = lookup_.page(typedWord_, 0);
    if (firstPage.empty()) {
        if (hintPopupShown_) hideHints();
        return;
    }
    const std::optional<Point> caret = trackedCaret(target);
    const std::vector<Monitor> monitors = desktop_.monitors();
    const Rect workArea = caret ? monitorHolding(monitors, *caret).workArea : monitors.front().workArea;
    // Drawn before it shows, so the previous list never flashes up.
    popup_.newList(typedWord_, std::move(firstPage), options_.hintAcceptStyle, workArea.width);
    if (caret) placeBeside(*caret, workArea);
    // A popup that could not be made is never shown, and takes no keys.
    hintPopupShown_ = popup_.exists() && popup_.setAlpha(255);
}

std::optional<Point> TypingHints::trackedCaret(WindowHandle target) {
    Point caret;
    if (!options_.cursorTracking || !desktop_.caretScreenPosition(caret)) return std::nullopt;
    // A caret at the very left or top of the client area counts as none.
    const Point origin = desktop_.clientToScreen(target, {0, 0});
    if (caret.x == origin.x || caret.y == origin.y) return std::nullopt;
    return caret;
}

void TypingHints::placeBeside(Point caret, const Rect& workArea) {
    popup_.moveTo(popupPlaceBesideCaret(caret, workArea, popup_.width(), popup_.height(), popup_.design()));
}

void TypingHints::turnPage(ListAction action, WindowHandle target) {
    popup_.turn(action);
    // The page may be wider than the last.
    if (const std::optional<Point> caret = trackedCaret(target))
        placeBeside(*caret, monitorHolding(desktop_.monitors(), *caret).workArea);
}

void TypingHints::hideHints() {
    popup_.setAlpha(0);
    popup_.forget();
    hintPopupShown_ = false;
}

void TypingHints::acceptHint(int row) {
    const Hint* hint = popup_.hintOnRow(row == 0 ? popup_.selectedRow() : row - 1);
    if (hint == nullptr) return;
    const std::string word = hint->word;
    // The hint comes in its own case: the letters typed go, unless they are
    // its beginning already.
    std::vector<TypedStep> steps;
    std::string typed = word;
    if (word.compare(0, typedWord_.size(), typedWord_) == 0) {
        typed = word.substr(typedWord_.size());
    } else {
        for (std::size_t i = 0; i < typedWord_.size(); ++i) {
            steps.push_back({vk::Backspace, 0});
            line_.backspace();
        }
    }
    for (const char32_t c : utf32Of(typed)) steps.push_back({0, c});
    if (!steps.empty()) desktop_.type(steps);
    line_.type(typed);
    endWord();
}

void TypingHints::mousePressed(Point screen) {
    // Nothing followed, nothing to lose: the desktop is not asked.
    if (lineOwner_ == 0 || (!line_.known() && typedWord_.empty())) return;
    const auto topLevel = [this](WindowHandle window) {
        for (int depth = 0; depth < kDeepestWindow; ++depth) {
            const WindowHandle parent = desktop_.parent(window);
            if (parent == 0) break;
            window = parent;
        }
        return window;
    };
    // A press anywhere in the editor's program may move its caret.
    if (topLevel(desktop_.windowFromPoint(screen)) != topLevel(lineOwner_)) return;
    line_.lose();
    endWord();
}

void TypingHints::textDelivered(const std::string& text, editor_link::DeliveryMode mode) {
    endWord();
    if (mode == editor_link::DeliveryMode::Type)
        line_.type(text);
    else
        line_.lose();
}

void TypingHints::leftButtonPressed(Point canvas) {
    const int row = popup_.rowAt(canvas);
    if (row < 0) {
        popup_.beginDrag();
        return;
    }
    // The hint is typed where the keyboard focus is: only into the editor
    // whose word it is.
    const WindowHandle target = editorLink_.tracker().targetEditor();
    if (target == 0 || target != lineOwner_ || desktop_.focusedWindowOfForegroundThread() != target) {
        endWord();
        return;
    }
    acceptHint(row + 1);
}

void TypingHints::pointerMoved(Point canvas) {
    popup_.pointerAt(canvas);
}

void TypingHints::doubleClicked() {
    popup_.layoutHintRows();
}

}  // namespace quorvane::hints
