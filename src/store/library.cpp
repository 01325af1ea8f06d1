#include "store/library.h"

#include <charconv>

#include "platform/decimal_text.h"
#include "store/library_schema.h"
#include "store/sql_text.h"

namespace quorvane::store {

namespace {

// The columns each write names, in the order its values come.
const std::string kCategoryFields = std::string(kCategoryNameColumn) + "," + kCategoryNumberColumn + "," +
                                    kCategoryParentColumn + "," + kDescriptionColumn;
const std::string kCommandFields = std::string(kCommandNameColumn) + "," + kChineseNameColumn + "," +
                                   kCommandCategoryColumn + "," + kDescriptionColumn;
const std::string kHintFields = std::string(kHintWordColumn) + "," + kDescriptionColumn;

// Row order is the key's order, whatever index the engine would scan.
const std::string kInRowOrder = std::string("1 order by ") + kIdColumn;

std::string idCondition(std::int64_t id) {
    return std::string(kIdColumn) + "=" + std::to_string(id);
}

std::string assignment(const char* column, std::string_view value) {
    return std::string(column) + "=" + sqlQuote(value);
}

std::int64_t rowIdOf(std::string_view text) {
    std::int64_t id = 0;
    std::from_chars(text.data(), text.data() + text.size(), id);
    return id;
}

std::string columns(std::initializer_list<const char*> names) {
    std::string list;
    for (const char* name : names) {
        if (!list.empty()) list += ',';
        list += name;
    }
    return list;
}

}  // namespace

Status Library::open(const std::filesystem::path& path, const std::string& password) {
    if (records_.Open(connection_, path, password)) return Done{};
    return failure();
}

void Library::close() {
    records_.CloseQuery();
    records_.Close();
}

Status Library::failure() {
    DbError error = records_.lastError();
    if (error.message.empty()) error.message = "not exactly one row changed";
    return error;
}

Status Library::oneRowChanged(bool executed) {
    if (executed && records_.changes() == 1) return Done{};
    return failure();
}

Result<std::int64_t> Library::inserted(bool executed) {
    if (executed && records_.changes() == 1) return records_.lastInsertedId();
    return failure().error();
}

Result<std::vector<CategoryRow>> Library::categories(bool withDescriptions) {
    records_.clearError();
    std::vector<CategoryRow> rows;
    const std::string fields =
        withDescriptions
            ? columns({kIdColumn, kCategoryNameColumn, kCategoryNumberColumn, kCategoryParentColumn,
                       kDescriptionColumn})
            : columns({kIdColumn, kCategoryNameColumn, kCategoryNumberColumn, kCategoryParentColumn});
    const bool read = records_.ReadRows(kCategoryTable, fields, kInRowOrder, [&](const auto& row) {
        CategoryRow& category = rows.emplace_back();
        category.id = rowIdOf(row[0]);
        category.name = row[1];
        category.number = toInteger(row[2]);
        category.parent = toInteger(row[3]);
        if (withDescriptions) category.description = unescapeDescription(row[4]);
    });
    if (!read) return failure().error();
    return rows;
}

Result<std::vector<CommandRow>> Library::commands(bool withDescriptions) {
    records_.clearError();
    std::vector<CommandRow> rows;
    const std::string fields =
        withDescriptions
            ? columns({kIdColumn, kCommandNameColumn, kChineseNameColumn, kCommandCategoryColumn,
                       kDescriptionColumn})
            : columns({kIdColumn, kCommandNameColumn, kChineseNameColumn, kCommandCategoryColumn});
    const bool read = records_.ReadRows(kCommandTable, fields, kInRowOrder, [&](const auto& row) {
        CommandRow& command = rows.emplace_back();
        command.id = rowIdOf(row[0]);
        command.name = row[1];
        command.chineseName = row[2];
        command.category = row[3];
        if (withDescriptions) command.description = unescapeDescription(row[4]);
    });
    if (!read) return failure().error();
    return rows;
}

Result<CommandRow> Library::command(std::int64_t id) {
    records_.clearError();
    std::optional<CommandRow> found;
    const bool read = records_.ReadRows(kCommandTable,
                                        columns({kIdColumn, kCommandNameColumn, kChineseNameColumn,
                                                 kCommandCategoryColumn, kDescriptionColumn}),
                                        idCondition(id), [&](const auto& row) {
                                            if (!found)
                                                found = CommandRow{rowIdOf(row[0]), std::string(row[1]),
                                                                   std::string(row[2]), std::string(row[3]),
                                                                   unescapeDescription(row[4])};
                                        });
    if (!read) return failure().error();
    if (!found) return DbError{0, "no such row"};
    return std::move(*found);
}

Result<std::string> Library::description(const char* table, std::int64_t id) {
    records_.clearError();
    std::optional<std::string> found;
    const bool read = records_.ReadRows(table, kDescriptionColumn, idCondition(id), [&](const auto& row) {
        if (!found) found = unescapeDescription(row[0]);
    });
    if (!read) return failure().error();
    if (!found) return DbError{0, "no such row"};
    return std::move(*found);
}

Result<std::string> Library::categoryDescription(std::int64_t id) {
    return description(kCategoryTable, id);
}

Result<std::string> Library::commandDescription(std::int64_t id) {
    return description(kCommandTable, id);
}

Result<std::int64_t> Library::addCategory(const CategoryFields& fields) {
    records_.clearError();
    return inserted(records_.Insert(
        kCategoryTable, kCategoryFields,
        sqlValueList({fields.name, std::to_string(fields.number), std::to_string(fields.parent),
                      escapeDescription(fields.description)})));
}

Status Library::updateRow(const char* table, std::int64_t id, const std::string& assignments) {
    records_.clearError();
    return oneRowChanged(records_.Update(table, assignments, idCondition(id)));
}

Status Library::deleteRow(const char* table, std::int64_t id) {
    records_.clearError();
    return oneRowChanged(records_.DeleteWhere(table, idCondition(id)));
}

Status Library::renameCategory(std::int64_t id, std::string_view name) {
    return updateRow(kCategoryTable, id, assignment(kCategoryNameColumn, name));
}

Status Library::describeCategory(std::int64_t id, std::string_view description) {
    return updateRow(kCategoryTable, id, assignment(kDescriptionColumn, escapeDescription(description)));
}

Status Library::deleteCategory(std::int64_t id) {
    return deleteRow(kCategoryTable, id);
}

Result<bool> Library::commandNameExists(std::string_view name) {
    records_.clearError();
    const bool exists =
        records_.Exists(kCommandTable, kCommandNameColumn, assignment(kCommandNameColumn, name));
    if (records_.failed()) return failure().error();
    return exists;
}

Result<std::int64_t> Library::addCommand(const CommandFields& fields) {
    records_.clearError();
    return inserted(
        records_.Insert(kCommandTable, kCommandFields,
                        sqlValueList({fields.name, fields.chineseName, std::to_string(fields.category),
                                      escapeDescription(fields.description)})));
}

Status Library::updateCommand(std::int64_t id, const CommandFields& fields) {
    const std::string assignments = assignment(kCommandNameColumn, fields.name) + "," +
                                    assignment(kChineseNameColumn, fields.chineseName) + "," +
                                    assignment(kCommandCategoryColumn, std::to_string(fields.category)) +
                                    "," +
                                    assignment(kDescriptionColumn, escapeDescription(fields.description));
    return updateRow(kCommandTable, id, assignments);
}

Status Library::deleteCommand(std::int64_t id) {
    return deleteRow(kCommandTable, id);
}

Status Library::readHintWords(const std::function<void(std::string_view, std::string_view)>& each,
                              bool wait) {
    records_.clearError();
    if (!wait) records_.setBusyTimeout(0);
    const bool read = records_.ReadRows(kHintTable, kHintFields, kInRowOrder,
                                        [&](const auto& row) { each(row[0], row[1]); });
    if (!wait) records_.setBusyTimeout(kBusyTimeoutMs);
    if (!read) return failure();
    return Done{};
}

Result<bool> Library::hintWordExists(std::string_view word) {
    records_.clearError();
    const bool exists = records_.Exists(kHintTable, kHintWordColumn, assignment(kHintWordColumn, word));
    if (records_.failed()) return failure().error();
    return exists;
}

Status Library::addHintWord(const HintWord& hint) {
    records_.clearError();
    return oneRowChanged(
        records_.Insert(kHintTable, kHintFields, sqlValueList({hint.word, hint.description})));
}

Status Library::addHintWords(const std::vector<HintWord>& words) {
    return inTransaction([&]() -> Status {
        for (const HintWord& hint : words)
            if (Status added = addHintWord(hint); !added) return added;
        return Done{};
    });
}

Status Library::inTransaction(const std::function<Status()>& writes) {
    records_.clearError();
    if (!records_.beginTransaction()) return failure();
    Status written = writes();
    if (written && !records_.commitTransaction()) written = failure();
    if (!written) records_.rollbackTransaction();
    return written;
}

}  // namespace quorvane::store
