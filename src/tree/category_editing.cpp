#include "tree/category_editing.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "tree/deletion_question.h"

namespace quorvane::tree {

CategoryEditing::CategoryEditing(TreeModel& model, store::Library& library, FormHost& forms,
                                 Messages& messages, std::function<void()> backUpFirst)
    : model_(model),
      library_(library),
      forms_(forms),
      messages_(messages),
      backUpFirst_(std::move(backUpFirst)) {}

std::optional<std::int32_t> CategoryEditing::newCategoryNumber() const {
    std::int32_t largest = 0;
    for (int i = 0; i < model_.count(); ++i) largest = std::max(largest, model_.categoryNumber(i));
    if (largest == std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return largest + 1;
}

void CategoryEditing::addCategory(CategoryPlace place) {
    const std::optional<CategoryInput> input = askCategory(forms_, messages_, {});
    if (!input || input->name.empty()) return;

    const int selected = model_.selected();
    int parent = -1;
    if (selected >= 0) {
        const bool intoSelected = place == CategoryPlace::Inside && !model_.isCommand(selected);
        parent = intoSelected ? selected : model_.parent(selected);
    }
    const std::int32_t parentNumber = parent < 0 ? 0 : model_.categoryNumber(parent);
    const std::optional<std::int32_t> number = newCategoryNumber();
    const std::optional<store::Result<std::int64_t>> added =
        number ? std::optional(library_.addCategory({input->name, *number, parentNumber, input->description}))
               : std::nullopt;
    if (!added || !*added) {
        messages_.show("添加失败！");
        return;
    }
    model_.add(parent, input->name, ItemKind::Category, *number, **added);
    // The new item is seen where it went; the selection stays, so the next
    // addition follows the same rule.
    if (parent >= 0) model_.expand(parent);
}

void CategoryEditing::editDescription() {
    const int category = model_.currentCategoryItem();
    if (category < 0) return;
    const std::int64_t row = model_.rowId(category);
    CategoryInput initial{model_.label(category), {}};
    if (store::Result<std::string> description = library_.categoryDescription(row))
        initial.description = std::move(*description);

    const std::optional<CategoryInput> input = askCategory(forms_, messages_, initial);
    // An empty box reads like a cancel: the stored description stays.
    if (!input || input->description.empty()) return;
    if (!library_.describeCategory(row, input->description))
        messages_.show("修改失败！", MessageIcon::Warning);
}

void CategoryEditing::rename() {
    const int category = model_.currentCategoryItem();
    if (category < 0) {
        messages_.show("请选择要重命名的分类");
        return;
    }
    model_.setSelected(category);
    model_.beginEditing(category);
}

void CategoryEditing::deleteCategory(int index) {
    const std::string question =
        "确定删除分类“" + model_.label(index) + "”吗?\r\n删除后其子类及其命令项也将被删除。";
    if (!userConfirmsDeletion(messages_, question)) return;

    // In pre-order, index .. last are the category and its whole subtree.
    const int depth = model_.depth(index);
    int last = index;
    while (last + 1 < model_.count() && model_.depth(last + 1) > depth) ++last;
    if (last > index && backUpFirst_) backUpFirst_();

    // Highest index first: deleting an item never moves one still to be
    // visited, and children go before their parents. Each item's own row goes,
    // by its ID. A row that cannot be deleted keeps its item, and so do the
    // categories above it: the row stays where the user can reach it.
    bool failed = false;
    for (int i = last; i >= index; --i) {
        const bool keepsAnItem = !model_.isCommand(i) && model_.hasChildren(model_.itemAt(i));
        if (!keepsAnItem && (model_.isCommand(i) ? library_.deleteCommand(model_.rowId(i))
                                                 : library_.deleteCategory(model_.rowId(i)))) {
            model_.remove(i);
        } else {
            failed = true;
        }
    }
    if (failed) messages_.show("删除失败");
}

}  // namespace quorvane::tree
