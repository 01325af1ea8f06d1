#pragma once
// Case without regard to ASCII letters, the one rule behind the library's text
// columns, the settings file's names, window class names and file endings.
// Only 'A'..'Z' fold: the bytes of UTF-8 multi-byte characters are never
// ASCII, so Chinese text passes through as it is.
#include <algorithm>
#include <string>
#include <string_view>

namespace quorvane::base {

constexpr char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string asciiLowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) c = asciiLower(c);
    return lowered;
}

inline bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

inline bool endsWithIgnoringAsciiCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && equalsIgnoringAsciiCase(text.substr(text.size() - end.size()), end);
}

}  // namespace quorvane::base
