#include "store/category_nesting.h"

#include <deque>
#include <unordered_map>
#include <unordered_set>

namespace quorvane::store {

namespace {

class Nesting {
public:
    explicit Nesting(const std::vector<CategoryRow>& rows) : rows_(rows), placed_(rows.size(), false) {
        for (std::size_t i = 0; i < rows.size(); ++i) byParent_[rows[i].parent].push_back(i);
    }

    std::vector<CategoryPlacement> run() {
        placeChildrenOf(0);
        // What is left hangs from a number no row has, or from a loop of parents.
        std::unordered_set<std::int32_t> numbers;
        for (const CategoryRow& row : rows_) numbers.insert(row.number);
        const auto orphan = [&](std::size_t i) { return numbers.count(rows_[i].parent) == 0; };
        std::size_t nextOrphan = 0;
        std::size_t nextUnplaced = 0;
        for (;;) {
            while (!queue_.empty()) {
                const std::int32_t number = queue_.front();
                queue_.pop_front();
                placeChildrenOf(number);
            }
            while (nextOrphan < rows_.size() && (placed_[nextOrphan] || !orphan(nextOrphan))) ++nextOrphan;
            while (nextUnplaced < rows_.size() && placed_[nextUnplaced]) ++nextUnplaced;
            if (nextOrphan < rows_.size()) {
                place(nextOrphan, std::nullopt);
            } else if (nextUnplaced < rows_.size()) {
                place(nextUnplaced, std::nullopt);
            } else {
                break;
            }
        }
        return std::move(placements_);
    }

private:
    // Rows grouped by parent number once place exactly what rescanning the
    // remaining rows for each queued number would, without the rescans.
    void placeChildrenOf(std::int32_t number) {
        const auto children = byParent_.find(number);
        if (children == byParent_.end()) return;
        // Parent number 0 is the top level, even when some row's number reads as 0.
        std::optional<std::size_t> under;
        if (number != 0) {
            const auto first = firstWithNumber_.find(number);
            if (first != firstWithNumber_.end()) under = first->second;
        }
        for (const std::size_t i : children->second)
            if (!placed_[i]) place(i, under);
    }

    void place(std::size_t row, std::optional<std::size_t> under) {
        const std::size_t placement = placements_.size();
        placements_.push_back({row, under});
        placed_[row] = true;
        // A placement never moves, and children only join at the end of their
        // siblings, so its path of sibling positions orders it in the tree.
        std::vector<std::size_t> path = under ? paths_[*under] : std::vector<std::size_t>{};
        path.push_back(childCount_[under ? *under + 1 : 0]++);
        paths_.push_back(std::move(path));
        childCount_.push_back(0);
        const auto [first, added] = firstWithNumber_.emplace(rows_[row].number, placement);
        if (!added && paths_[placement] < paths_[first->second]) first->second = placement;
        queue_.push_back(rows_[row].number);
    }

    const std::vector<CategoryRow>& rows_;
    std::vector<bool> placed_;
    std::unordered_map<std::int32_t, std::vector<std::size_t>> byParent_;
    std::deque<std::int32_t> queue_;
    std::vector<CategoryPlacement> placements_;
    // By placement: its path from the top, and how many children it has so
    // far (index 0 counts the top level, placement p is at p + 1).
    std::vector<std::vector<std::size_t>> paths_;
    std::vector<std::size_t> childCount_{0};
    // The number's category that comes first in the tree.
    std::unordered_map<std::int32_t, std::size_t> firstWithNumber_;
};

}  // namespace

std::vector<CategoryPlacement> nestCategories(const std::vector<CategoryRow>& rows) {
    return Nesting(rows).run();
}

}  // namespace quorvane::store
