#include "store/library_file.h"

#include <sqlite3.h>

#include <string_view>
#include <vector>

#include "platform/utf8_path.h"
#include "settings/file_io.h"
#include "store/library_check.h"
#include "store/library_schema.h"

namespace quorvane::store {

namespace {

// A column of a library table. width 0 is MEMO: text without a limit.
struct Column {
    std::string_view name;
    int width;
};

struct TableDefinition {
    std::string_view name;
    std::vector<Column> columns;
};

const std::vector<TableDefinition>& libraryTables() {
    static const std::vector<TableDefinition> tables = {
        {kCategoryTable,
         {{kCategoryNameColumn, 50},
          {kCategoryNumberColumn, 12},
          {kCategoryParentColumn, 12},
          {kDescriptionColumn, 255}}},
        {kCommandTable,
         {{kCommandNameColumn, 255},
          {kChineseNameColumn, 255},
          {kCommandCategoryColumn, 50},
          {kDescriptionColumn, 0}}},
        {kHintTable, {{kHintWordColumn, 255}, {kDescriptionColumn, 255}}},
    };
    return tables;
}

// The lookups the program makes by these columns: the tree loads commands per
// category, commands are found by name, hints by prefix (like 'abc%' can use
// an index because the column collates NOCASE, as like compares). Each index
// is named "table_column".
struct IndexedColumn {
    std::string_view table;
    std::string_view column;
};
constexpr IndexedColumn kIndexes[] = {
    {kCommandTable, kCommandCategoryColumn}, {kCommandTable, kCommandNameColumn},
    {kHintTable, kHintWordColumn},           {kCategoryTable, kCategoryNumberColumn},
    {kCategoryTable, kCategoryNameColumn},
};

std::string indexStatement(const IndexedColumn& index) {
    std::string sql = "create index [";
    sql.append(index.table).append("_").append(index.column).append("] on [").append(index.table);
    sql.append("]([").append(index.column).append("])");
    return sql;
}

bool exec(sqlite3* db, std::string_view sql) {
    return sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// One table: a Counter key, text columns that compare without regard to case
// (a name or word is the same one whatever its case), and VARCHAR widths
// enforced as limits in characters, so a longer value is refused like any
// other engine error.
bool createLibraryTable(sqlite3* db, const TableDefinition& table, std::string_view keyColumn = kIdColumn) {
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string.
    std::string sql = "create table [";
    sql.append(table.name).append("]([").append(keyColumn).append("] INTEGER PRIMARY KEY AUTOINCREMENT");
    for (const Column& column : table.columns) {
        std::string name = "[";
        name.append(column.name).append("]");
        sql += ',';
        sql += name;
        if (column.width > 0) {
            const std::string width = std::to_string(column.width);
            sql.append(" VARCHAR(").append(width).append(") COLLATE NOCASE CHECK(length(").append(name);
            sql.append(") <= ").append(width).append(")");
        } else {
            sql += " TEXT COLLATE NOCASE";
        }
    }
    sql += ")";
    return exec(db, sql);
}

// Bound, not quoted: the words are the program's own list, thousands of
// them, and one prepared statement takes them all.
bool insertHintWords(sqlite3* db, const std::vector<HintWord>& words) {
    sqlite3_stmt* insert = nullptr;
    const std::string sql = std::string("insert into [") + kHintTable + "]([" + kHintWordColumn + "],[" +
                            kDescriptionColumn + "]) values (?, ?)";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr) != SQLITE_OK) {
        return false;
    }
    bool written = true;
    for (const HintWord& hint : words) {
        sqlite3_bind_text(insert, 1, hint.word.data(), static_cast<int>(hint.word.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, hint.description.data(), static_cast<int>(hint.description.size()),
                          SQLITE_STATIC);
        written = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
        if (!written) break;
    }
    sqlite3_finalize(insert);
    return written;
}

bool buildLibrary(sqlite3* db, const std::string& password, const std::vector<HintWord>& hintWords) {
    if (!exec(db, "begin")) return false;
    for (const TableDefinition& table : libraryTables())
        if (!createLibraryTable(db, table)) return false;
    for (const IndexedColumn& index : kIndexes)
        if (!exec(db, indexStatement(index))) return false;
    if (!insertHintWords(db, hintWords)) return false;
    const std::string check = "PRAGMA application_id = " + std::to_string(detail::kLibraryApplicationId) +
                              "; PRAGMA user_version = " + std::to_string(detail::passwordVerifier(password));
    return exec(db, check) && exec(db, "commit");
}

}  // namespace

namespace {

int columnWidth(std::string_view table, std::string_view column) {
    for (const TableDefinition& definition : libraryTables()) {
        if (definition.name != table) continue;
        for (const Column& each : definition.columns)
            if (each.name == column) return each.width;
    }
    return 0;
}

}  // namespace

int fieldWidth(TextField field) {
    switch (field) {
        case TextField::CategoryName:
            return columnWidth(kCategoryTable, kCategoryNameColumn);
        case TextField::CategoryDescription:
            return columnWidth(kCategoryTable, kDescriptionColumn);
        case TextField::CommandName:
            return columnWidth(kCommandTable, kCommandNameColumn);
        case TextField::ChineseName:
            return columnWidth(kCommandTable, kChineseNameColumn);
        case TextField::CommandDescription:
            return columnWidth(kCommandTable, kDescriptionColumn);
        case TextField::HintWord:
            return columnWidth(kHintTable, kHintWordColumn);
        case TextField::HintDescription:
            return columnWidth(kHintTable, kDescriptionColumn);
    }
    return 0;
}

bool createLibrary(const std::filesystem::path& path, const std::string& password,
                   const std::vector<HintWord>& hintWords) {
    // An existing file is never replaced, whatever it holds.
    return settings::writeThenRename(
        path, ".new",
        [&](const std::filesystem::path& temporary) {
            sqlite3* db = nullptr;
            const int opened = sqlite3_open_v2(utf8Of(temporary).c_str(), &db,
                                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            const bool built = opened == SQLITE_OK && buildLibrary(db, password, hintWords);
            return sqlite3_close(db) == SQLITE_OK && built;
        },
        false);
}

}  // namespace quorvane::store
