#include "tree/tree_loader.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "settings/settings_keys.h"
#include "store/category_nesting.h"

namespace quorvane::tree {

namespace {

void placeCategories(TreeModel& model, std::vector<store::CategoryRow>& rows) {
    std::vector<TreeItemId> items;
    items.reserve(rows.size());
    for (const store::CategoryPlacement& placement : store::nestCategories(rows)) {
        store::CategoryRow& row = rows[placement.row];
        const TreeItemId under = placement.under ? items[*placement.under] : TreeItemId::None;
        items.push_back(model.addChild(under, std::move(row.name), ItemKind::Category, row.number, row.id));
    }
}

struct CommandItem {
    std::string label;
    std::int64_t id = 0;
};

// One pass over the commands instead of one query per category: the same
// rows in the same order (a category's query matches its decimal number
// exactly, since case folding cannot change digits, and returns its rows in
// row order like the whole table does), without thousands of statements
// and scattered page reads.
void hangCommands(TreeModel& model, std::vector<store::CommandRow> rows) {
    std::unordered_map<std::string, std::vector<CommandItem>> byCategory;
    for (store::CommandRow& row : rows)
        byCategory[std::move(row.category)].push_back({commandLabel(row.name, row.chineseName), row.id});
    model.reserve(model.count() + static_cast<int>(rows.size()));
    // Downwards, so that commands added under k never move an item still to be visited.
    for (int k = model.count() - 1; k >= 0; --k) {
        const auto found = byCategory.find(std::to_string(model.categoryNumber(k)));
        if (found == byCategory.end()) continue;
        for (const CommandItem& item : found->second) model.add(k, item.label, ItemKind::Command, 0, item.id);
    }
}

void expandSavedCategory(TreeModel& model, const std::string& saved) {
    if (saved.empty()) return;
    const std::int32_t number = toInteger(saved);
    // 0 (or no number at all) names no category the program makes.
    if (number == 0) return;
    for (int item = model.findItemByCategoryNumber(number); item >= 0; item = model.parent(item))
        model.expand(item);
}

}  // namespace

bool fillCommandTree(TreeModel& model, store::Library& library) {
    store::Result<std::vector<store::CategoryRow>> categories = library.categories();
    if (!categories || categories->empty()) return false;
    placeCategories(model, *categories);
    store::Result<std::vector<store::CommandRow>> commands = library.commands();
    if (!commands) return false;
    hangCommands(model, std::move(*commands));
    return true;
}

void loadCommandTree(TreeModel& model, store::Library& library, const settings::SettingsFile& settings) {
    if (fillCommandTree(model, library))
        expandSavedCategory(model, settings.readOption(settings::kExpandedCategoryKey));
}

}  // namespace quorvane::tree
