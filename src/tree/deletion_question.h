#pragma once
// Every deletion asks first, and a hasty Enter answers No: a deletion cannot
// be taken back from the panel.
#include <string>

#include "platform/messages.h"

namespace quorvane::tree {

inline constexpr char kQuestionTitle[] = "询问：";

inline bool userConfirmsDeletion(Messages& messages, const std::string& question) {
    return messages.show(question, MessageIcon::Question, kQuestionTitle, MessageButtons::YesNoDefaultNo) ==
           MessageAnswer::Yes;
}

}  // namespace quorvane::tree
