#include "search/search_text.h"

#include <bit>

#include "base/ascii.h"
#include "search/pinyin.h"

namespace quorvane::search {

namespace {

bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isWordByte(char c) {
    return isLower(c) || isUpper(c) || isDigit(c);
}

// The code point at `position` and past it; a byte that starts no valid
// UTF-8 sequence is read alone, as a character without readings.
char32_t nextCharacter(std::string_view text, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position]);
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (position + length > text.size()) length = 1;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[position + i]);
        if ((next & 0xC0) != 0x80) {
            length = 1;
            code = 0xFFFD;
            break;
        }
        code = (code << 6) | (next & 0x3F);
    }
    position += length;
    return code;
}

// Where the hump that starts at `start` of an ASCII word ends.
std::size_t humpEnd(std::string_view word, std::size_t start) {
    std::size_t end = start + 1;
    if (isDigit(word[start])) {
        while (end < word.size() && isDigit(word[end])) ++end;
    } else if (isUpper(word[start]) && end < word.size() && isUpper(word[end])) {
        // An upper-case run ends before the capital of the next hump: "HTTPSend".
        while (end < word.size() && isUpper(word[end]) && !(end + 1 < word.size() && isLower(word[end + 1])))
            ++end;
    } else {
        while (end < word.size() && isLower(word[end])) ++end;
    }
    return end;
}

}  // namespace

std::uint64_t byteBits(std::string_view text) {
    std::uint64_t bits = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(base::asciiLower(c));
        if (isLower(static_cast<char>(byte)))
            bits |= std::uint64_t{1} << (byte - 'a');
        else if (isDigit(static_cast<char>(byte)))
            bits |= std::uint64_t{1} << (26 + byte - '0');
        else
            bits |= std::uint64_t{1} << (36 + byte % 28);
    }
    return bits;
}

Spelling::Spelling(std::string_view text) {
    std::size_t position = 0;
    while (position < text.size()) {
        if (isWordByte(text[position])) {
            std::size_t end = position;
            while (end < text.size() && isWordByte(text[end])) ++end;
            const std::string_view word = text.substr(position, end - position);
            for (std::size_t hump = 0; hump < word.size();) {
                const std::size_t next = humpEnd(word, hump);
                addReading(base::asciiLowered(word.substr(hump, next - hump)));
                endPart();
                hump = next;
            }
            position = end;
            continue;
        }
        const std::vector<std::string_view> readings = pinyinReadings(nextCharacter(text, position));
        for (const std::string_view reading : readings) addReading(reading);
        if (!readings.empty()) endPart();
    }
    letters_.all = byteBits(readings_);
    const auto readingAt = [this](std::size_t index) {
        const std::uint32_t start = index == 0 ? 0 : readingEnds_[index - 1];
        return std::string_view(readings_).substr(start, readingEnds_[index] - start);
    };
    for (std::size_t part = 0, reading = 0; part < partEnds_.size(); ++part) {
        for (; reading < partEnds_[part]; ++reading) {
            const std::string_view spelled = readingAt(reading);
            const std::uint64_t first = byteBits(spelled.substr(0, 1));
            letters_.starts |= first;
            if (part == 0) letters_.firstStarts |= first;
            // A typing begins with two letters of the reading, or its first
            // and the first of a reading of the next part.
            if (spelled.size() >= 2) letters_.startPairs |= pairBit(spelled[0], spelled[1]);
            if (part + 1 < partEnds_.size())
                for (std::size_t next = partEnds_[part]; next < partEnds_[part + 1]; ++next)
                    letters_.startPairs |= pairBit(spelled[0], readingAt(next)[0]);
        }
    }
}

void Spelling::addReading(std::string_view reading) {
    readings_ += reading;
    readingEnds_.push_back(static_cast<std::uint32_t>(readings_.size()));
}

void Spelling::endPart() {
    partEnds_.push_back(static_cast<std::uint32_t>(readingEnds_.size()));
}

Spelling::Match Spelling::match(std::string_view query) const {
    if (query.empty() || query.size() > kLongestQuery || (byteBits(query) & ~letters_.all) != 0)
        return Match::None;
    // Bit p of a set: the first p letters of the query are typed by a chain
    // of parts ending at the part before. Chains may begin at any part; those
    // that began at the first part are followed on their own too.
    const std::uint64_t typed = std::uint64_t{1} << query.size();
    std::uint64_t fromFirst = 1;
    std::uint64_t fromAny = 0;
    bool typedFromLater = false;
    std::size_t reading = 0;
    std::uint32_t readingStart = 0;
    for (const std::uint32_t partEnd : partEnds_) {
        const std::uint64_t starts = fromAny | 1;
        std::uint64_t nextFirst = 0;
        std::uint64_t nextAny = 0;
        for (; reading < partEnd; readingStart = readingEnds_[reading++]) {
            const std::string_view text(readings_.data() + readingStart,
                                        readingEnds_[reading] - readingStart);
            for (std::uint64_t left = starts & (typed - 1); left != 0; left &= left - 1) {
                const auto at = static_cast<std::size_t>(std::countr_zero(left));
                std::size_t common = 0;
                while (common < text.size() && at + common < query.size() &&
                       text[common] == query[at + common])
                    ++common;
                const std::uint64_t reached = ((std::uint64_t{1} << common) - 1) << (at + 1);
                nextAny |= reached;
                if ((fromFirst >> at) & 1) nextFirst |= reached;
            }
        }
        if (nextFirst & typed) return Match::FromFirstPart;
        typedFromLater = typedFromLater || (nextAny & typed) != 0;
        fromFirst = nextFirst;
        fromAny = nextAny;
        if (typedFromLater && fromFirst == 0) break;
    }
    return typedFromLater ? Match::FromLaterPart : Match::None;
}

}  // namespace quorvane::search
