#pragma once
// The category window: the name and description of a new category, or the
// new description of an existing one.
#include <optional>
#include <string>

#include "platform/form.h"
#include "platform/messages.h"

namespace quorvane::tree {

namespace category_window_ids {
inline constexpr int Ok = 1;
inline constexpr int Cancel = kCloseFormId;
inline constexpr int Name = 1501;
inline constexpr int Description = 1502;
}  // namespace category_window_ids

inline constexpr char kAddCategoryCaption[] = "添加分类";
inline constexpr char kEditCategoryDescriptionCaption[] = "修改分类说明";

FormLayout categoryForm();

struct CategoryInput {
    std::string name;
    std::string description;
};

// Shows the window modally. An `initial` without a name opens it to add a
// category, with empty boxes; one with a name opens it to change that
// category's description, the name shown but not editable. What the user
// confirmed with "确定"; nullopt when the window was closed otherwise. In
// add mode a blank name is refused and the window stays open.
std::optional<CategoryInput> askCategory(FormHost& forms, Messages& messages, const CategoryInput& initial);

}  // namespace quorvane::tree
