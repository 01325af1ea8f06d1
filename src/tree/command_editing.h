#pragma once
// The commands of the library from the panel: "添加" and "修改" open
// CommandEditWindow and store what it hands back, first in the library and
// then in the tree; "删除" deletes the selected command once the user says Yes.
#include <optional>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/messages.h"
#include "store/library.h"
#include "tree/command_edit_window.h"
#include "tree/tree_model.h"

namespace quorvane::tree {

// Kept from one opening to the next, as the menu commands leave it.
struct CommandEditState {
    CommandEditMode commandEditMode = CommandEditMode::Add;
    // The ID of the row being modified; read afresh at each opening in Modify.
    std::int64_t editedCommandId = 0;
    // The number of the category the modified command was in when the window
    // opened: a change of category is a change of this number, so moving
    // between two categories of the same name moves the item too.
    std::int32_t editedCommandCategory = 0;
};

class CommandEditing {
public:
    CommandEditing(TreeModel& model, store::Library& library, FormHost& forms, Messages& messages)
        : model_(model), library_(library), forms_(forms), messages_(messages) {}

    void addCommand();
    // With nothing selected it says so; with a category selected it does nothing.
    void modifyCommand();
    // The command item at `index`: exactly its own row, after the user says Yes.
    void deleteCommand(int index);

    const CommandEditState& state() const { return state_; }

private:
    // Opens the window on the categories in row order, starting on the tree's.
    void openWindow(std::optional<store::CommandRow> edited);
    std::optional<std::string> add(const store::CommandFields& fields);
    std::optional<std::string> modify(const store::CommandFields& fields);

    TreeModel& model_;
    store::Library& library_;
    FormHost& forms_;
    Messages& messages_;
    CommandEditState state_;
};

}  // namespace quorvane::tree
