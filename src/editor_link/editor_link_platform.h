#pragma once
// Everything of the desktop the editor link uses: where presses land, the
// keys it types, the clipboard it pastes through.
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/messages.h"
#include "platform/text_codec.h"

namespace quorvane::editor_link {

// All outlive the EditorLink.
struct EditorLinkPlatform {
    Desktop& desktop;
    Clipboard& clipboard;
    Clock& clock;
    const TextCodec& codec;
    Messages& messages;
};

}  // namespace quorvane::editor_link
