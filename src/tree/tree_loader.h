#pragma once
#include "settings/settings_file.h"
#include "store/library.h"
#include "tree/tree_model.h"

namespace quorvane::tree {

// Fills an empty model from the library, once at start-up: the categories
// nested as store::nestCategories places them, each with its subcategories
// first and then its commands; the category saved at the last shut-down is
// opened again with all its ancestors. Nothing is selected afterwards.
// The same tree without opening anything: false when the library could not
// be read or has no categories.
bool fillCommandTree(TreeModel& model, store::Library& library);
void loadCommandTree(TreeModel& model, store::Library& library, const settings::SettingsFile& settings);

}  // namespace quorvane::tree
