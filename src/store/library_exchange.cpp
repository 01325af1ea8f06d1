#include "store/library_exchange.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "platform/decimal_text.h"
#include "platform/utf8_path.h"
#include "settings/file_io.h"
#include "store/category_nesting.h"
#include "store/sql_text.h"

namespace quorvane::store {

namespace fs = std::filesystem;

namespace {

std::string readProblem(const DbError& error) {
    return "读取命令数据库失败（" + error.message + "）";
}

std::string writeProblem(const DbError& error) {
    return "写入命令数据库失败（" + error.message + "）";
}

// The categories nested as the tree shows them, turned into the file's
// nesting, each with the commands the tree shows under it.
class DocumentBuilder {
public:
    DocumentBuilder(const std::vector<CategoryRow>& categories, std::vector<CommandRow> commands)
        : categories_(categories), placements_(nestCategories(categories)), children_(placements_.size()) {
        for (std::size_t p = 0; p < placements_.size(); ++p)
            (placements_[p].under ? children_[*placements_[p].under] : top_).push_back(p);
        for (CommandRow& command : commands) {
            const std::string category = command.category;
            byCategory_[category].push_back(std::move(command));
        }
    }

    bool build(std::vector<CategoryEntry>& out) {
        for (const std::size_t top : top_)
            if (!category(top, 1, out.emplace_back())) return false;
        return true;
    }

    ExportCounts counts;
    std::string problem;

private:
    bool category(std::size_t placement, int depth, CategoryEntry& out) {
        const CategoryRow& row = categories_[placements_[placement].row];
        // Deeper than a file may be: the file could not be imported again.
        if (depth > kCategoryDepthLimit) {
            problem = "分类“" + row.name + "”嵌套超过 " + std::to_string(kCategoryDepthLimit) + " 层";
            return false;
        }
        out.name = row.name;
        out.description = row.description;
        ++counts.categories;
        // Subcategories first, as the tree lists them.
        for (const std::size_t child : children_[placement])
            if (!category(child, depth + 1, out.subcategories.emplace_back())) return false;
        // Two categories of one number show the same rows: each row goes once.
        const auto found = byCategory_.find(std::to_string(row.number));
        if (found == byCategory_.end()) return true;
        for (CommandRow& command : found->second)
            out.commands.push_back(
                {std::move(command.name), std::move(command.chineseName), std::move(command.description)});
        counts.commands += static_cast<int>(found->second.size());
        byCategory_.erase(found);
        return true;
    }

    const std::vector<CategoryRow>& categories_;
    std::vector<CategoryPlacement> placements_;
    std::vector<std::vector<std::size_t>> children_;
    std::vector<std::size_t> top_;
    // Commands by the category text they name, each list in row order.
    std::unordered_map<std::string, std::vector<CommandRow>> byCategory_;
};

}  // namespace

ExportResult exportLibrary(Library& library, const fs::path& file) {
    ExportResult result;
    const Result<std::vector<CategoryRow>> categories = library.categories(true);
    if (!categories) {
        result.problem = readProblem(categories.error());
        return result;
    }
    Result<std::vector<CommandRow>> commands = library.commands(true);
    if (!commands) {
        result.problem = readProblem(commands.error());
        return result;
    }
    LibraryDocument document;
    const Status hints = library.readHintWords([&](std::string_view word, std::string_view description) {
        document.hints.push_back({std::string(word), std::string(description)});
    });
    if (!hints) {
        result.problem = readProblem(hints.error());
        return result;
    }

    const std::size_t commandRows = commands->size();
    DocumentBuilder builder(*categories, std::move(*commands));
    if (!builder.build(document.categories)) {
        result.problem = builder.problem;
        return result;
    }
    result.counts = builder.counts;
    result.counts.hints = static_cast<int>(document.hints.size());
    result.counts.commandsWithoutCategory = static_cast<int>(commandRows) - result.counts.commands;

    const WrittenDocument written = writeLibraryDocument(document);
    if (!written.problem.empty()) {
        result.problem = written.problem;
        return result;
    }
    // The new file is complete on the disk before it takes the old one's name.
    const bool replaced = settings::writeThenRename(file, ".part", [&](const fs::path& partial) {
        return settings::writeNewFile(partial, written.json);
    });
    if (!replaced) {
        result.problem = "无法写入文件 " + utf8Of(file);
        return result;
    }
    result.exported = true;
    return result;
}

ReadDocument readLibraryFile(const fs::path& file) {
    ReadDocument read;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || !in) {
        read.problem = "无法读取文件 " + utf8Of(file);
        return read;
    }
    if (size > kLibraryFileLimit) {
        read.problem = "文件有 " + std::to_string(size) + " 字节，超过上限 " +
                       std::to_string(kLibraryFileLimit) + " 字节";
        return read;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    // A file that grew after its size was read is cut at the limit's check, not beyond.
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size())) ||
        in.peek() != std::char_traits<char>::eof()) {
        read.problem = "无法完整读取文件 " + utf8Of(file);
        return read;
    }
    return readLibraryDocument(text);
}

namespace {

// What the library holds before the import, keyed as its columns compare.
struct ExistingLibrary {
    // Category number by (parent number, name).
    std::map<std::pair<std::int32_t, std::string>, std::int32_t> categories;
    std::int64_t largestNumber = 0;
    // (category number, command name)
    std::set<std::pair<std::int32_t, std::string>> commands;
    std::set<std::string> hints;
};

// Empty `problem` when it was read.
ExistingLibrary readExisting(Library& library, std::string& problem) {
    ExistingLibrary existing;
    const Result<std::vector<CategoryRow>> categories = library.categories();
    if (!categories) {
        problem = readProblem(categories.error());
        return existing;
    }
    for (const CategoryRow& row : *categories) {
        // The first row of a name under a parent is the one matched, as the tree shows it first.
        existing.categories.emplace(std::make_pair(row.parent, nocaseKey(row.name)), row.number);
        existing.largestNumber = std::max<std::int64_t>(existing.largestNumber, row.number);
    }
    const Result<std::vector<CommandRow>> commands = library.commands();
    if (!commands) {
        problem = readProblem(commands.error());
        return existing;
    }
    for (const CommandRow& row : *commands)
        existing.commands.emplace(toInteger(row.category), nocaseKey(row.name));
    const Status hints = library.readHintWords(
        [&](std::string_view word, std::string_view) { existing.hints.insert(nocaseKey(word)); });
    if (!hints) problem = readProblem(hints.error());
    return existing;
}

class Merger {
public:
    Merger(Library& library, ExistingLibrary existing, ImportResult& result)
        : library_(library), existing_(std::move(existing)), result_(result) {}

    bool categories(const std::vector<CategoryEntry>& entries, std::int32_t parentNumber) {
        for (const CategoryEntry& entry : entries) {
            const auto key = std::make_pair(parentNumber, nocaseKey(entry.name));
            std::int32_t number = 0;
            if (const auto found = existing_.categories.find(key); found != existing_.categories.end()) {
                number = found->second;
                ++result_.counts.categoriesSkipped;
            } else {
                if (existing_.largestNumber >= std::numeric_limits<std::int32_t>::max()) {
                    result_.problem = "分类编号已用尽";
                    return false;
                }
                number = static_cast<std::int32_t>(++existing_.largestNumber);
                const Result<std::int64_t> added =
                    library_.addCategory({entry.name, number, parentNumber, entry.description});
                if (!added) return writeFailed(added.error());
                existing_.categories.emplace(key, number);
                result_.categories.push_back({*added, entry.name, number, parentNumber});
                ++result_.counts.categoriesAdded;
            }
            if (!commands(entry.commands, number) || !categories(entry.subcategories, number)) return false;
        }
        return true;
    }

    bool hints(const std::vector<HintWord>& entries) {
        for (const HintWord& entry : entries) {
            if (!existing_.hints.insert(nocaseKey(entry.word)).second) {
                ++result_.counts.hintsSkipped;
                continue;
            }
            if (const Status added = library_.addHintWord(entry); !added) return writeFailed(added.error());
            ++result_.counts.hintsAdded;
        }
        return true;
    }

private:
    bool commands(const std::vector<CommandEntry>& entries, std::int32_t category) {
        for (const CommandEntry& entry : entries) {
            if (!existing_.commands.emplace(category, nocaseKey(entry.name)).second) {
                ++result_.counts.commandsSkipped;
                continue;
            }
            const Result<std::int64_t> added =
                library_.addCommand({entry.name, entry.chineseName, category, entry.description});
            if (!added) return writeFailed(added.error());
            result_.commands.push_back({*added, entry.name, entry.chineseName, category});
            ++result_.counts.commandsAdded;
        }
        return true;
    }

    bool writeFailed(const DbError& error) {
        result_.problem = writeProblem(error);
        return false;
    }

    Library& library_;
    ExistingLibrary existing_;
    ImportResult& result_;
};

}  // namespace

ImportResult importLibrary(Library& library, const LibraryDocument& document) {
    ImportResult result;
    bool began = false;
    const Status merged = library.inTransaction([&]() -> Status {
        began = true;
        // Read inside the transaction: nobody can add a row between the look and the write.
        ExistingLibrary existing = readExisting(library, result.problem);
        if (!result.problem.empty()) return DbError{0, result.problem};
        Merger merger(library, std::move(existing), result);
        if (!merger.categories(document.categories, 0) || !merger.hints(document.hints))
            return DbError{0, result.problem};
        return Done{};
    });
    if (!merged) {
        std::string problem = std::move(result.problem);
        if (problem.empty())
            problem = began ? writeProblem(merged.error())
                            : "无法开始写入命令数据库（" + merged.error().message + "）";
        result = ImportResult{};
        result.problem = std::move(problem);
        return result;
    }
    result.imported = true;
    return result;
}

std::string exportSummary(const ExportCounts& counts, const fs::path& file) {
    std::string text = "已导出 " + std::to_string(counts.categories) + " 个分类、" +
                       std::to_string(counts.commands) + " 个命令、" + std::to_string(counts.hints) +
                       " 个提示词到 " + utf8Of(file);
    if (counts.commandsWithoutCategory > 0)
        text += "；" + std::to_string(counts.commandsWithoutCategory) + " 个命令不属于任何分类，未导出";
    return text;
}

std::string importSummary(const ImportCounts& c) {
    const auto pair = [](const char* what, int added, int skipped) {
        return std::string(what) + "添加 " + std::to_string(added) + " 个、跳过 " + std::to_string(skipped) +
               " 个";
    };
    return "已导入：" + pair("分类", c.categoriesAdded, c.categoriesSkipped) + "；" +
           pair("命令", c.commandsAdded, c.commandsSkipped) + "；" +
           pair("提示词", c.hintsAdded, c.hintsSkipped);
}

}  // namespace quorvane::store
