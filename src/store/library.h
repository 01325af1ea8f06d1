#pragma once
// The library's data: its three tables, read and written through typed
// operations that each give back a value or the engine's error. The one
// place that knows the tables, columns and statements; RecordStore is the
// layer underneath. A Library is one connection: a worker thread opens a
// Library of its own.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/db_connection.h"
#include "store/library_file.h"
#include "store/record_store.h"

namespace quorvane::store {

// An operation's value, or why there is none.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(DbError error) : error_(std::move(error)) {}

    explicit operator bool() const { return value_.has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    const T* operator->() const { return &*value_; }
    // Empty when there is a value.
    const DbError& error() const { return error_; }

private:
    std::optional<T> value_;
    DbError error_;
};

// The value of a write that gives nothing back but success.
struct Done {};
using Status = Result<Done>;

// A row of 分类表. Numbers are stored as text and read as atoi reads them.
struct CategoryRow {
    std::int64_t id = 0;
    std::string name;
    std::int32_t number = 0;
    std::int32_t parent = 0;
    std::string description;  // with its apostrophes back
};

// A row of 命令库. The category stays the text it is stored as: the tree
// shows a command under the category whose number reads exactly as it.
struct CommandRow {
    std::int64_t id = 0;
    std::string name;
    std::string chineseName;
    std::string category;
    std::string description;  // with its apostrophes back; empty unless asked for
};

// A new category, or what a command is to become, as the user sees them.
struct CategoryFields {
    std::string name;
    std::int32_t number = 0;
    std::int32_t parent = 0;
    std::string description;
};
struct CommandFields {
    std::string name;
    std::string chineseName;
    std::int32_t category = 0;
    std::string description;
};

class Library {
public:
    Library() = default;
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // A failed open never changes the file.
    Status open(const std::filesystem::path& path, const std::string& password);
    void close();
    bool isOpen() const { return records_.opened(); }
    bool isReadOnly() const { return connection_.isReadOnly(); }
    // The engine's consistency check of the whole file; false on any finding.
    bool passesQuickCheck() { return records_.quickCheck(); }
    // Changes whenever the content may have changed; nullopt when closed.
    std::optional<ContentVersion> contentVersion() { return records_.contentVersion(); }
    // The last operation failed: a damaged page ends a read early, and this tells.
    bool failed() const { return records_.failed(); }

    // Rows in row order.
    Result<std::vector<CategoryRow>> categories(bool withDescriptions = false);
    Result<std::vector<CommandRow>> commands(bool withDescriptions = false);
    Result<CommandRow> command(std::int64_t id);
    Result<std::string> categoryDescription(std::int64_t id);
    Result<std::string> commandDescription(std::int64_t id);

    // Each write is to exactly one row; one that changes none, or more, failed.
    Result<std::int64_t> addCategory(const CategoryFields& fields);  // the new row's ID
    Status renameCategory(std::int64_t id, std::string_view name);
    Status describeCategory(std::int64_t id, std::string_view description);
    Status deleteCategory(std::int64_t id);
    // Compared as the column compares: ASCII letters without regard to case.
    Result<bool> commandNameExists(std::string_view name);
    Result<std::int64_t> addCommand(const CommandFields& fields);  // the new row's ID
    Status updateCommand(std::int64_t id, const CommandFields& fields);
    Status deleteCommand(std::int64_t id);

    // Every hint word in row order, handed over while the read runs. Without
    // `wait`, a library another connection is writing fails at once.
    Status readHintWords(const std::function<void(std::string_view word, std::string_view description)>& each,
                         bool wait = true);
    Result<bool> hintWordExists(std::string_view word);
    Status addHintWord(const HintWord& hint);
    // All of them or none.
    Status addHintWords(const std::vector<HintWord>& words);

    // Runs `writes` so that everything it writes reaches the file together or
    // not at all: undone when it fails or the commit does. The write lock is
    // taken first, so a busy library fails before any work.
    Status inTransaction(const std::function<Status()>& writes);

private:
    Status failure();
    Status oneRowChanged(bool executed);
    Result<std::int64_t> inserted(bool executed);
    Status updateRow(const char* table, std::int64_t id, const std::string& assignments);
    Status deleteRow(const char* table, std::int64_t id);
    Result<std::string> description(const char* table, std::int64_t id);

    DbConnection connection_;
    RecordStore records_;
};

}  // namespace quorvane::store
