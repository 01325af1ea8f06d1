#pragma once
// The hint words of the library, read into memory off the keyboard hook's
// path and read again whenever the library has changed; a page of the words
// that begin with the letters typed is then found without the library.
#include <optional>
#include <string_view>
#include <vector>

#include "hints/hint_index.h"
#include "store/library.h"

namespace quorvane::hints {

class HintLookup {
public:
    explicit HintLookup(store::Library& library) : library_(library) {}

    // Reads the words again when the library has changed since they were
    // last read. A library that cannot be read at once (another program
    // holds it, or it is damaged) keeps the words read before, and is tried
    // again at the next call.
    void refresh();

    // Up to kRowsPerPage words beginning with `word`, after the first `skip`
    // of them, best first (HintIndex).
    std::vector<Hint> page(std::string_view word, int skip) const;

private:
    store::Library& library_;
    HintIndex index_;
    std::optional<store::ContentVersion> readAt_;
};

}  // namespace quorvane::hints
