#include "snippets/snippet_files.h"

#include <algorithm>

#include "base/ascii.h"
#include "platform/text_codec.h"
#include "snippets/snippet_file_parts.h"
#include "store/library_file.h"

namespace quorvane::snippets {

namespace detail {

namespace {

std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A value over its column's width, said with the column's name.
std::optional<std::string> tooWide(std::string_view value, store::TextField field, const char* what) {
    const int width = store::fieldWidth(field);
    const std::size_t length = characters(value);
    if (width <= 0 || length <= static_cast<std::size_t>(width)) return std::nullopt;
    return std::string(what) + "有 " + std::to_string(length) + " 个字符，超过上限 " + std::to_string(width);
}

}  // namespace

std::size_t lineAt(std::string_view text, std::ptrdiff_t offset) {
    const std::string_view before = text.substr(0, offset > 0 ? static_cast<std::size_t>(offset) : 0);
    return static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
}

std::string atLine(std::size_t line, std::string_view what) {
    return "第 " + std::to_string(line) + " 行：" + std::string(what);
}

SnippetFileRead refused(std::string problem) {
    return {std::nullopt, std::move(problem)};
}

std::string withCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out += "\r\n";
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(kSpace) + 1 - first));
}

std::optional<std::string> commandProblem(const SnippetCommand& command) {
    for (const std::string* value : {&command.name, &command.chineseName, &command.description})
        if (value->find('\0') != std::string::npos) return "含有 NUL 字符";
    if (auto problem = tooWide(command.name, store::TextField::CommandName, "命令名")) return problem;
    return tooWide(command.chineseName, store::TextField::ChineseName, "中文名");
}

}  // namespace detail

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The first line that is not UTF-8 or holds a NUL, which no text column can keep.
std::optional<std::string> encodingProblem(std::string_view text) {
    std::size_t line = 1;
    for (std::size_t start = 0; start <= text.size(); ++line) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view each = text.substr(start, end - start);
        if (!isUtf8(each)) return detail::atLine(line, "不是 UTF-8 文本（请把文件另存为 UTF-8）");
        if (each.find('\0') != std::string_view::npos) return detail::atLine(line, "含有 NUL 字符");
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace

std::string categoryNameOfFile(std::string_view fileName) {
    const std::size_t slash = fileName.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

SnippetFileRead readSnippetFile(SnippetFileKind kind, std::string_view fileName, std::string_view bytes) {
    if (bytes.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark)
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    if (std::optional<std::string> problem = encodingProblem(bytes))
        return detail::refused(std::move(*problem));
    const std::string category = categoryNameOfFile(fileName);
    if (category.empty()) return detail::refused("文件名不能用作分类名");
    if (!isUtf8(category)) return detail::refused("文件名不是 UTF-8 文本");
    if (auto problem = detail::tooWide(category, store::TextField::CategoryName, "分类名（文件名）"))
        return detail::refused(std::move(*problem));
    SnippetFileRead read = kind == SnippetFileKind::VsCode
                               ? detail::readVsCodeSnippets(category, bytes)
                               : detail::readVisualStudioSnippets(category, bytes);
    if (read.category && read.category->commands.empty()) return detail::refused("文件中没有片段");
    return read;
}

std::optional<SnippetFileKind> snippetFileKind(std::string_view fileName, std::string_view bytes) {
    if (base::endsWithIgnoringAsciiCase(fileName, ".code-snippets")) return SnippetFileKind::VsCode;
    if (base::endsWithIgnoringAsciiCase(fileName, ".snippet")) return SnippetFileKind::VisualStudio;
    if (base::endsWithIgnoringAsciiCase(fileName, ".json") && detail::holdsVsCodeSnippets(bytes))
        return SnippetFileKind::VsCode;
    return std::nullopt;
}

}  // namespace quorvane::snippets
