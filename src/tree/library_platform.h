#pragma once
// Everything of the desktop the command tree and the library's editing use:
// the tree control, the editing dialogs, the file dialogs of export and
// import, and the messages of all three.
#include "platform/file_dialogs.h"
#include "platform/form.h"
#include "platform/messages.h"
#include "platform/tree_control.h"

namespace quorvane::tree {

// All outlive the features given them.
struct LibraryPlatform {
    TreeControl& control;
    FormHost& forms;
    Messages& messages;
    FileDialogs& files;
};

}  // namespace quorvane::tree
