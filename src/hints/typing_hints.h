#pragma once
// Typing hints: while the user types in the target editor, the keyboard
// hook's events follow the word being typed and the line it stands in; the
// hint words that begin with the word are listed beside the caret, and the
// one chosen replaces the word, in its own case. A ";" goes in at Enter where
// the line surely ends a statement.
#include <cstdint>
#include <optional>
#include <string>

#include "editor_link/editor_link.h"
#include "hints/hint_lookup.h"
#include "hints/hint_popup.h"
#include "hints/hints_platform.h"
#include "hints/keystroke_watcher.h"
#include "hints/line_tracker.h"
#include "settings/options.h"
#include "store/library.h"

namespace quorvane::hints {

class TypingHints final : public HintPopupEvents {
public:
    // `scale` is the panel's: the popup is made at it.
    TypingHints(const HintsPlatform& platform, store::Library& library, editor_link::EditorLink& editorLink,
                const settings::Options& options, const DpiScale& scale);
    TypingHints(const TypingHints&) = delete;
    TypingHints& operator=(const TypingHints&) = delete;

    // Start-up and shut-down.
    void createPopup();
    // Hints switched on: a popup whose making failed at start-up gets another chance.
    void createPopupIfNeeded();
    void installKeyboardWatcher();
    void removeKeyboardWatcher();
    void destroyPopup();

    // The keyboard hook's call for every key event on the desktop.
    KeyVerdict onKey(const KeyEvent& event);
    // Called often (every tracking tick): reads the hint words again when the
    // library changed, and puts the hook back when the system has dropped it.
    void watchKeyboardHook();
    // The left button went down anywhere on the desktop: in the window of
    // the target editor it may move the caret.
    void mousePressed(Point screen);
    // The panel put text into the target editor itself: typed text is
    // followed as typed, a paste is not followed.
    void textDelivered(const std::string& text, editor_link::DeliveryMode mode);

    // HintPopupEvents
    void leftButtonPressed(Point canvas) override;
    void pointerMoved(Point canvas) override;
    void doubleClicked() override;

    const std::string& typedWord() const { return typedWord_; }
    bool hintPopupShown() const { return hintPopupShown_; }
    const HintPopup& popup() const { return popup_; }
    const LineTracker& line() const { return line_; }

private:
    class Facts;
    void apply(const KeyDecision& decision, WindowHandle target);
    void extendWord(char32_t character, WindowHandle target);
    void shortenWord(WindowHandle target);
    void endWord();
    void lookupHints(WindowHandle target);
    void hideHints();
    void acceptHint(int row);
    // The caret on the screen, when caret tracking is on and the caret
    // stands inside the editor's client area.
    std::optional<Point> trackedCaret(WindowHandle target);
    void placeBeside(Point caret, const Rect& workArea);
    void turnPage(ListAction action, WindowHandle target);

    Desktop& desktop_;
    KeyboardHook& keyboardHook_;
    MouseHook& mouseHook_;
    Clock& clock_;
    editor_link::EditorLink& editorLink_;
    const settings::Options& options_;
    const DpiScale& scale_;
    HintLookup lookup_;
    HintPopup popup_;

    LineTracker line_;
    // The word being typed: letters, digits and "_" as they went in, case and all.
    std::string typedWord_;
    // No list for this word: a number, a word in a comment or a literal, or
    // one whose list was closed with Esc.
    bool wordSilenced_ = false;
    bool hintPopupShown_ = false;
    // The target editor at the last key: the line and the word are its.
    WindowHandle lineOwner_ = 0;
    // From installation to removal the hook is kept installed.
    bool watching_ = false;
    // When the hook was last called, or last installed.
    std::uint32_t lastHookCall_ = 0;
};

}  // namespace quorvane::hints
