#include "hints/hint_lookup.h"

#include <string>

#include "hints/hint_popup_design.h"
#include "store/db_connection.h"

namespace quorvane::hints {

void HintLookup::refresh() {
    const std::optional<store::ContentVersion> version = library_.contentVersion();
    if (!version || version == readAt_) return;
    HintIndex fresh;
    // Runs on the panel's thread: a library another program is writing is
    // not waited for. A failure is tried again at the next call.
    const store::Status read = library_.readHintWords(
        [&fresh](std::string_view word, std::string_view description) { fresh.add(word, description); },
        false);
    if (!read) return;
    fresh.finish();
    index_ = std::move(fresh);
    readAt_ = version;
}

std::vector<Hint> HintLookup::page(std::string_view word, int skip) const {
    return index_.page(word, skip, kRowsPerPage);
}

}  // namespace quorvane::hints
