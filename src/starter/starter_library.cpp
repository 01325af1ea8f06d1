#include "starter/starter_library.h"

#include <charconv>

#include "platform/text_codec.h"
#include "store/library_file.h"
#include "store/sql_text.h"

namespace quorvane::starter {

namespace {

// Whether the value fits its column as the library stores it (descriptions
// with their apostrophes escaped).
bool fits(std::string_view stored, store::TextField field) {
    const int width = store::fieldWidth(field);
    return width == 0 || utf8Length(stored) <= static_cast<std::size_t>(width);
}

std::optional<std::string> unescaped(std::string_view field, bool lineBreaksAllowed) {
    std::string text;
    text.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        char c = field[i];
        if (c == '\\') {
            if (++i == field.size()) return std::nullopt;
            switch (field[i]) {
                case 'n':
                    c = '\n';
                    break;
                case 't':
                    c = '\t';
                    break;
                case '\\':
                    c = '\\';
                    break;
                default:
                    return std::nullopt;
            }
            if (c != '\\' && !lineBreaksAllowed) return std::nullopt;
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return std::nullopt;
        }
        text += c;
    }
    return text;
}

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', start)) {
        parts.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    parts.push_back(line.substr(start));
    return parts;
}

class Reader {
public:
    bool line(std::string_view text) {
        const std::vector<std::string_view> parts = fields(text);
        if (!text.empty() && text.front() == '+') return category(parts);
        if (!text.empty() && text.front() == '\t') return command(parts);
        return false;
    }

    std::vector<StarterCategory> take() { return std::move(top_); }

private:
    bool category(const std::vector<std::string_view>& parts) {
        std::size_t depth = 0;
        const std::string_view digits = parts[0].substr(1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), depth);
        if (parts.size() != 3 || error != std::errc() || end != digits.data() + digits.size() || depth == 0 ||
            depth > open_.size() + 1)
            return false;
        std::optional<std::string> name = unescaped(parts[1], false);
        std::optional<std::string> description = unescaped(parts[2], true);
        if (!name || name->empty() || !description || !fits(*name, store::TextField::CategoryName) ||
            !fits(store::escapeDescription(*description), store::TextField::CategoryDescription))
            return false;
        open_.resize(depth - 1);
        std::vector<StarterCategory>& siblings = open_.empty() ? top_ : open_.back()->categories;
        siblings.push_back({std::move(*name), std::move(*description), {}, {}});
        // The parent's vector only grows at its end, past the open path, so
        // the pointers of the path stay valid until the path moves on.
        open_.push_back(&siblings.back());
        return true;
    }

    bool command(const std::vector<std::string_view>& parts) {
        if (parts.size() != 4 || open_.empty()) return false;
        std::optional<std::string> name = unescaped(parts[1], false);
        std::optional<std::string> chineseName = unescaped(parts[2], false);
        std::optional<std::string> description = unescaped(parts[3], true);
        if (!name || name->empty() || !chineseName || !description ||
            !fits(*name, store::TextField::CommandName) || !fits(*chineseName, store::TextField::ChineseName))
            return false;
        open_.back()->commands.push_back(
            {std::move(*name), std::move(*chineseName), std::move(*description)});
        return true;
    }

    std::vector<StarterCategory> top_;
    std::vector<StarterCategory*> open_;  // the path from a top category to the one opened last
};

}  // namespace

std::optional<std::vector<StarterCategory>> parseStarterLibrary(std::string_view text,
                                                                std::size_t* faultyLine) {
    Reader reader;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        ++lineNumber;
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        const bool read = isUtf8(line) && (lineNumber == 1 ? line == kFormatLine : reader.line(line));
        if (!read) {
            if (faultyLine != nullptr) *faultyLine = lineNumber;
            return std::nullopt;
        }
        start = end + 1;
    }
    if (lineNumber == 0) {
        if (faultyLine != nullptr) *faultyLine = 1;
        return std::nullopt;
    }
    return reader.take();
}

}  // namespace quorvane::starter
