#pragma once
// How a name is typed when it is searched for.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::search {

// The bytes a text holds, as bits: one for each letter and digit, the other
// bytes sharing the rest. A text can only hold another whose bits it has.
std::uint64_t byteBits(std::string_view text);

// What a name's letters tell of a query, without reading its parts.
struct SpellingLetters {
    std::uint64_t all = 0;          // byteBits of every letter the parts are typed with
    std::uint64_t starts = 0;       // of the letters a part's readings begin with
    std::uint64_t firstStarts = 0;  // of the letters the first part's readings begin with
    std::uint64_t startPairs = 0;   // pairBit of the two letters any typing can begin with

    // Whether parts could type a query of `bits` that begins with the letter
    // of `first` and, when it has two letters or more, the pair of `pair`.
    bool mayType(std::uint64_t bits, std::uint64_t first, std::uint64_t pair) const {
        return (bits & ~all) == 0 && (first & starts) != 0 && (pair == 0 || (pair & startPairs) != 0);
    }
};

// One of 64 bits for a pair of letters.
inline std::uint64_t pairBit(char first, char second) {
    return std::uint64_t{1} << ((static_cast<unsigned char>(first) * 31u +
                                 static_cast<unsigned char>(second)) %
                                64u);
}

// A name as parts that can each be typed on their own: the camel humps and
// digit runs of its ASCII words ("GetWindowTextA": get, window, text, a;
// "push_back": push, back) and its Chinese characters, each typed as one of
// its pinyin readings. Other characters only separate parts.
class Spelling {
public:
    enum class Match { None, FromFirstPart, FromLaterPart };

    explicit Spelling(std::string_view text);

    // Whether `query` (lower case) is typed by consecutive parts, each as a
    // non-empty beginning of one of its readings: "gwt", "getwt" and "texta"
    // spell GetWindowTextA; "qck", "quchuangkou", "quchuang" and "chuangk"
    // spell 取窗口文本. Queries longer than kLongestQuery never match.
    Match match(std::string_view query) const;
    const SpellingLetters& letters() const { return letters_; }

    static constexpr std::size_t kLongestQuery = 63;

private:
    void addReading(std::string_view reading);
    void endPart();

    std::string readings_;                    // every part's readings, one after another
    std::vector<std::uint32_t> readingEnds_;  // where each reading ends in readings_
    std::vector<std::uint32_t> partEnds_;     // where each part's readings end in readingEnds_
    SpellingLetters letters_;
};

}  // namespace quorvane::search
