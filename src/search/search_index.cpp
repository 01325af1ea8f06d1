#include "search/search_index.h"

#include <algorithm>
#include <cstring>

#include "base/ascii.h"
#include "platform/text_codec.h"

namespace quorvane::search {

namespace {

// Replaced and removed texts are dropped from the arenas once they take more
// room than this and more than the texts in use.
constexpr std::size_t kWasteKept = std::size_t{1} << 20;

// Without the spaces around it: ASCII ones, tabs and the ideographic space
// a Chinese input method types.
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kSpaces[] = {" ", "\t", "\u3000"};
    for (bool cut = true; cut;) {
        cut = false;
        for (const std::string_view space : kSpaces) {
            if (text.starts_with(space)) {
                text.remove_prefix(space.size());
                cut = true;
            }
            if (text.ends_with(space)) {
                text.remove_suffix(space.size());
                cut = true;
            }
        }
    }
    return text;
}

// Shorter names first, then by their first bytes: most equal ranks are
// ordered by this number alone.
std::uint64_t sortKeyOf(std::string_view foldedName, std::size_t characters) {
    std::uint64_t key = std::min<std::size_t>(characters, 0xFFFF);
    for (std::size_t i = 0; i < 6; ++i)
        key = (key << 8) | (i < foldedName.size() ? static_cast<unsigned char>(foldedName[i]) : 0u);
    return key;
}

}  // namespace

struct SearchIndex::Query {
    Query(std::string folded, const std::array<std::size_t, 256>& byteCounts)
        : text(std::move(folded)),
          bits(byteBits(text)),
          firstBit(byteBits(text.substr(0, 1))),
          pairBit(text.size() >= 2 ? search::pairBit(text[0], text[1]) : 0) {
        // Descriptions are scanned for the query's rarest byte, then compared.
        for (std::size_t i = 1; i < text.size(); ++i)
            if (byteCounts[static_cast<unsigned char>(text[i])] <
                byteCounts[static_cast<unsigned char>(text[anchor])])
                anchor = i;
    }

    bool inDescription(std::string_view description) const {
        if (description.size() < text.size()) return false;
        const char* at = description.data() + anchor;
        const char* const end = description.data() + description.size() - (text.size() - 1 - anchor);
        while (at < end) {
            at = static_cast<const char*>(std::memchr(at, text[anchor], static_cast<std::size_t>(end - at)));
            if (at == nullptr) return false;
            if (std::memcmp(at - anchor, text.data(), text.size()) == 0) return true;
            ++at;
        }
        return false;
    }

    std::string text;
    std::uint64_t bits;
    std::uint64_t firstBit;
    std::uint64_t pairBit;
    std::size_t anchor = 0;
};

SearchIndex::Span SearchIndex::append(std::string& arena, std::string_view folded) {
    const Span span{static_cast<std::uint32_t>(arena.size()), static_cast<std::uint32_t>(folded.size())};
    arena += folded;
    return span;
}

void SearchIndex::put(const SearchItem& item) {
    std::uint32_t slot = 0;
    if (const auto found = slots_.find(item.key); found != slots_.end()) {
        slot = found->second;
        const Entry& old = entries_[slot];
        wasted_ += old.name.size + old.chineseName.size + old.description.size;
        count(text(descriptions_, old.description), -1);
    } else {
        if (freeSlots_.empty()) {
            slot = static_cast<std::uint32_t>(entries_.size());
            entries_.emplace_back();
            details_.emplace_back();
        } else {
            slot = freeSlots_.back();
            freeSlots_.pop_back();
        }
        slots_.emplace(item.key, slot);
        details_[slot].key = item.key;
        details_[slot].order = nextOrder_++;
    }
    const std::string name = base::asciiLowered(item.name);
    const std::string chineseName = base::asciiLowered(item.chineseName);
    const std::string description = base::asciiLowered(item.description);
    Details& details = details_[slot];
    details.nameSpelling = Spelling(item.name);
    details.chineseSpelling = Spelling(item.chineseName);
    Entry& entry = entries_[slot];
    entry.nameBits = byteBits(name) | byteBits(chineseName);
    entry.descriptionBits = byteBits(description);
    entry.nameLetters = details.nameSpelling.letters();
    entry.chineseLetters = details.chineseSpelling.letters();
    entry.sortKey = sortKeyOf(name, utf8Length(item.name));
    entry.name = append(names_, name);
    entry.chineseName = append(names_, chineseName);
    entry.description = append(descriptions_, description);
    count(description, 1);
    entry.used = true;
    compactIfWasteful();
}

bool SearchIndex::remove(const ItemKey& key) {
    const auto found = slots_.find(key);
    if (found == slots_.end()) return false;
    const std::uint32_t slot = found->second;
    slots_.erase(found);
    const Entry& entry = entries_[slot];
    wasted_ += entry.name.size + entry.chineseName.size + entry.description.size;
    count(text(descriptions_, entry.description), -1);
    entries_[slot] = Entry{};
    details_[slot] = Details{};
    freeSlots_.push_back(slot);
    compactIfWasteful();
    return true;
}

void SearchIndex::count(std::string_view description, int change) {
    for (const char c : description)
        descriptionByteCounts_[static_cast<unsigned char>(c)] += static_cast<std::size_t>(change);
}

void SearchIndex::compactIfWasteful() {
    if (wasted_ <= kWasteKept || wasted_ <= (names_.size() + descriptions_.size()) / 2) return;
    std::string names;
    std::string descriptions;
    for (Entry& entry : entries_) {
        if (!entry.used) continue;
        entry.name = append(names, text(names_, entry.name));
        entry.chineseName = append(names, text(names_, entry.chineseName));
        entry.description = append(descriptions, text(descriptions_, entry.description));
    }
    names_ = std::move(names);
    descriptions_ = std::move(descriptions);
    wasted_ = 0;
}

std::optional<MatchRank> SearchIndex::fieldRank(std::uint32_t slot, bool chinese, const Query& query,
                                                MatchRank worstUseful) const {
    const Entry& entry = entries_[slot];
    const std::string_view name = text(names_, chinese ? entry.chineseName : entry.name);
    if (name == query.text) return MatchRank::Exact;
    if (worstUseful == MatchRank::Exact) return std::nullopt;
    if (name.starts_with(query.text)) return MatchRank::Prefix;
    // The parts are read only when they could earn a useful rank: from the
    // first part they make a prefix, from a later one they are contained.
    const SpellingLetters& letters = chinese ? entry.chineseLetters : entry.nameLetters;
    const bool fromFirst = (query.firstBit & letters.firstStarts) != 0;
    const bool contained =
        worstUseful != MatchRank::Prefix && name.find(query.text) != std::string_view::npos;
    if (!fromFirst && (contained || worstUseful == MatchRank::Prefix))
        return contained ? std::optional(MatchRank::Contains) : std::nullopt;
    Spelling::Match typed = Spelling::Match::None;
    if (query.text.size() == 1) {
        // One letter types a part exactly when a part's reading begins with it.
        typed = fromFirst                                ? Spelling::Match::FromFirstPart
                : (query.firstBit & letters.starts) != 0 ? Spelling::Match::FromLaterPart
                                                         : Spelling::Match::None;
    } else if (letters.mayType(query.bits, query.firstBit, query.pairBit)) {
        const Details& details = details_[slot];
        typed = (chinese ? details.chineseSpelling : details.nameSpelling).match(query.text);
    }
    if (typed == Spelling::Match::FromFirstPart) return MatchRank::Prefix;
    if (worstUseful != MatchRank::Prefix && (typed == Spelling::Match::FromLaterPart || contained))
        return MatchRank::Contains;
    return std::nullopt;
}

std::optional<MatchRank> SearchIndex::nameRank(std::uint32_t slot, const Query& query,
                                               MatchRank worstUseful) const {
    const std::optional<MatchRank> name = fieldRank(slot, false, query, worstUseful);
    if (name == MatchRank::Exact || entries_[slot].chineseName.size == 0) return name;
    // The Chinese name counts only where it ranks better than the name.
    const MatchRank chineseWorst =
        name ? std::min(worstUseful, static_cast<MatchRank>(static_cast<int>(*name) - 1)) : worstUseful;
    const std::optional<MatchRank> chinese = fieldRank(slot, true, query, chineseWorst);
    return chinese ? chinese : name;
}

std::vector<SearchHit> SearchIndex::find(std::string_view query, std::size_t limit) const {
    std::string folded = base::asciiLowered(trimmed(query));
    if (folded.empty() || !isUtf8(folded) || limit == 0) return {};
    const Query prepared(std::move(folded), descriptionByteCounts_);

    struct Found {
        MatchRank rank;
        std::uint64_t sortKey;
        std::uint32_t slot;
    };
    const auto better = [this](const Found& a, const Found& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.sortKey != b.sortKey) return a.sortKey < b.sortKey;
        if (const int order =
                text(names_, entries_[a.slot].name).compare(text(names_, entries_[b.slot].name)))
            return order < 0;
        return details_[a.slot].order < details_[b.slot].order;
    };
    // Only the best `limit` are kept: a rank is no longer useful once the
    // better ones fill the limit, and the kept ones are cut back to the limit
    // now and then, so a short query that matches nearly every item costs
    // little time and room.
    std::vector<Found> found;
    // Hits found at each rank, cut ones too: a cut drops only hits no better
    // than the worst kept, so the rank at which the limit fills stays right.
    std::array<std::size_t, 4> counts{};
    MatchRank worstUseful = MatchRank::Description;
    const auto add = [&](const Found& hit) {
        found.push_back(hit);
        ++counts[static_cast<std::size_t>(hit.rank)];
        if (found.size() >= 4096 && found.size() / 2 > limit) {
            std::nth_element(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(limit), found.end(),
                             better);
            found.resize(limit);
        }
        std::size_t atLeastAsGood = 0;
        for (std::size_t rank = 0; rank < static_cast<std::size_t>(worstUseful); ++rank) {
            atLeastAsGood += counts[rank];
            if (atLeastAsGood >= limit) worstUseful = static_cast<MatchRank>(rank);
        }
    };
    // Items whose description may hold the query, looked at only when the
    // names leave room for them.
    std::vector<std::uint32_t> described;
    for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) {
        const Entry& entry = entries_[slot];
        if (!entry.used) continue;
        const bool named = (prepared.bits & ~entry.nameBits) == 0 ||
                           entry.nameLetters.mayType(prepared.bits, prepared.firstBit, prepared.pairBit) ||
                           entry.chineseLetters.mayType(prepared.bits, prepared.firstBit, prepared.pairBit);
        if (const std::optional<MatchRank> rank =
                named ? nameRank(slot, prepared, worstUseful) : std::nullopt)
            add({*rank, entry.sortKey, slot});
        else if (worstUseful == MatchRank::Description && (prepared.bits & ~entry.descriptionBits) == 0)
            described.push_back(slot);
    }
    // Description matches rank last: not needed when the names fill the limit.
    for (const std::uint32_t slot :
         worstUseful == MatchRank::Description ? described : std::vector<std::uint32_t>{}) {
        if (prepared.inDescription(text(descriptions_, entries_[slot].description)))
            add({MatchRank::Description, entries_[slot].sortKey, slot});
    }

    const auto kept = static_cast<std::ptrdiff_t>(std::min(limit, found.size()));
    std::nth_element(found.begin(), found.begin() + kept, found.end(), better);
    std::sort(found.begin(), found.begin() + kept, better);
    std::vector<SearchHit> hits;
    hits.reserve(static_cast<std::size_t>(kept));
    for (auto i = found.begin(); i != found.begin() + kept; ++i)
        hits.push_back({details_[i->slot].key, i->rank});
    return hits;
}

}  // namespace quorvane::search
