#pragma once
// A small hold on SQLite for the built-in service: one connection, statements with bound
// parameters only (no value is ever spliced into SQL text), and errors as values that name the
// database file.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Result.h"

namespace local {

using SqlValue = std::variant<std::monostate, std::int64_t, std::string, std::vector<std::uint8_t>>;

class SqliteDb {
  public:
    // An empty path opens a database in memory.
    static platform::Result<SqliteDb> Open(const std::filesystem::path& file);

    SqliteDb(SqliteDb&& other) noexcept;
    SqliteDb& operator=(SqliteDb&& other) noexcept;
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;
    ~SqliteDb();

    // Statements without parameters (the schema).
    platform::Status Execute(std::string_view sql);
    // One statement with its parameters bound in order; the rows it yields, each a list of values.
    platform::Result<std::vector<std::vector<SqlValue>>> Query(std::string_view sql,
                                                               const std::vector<SqlValue>& params = {});
    platform::Status Run(std::string_view sql, const std::vector<SqlValue>& params = {});

    // All of a change or none of it, also when the process dies half way.
    platform::Status Begin() { return Execute("BEGIN IMMEDIATE"); }
    platform::Status Commit() { return Execute("COMMIT"); }
    void Rollback() { (void)Execute("ROLLBACK"); }

    const std::string& Name() const { return name_; }

  private:
    SqliteDb(sqlite3* db, std::string name) : db_(db), name_(std::move(name)) {}
    platform::Error Fail(std::string_view what) const;

    sqlite3* db_ = nullptr;
    std::string name_;
};

// Readers of one value of a result row.
std::string TextOf(const SqlValue& value);
std::int64_t IntOf(const SqlValue& value);

}  // namespace local
