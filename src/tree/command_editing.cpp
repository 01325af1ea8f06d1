#include "tree/command_editing.h"

#include <optional>
#include <utility>

#include "tree/deletion_question.h"

namespace quorvane::tree {

void CommandEditing::openWindow(std::optional<store::CommandRow> edited) {
    std::vector<CategoryChoice> choices;
    int selected = -1;
    const int current = model_.currentCategoryItem();
    if (const store::Result<std::vector<store::CategoryRow>> rows = library_.categories()) {
        for (const store::CategoryRow& row : *rows) {
            if (selected < 0 && current >= 0 && row.number == model_.categoryNumber(current))
                selected = static_cast<int>(choices.size());
            choices.push_back({row.name, row.number});
        }
    }
    const bool modifying = state_.commandEditMode == CommandEditMode::Modify;
    CommandEditWindow window(state_.commandEditMode, std::move(choices), selected, std::move(edited),
                             messages_, [this, modifying](const store::CommandFields& fields) {
                                 return modifying ? modify(fields) : add(fields);
                             });
    forms_.run(commandForm(), window);
}

std::optional<std::string> CommandEditing::add(const store::CommandFields& fields) {
    const store::Result<bool> exists = library_.commandNameExists(fields.name);
    if (exists && *exists) return "此命令已经添加过";
    const store::Result<std::int64_t> added =
        exists ? library_.addCommand(fields) : store::Result<std::int64_t>(exists.error());
    if (!added) return "添加失败";
    if (const int parent = model_.findItemByCategoryNumber(fields.category); parent >= 0) {
        model_.add(parent, commandLabel(fields.name, fields.chineseName), ItemKind::Command, 0, *added);
        model_.expand(parent);
    }
    return std::nullopt;
}

std::optional<std::string> CommandEditing::modify(const store::CommandFields& fields) {
    if (!library_.updateCommand(state_.editedCommandId, fields)) return "修改失败";
    const std::string label = commandLabel(fields.name, fields.chineseName);
    const int selected = model_.currentCommandItem();
    if (fields.category != state_.editedCommandCategory) {
        const std::int64_t row = model_.rowId(selected);
        model_.remove(selected);
        // Indices have moved: the new category is looked up again.
        const int parent = model_.findItemByCategoryNumber(fields.category);
        if (parent >= 0) model_.setSelected(model_.add(parent, label, ItemKind::Command, 0, row));
    } else {
        model_.setLabel(selected, label);
    }
    return std::nullopt;
}

void CommandEditing::addCommand() {
    state_.commandEditMode = CommandEditMode::Add;
    openWindow(std::nullopt);
}

void CommandEditing::modifyCommand() {
    const int selected = model_.selected();
    if (selected < 0) {
        messages_.show("请选择要修改的命令");
        return;
    }
    if (!model_.isCommand(selected)) return;
    // Only the row the item shows may be changed: without it there is nothing to modify.
    store::Result<store::CommandRow> row = library_.command(model_.rowId(selected));
    if (!row) {
        messages_.show("命令库中没有这个命令的记录，无法修改。", MessageIcon::Warning);
        return;
    }
    state_.commandEditMode = CommandEditMode::Modify;
    state_.editedCommandId = model_.rowId(selected);
    state_.editedCommandCategory = model_.categoryNumber(model_.parent(selected));
    openWindow(std::move(*row));
}

void CommandEditing::deleteCommand(int index) {
    if (!userConfirmsDeletion(messages_, "确定删除命令“" + model_.label(index) + "”吗?")) return;
    if (library_.deleteCommand(model_.rowId(index)))
        model_.remove(index);
    else
        messages_.show("删除失败");
}

}  // namespace quorvane::tree
