#include "hints/hint_index.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "base/ascii.h"

namespace quorvane::hints {
namespace {

// The library's text columns compare ASCII letters without case and every
// other byte as it is, in unsigned order.
unsigned char folded(char c) {
    return static_cast<unsigned char>(base::asciiLower(c));
}

int compareFolded(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = folded(a[i]);
        const unsigned char y = folded(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

std::uint64_t headOf(std::string_view word) {
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i) head = (head << 8) | (i < word.size() ? folded(word[i]) : 0u);
    return head;
}

std::uint16_t clippedLength(std::size_t length) {
    return static_cast<std::uint16_t>(
        std::min<std::size_t>(length, std::numeric_limits<std::uint16_t>::max()));
}

}  // namespace

void HintIndex::add(std::string_view word, std::string_view description) {
    Entry entry;
    entry.head = headOf(word);
    entry.wordLength = clippedLength(word.size());
    entry.word = static_cast<std::uint32_t>(text_.size());
    text_.append(word.substr(0, entry.wordLength));
    entry.descriptionLength = clippedLength(description.size());
    entry.description = static_cast<std::uint32_t>(text_.size());
    text_.append(description.substr(0, entry.descriptionLength));
    longest_ = std::max(longest_, entry.wordLength);
    entries_.push_back(entry);
}

void HintIndex::finish() {
    const auto before = [this](const Entry& a, const Entry& b) {
        return a.head != b.head ? a.head < b.head : compareFolded(word(a), word(b)) < 0;
    };
    // The library reads them in this order already.
    if (!std::is_sorted(entries_.begin(), entries_.end(), before))
        std::stable_sort(entries_.begin(), entries_.end(), before);
}

std::vector<Hint> HintIndex::page(std::string_view prefix, int skip, int count) const {
    if (skip < 0 || count <= 0) return {};
    const auto first = std::partition_point(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return compareFolded(word(entry), prefix) < 0;
    });
    const auto last = std::partition_point(first, entries_.end(), [&](const Entry& entry) {
        return compareFolded(word(entry).substr(0, prefix.size()), prefix) == 0;
    });
    const auto wanted = static_cast<std::size_t>(skip) + static_cast<std::size_t>(count);

    // Only the `wanted` best are ordered: every word shorter than the length
    // the wanted ones reach, and the first ones of that length.
    std::vector<const Entry*> best;
    if (static_cast<std::size_t>(last - first) <= wanted) {
        for (auto it = first; it != last; ++it) best.push_back(&*it);
    } else {
        std::vector<std::size_t> ofLength(std::size_t{longest_} + 1, 0);
        for (auto it = first; it != last; ++it) ++ofLength[it->wordLength];
        std::size_t reach = 0;
        std::size_t shorter = 0;
        while (shorter + ofLength[reach] < wanted) shorter += ofLength[reach++];
        std::size_t ofReach = wanted - shorter;
        best.reserve(wanted);
        for (auto it = first; it != last; ++it) {
            if (it->wordLength < reach) {
                best.push_back(&*it);
            } else if (it->wordLength == reach && ofReach > 0) {
                best.push_back(&*it);
                --ofReach;
            }
        }
    }
    const auto rank = [&](const Entry* entry) {
        const bool exact = entry->wordLength == prefix.size() && word(*entry) == prefix;
        return std::tuple(entry->wordLength, !exact, entry);
    };
    std::sort(best.begin(), best.end(), [&](const Entry* a, const Entry* b) { return rank(a) < rank(b); });

    std::vector<Hint> hints;
    for (std::size_t i = static_cast<std::size_t>(skip); i < best.size() && i < wanted; ++i) {
        const Entry& entry = *best[i];
        hints.push_back({std::string(word(entry)),
                         std::string(text_.data() + entry.description, entry.descriptionLength)});
    }
    return hints;
}

}  // namespace quorvane::hints
