#pragma once
// Everything of the desktop the typing hints use.
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/hint_popup_view.h"
#include "platform/keyboard_hook.h"
#include "platform/mouse_hook.h"
#include "platform/text_codec.h"

namespace quorvane::hints {

// All outlive TypingHints.
struct HintsPlatform {
    Desktop& desktop;
    KeyboardHook& keyboardHook;
    // Tells the mouse's input from keys the keyboard hook missed.
    MouseHook& mouseHook;
    HintPopupView& popupView;
    Clock& clock;
    const TextCodec& codec;
};

}  // namespace quorvane::hints
