#pragma once
// Whole numbers written as text, read the way the C runtime's atoi reads
// them: the settings file and the library's number columns both hold such
// text, and a malformed value must read as it always did.
#include <climits>
#include <string_view>

namespace quorvane {

// Leading blanks and a sign, then digits up to the first other character;
// no digits read as 0, and a value past the int range sticks at its limit.
inline int toInteger(std::string_view text) {
    std::size_t i = 0;
    // The blanks atoi skips in the C locale.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulated towards the sign's side so INT_MIN fits; overflow sticks at
    // the limit, as the Windows runtime's atoi does.
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        value = value * 10 + (negative ? -digit : digit);
        if (value > INT_MAX) return INT_MAX;
        if (value < INT_MIN) return INT_MIN;
    }
    return static_cast<int>(value);
}

}  // namespace quorvane
