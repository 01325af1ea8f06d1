#pragma once
// How the categories of the library nest, decided once for the tree and the
// library file alike: by their parent numbers, breadth-first, siblings in
// row order.
#include <cstddef>
#include <optional>
#include <vector>

#include "store/library.h"

namespace quorvane::store {

struct CategoryPlacement {
    std::size_t row = 0;  // into the rows given
    // The placement it goes under, always an earlier one; none at the top level.
    std::optional<std::size_t> under;
};

// Every row once, parents before children. The top level comes first in row
// order, then the children of the first placed category, of the second, and
// so on. A number held by two categories takes its children under the one
// that comes first in the tree.
//
// A category whose parent is never placed goes to the top level after all
// placed categories, with its own subtree below it: first those whose parent
// number no category has, in row order, then the first row of each loop of
// parents. Every row stays reachable, so it can still be renamed, given
// commands or deleted.
std::vector<CategoryPlacement> nestCategories(const std::vector<CategoryRow>& rows);

}  // namespace quorvane::store
