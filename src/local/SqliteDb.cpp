#include "local/SqliteDb.h"

namespace local {

using platform::ErrorKind;
using platform::MakeError;

platform::Result<SqliteDb> SqliteDb::Open(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string name = file.empty() ? std::string(":memory:") : file.string();
    int rc = sqlite3_open_v2(name.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return MakeError(rc == SQLITE_FULL ? ErrorKind::DiskFull : ErrorKind::Io,
                         "cannot open the database " + name + ": " + message);
    }
    sqlite3_busy_timeout(db, 2000);
    SqliteDb opened(db, name);
    // A damaged file is found here rather than half way through a request.
    // Only the check's own answer, or the library saying so, makes it damaged: a file that is
    // locked or cannot be written is whole, and setting it aside would lose every row in it.
    auto check = opened.Query("PRAGMA quick_check");
    if (!check) return check.error();
    if (check->empty() || TextOf(check->front().front()) != "ok")
        return MakeError(ErrorKind::Corrupt, "the database " + name + " is damaged");
    if (!file.empty()) (void)opened.Execute("PRAGMA journal_mode=WAL");
    return opened;
}

SqliteDb::SqliteDb(SqliteDb&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), name_(std::move(other.name_)) {}

SqliteDb& SqliteDb::operator=(SqliteDb&& other) noexcept {
    if (this != &other) {
        if (db_) sqlite3_close(db_);
        db_ = std::exchange(other.db_, nullptr);
        name_ = std::move(other.name_);
    }
    return *this;
}

SqliteDb::~SqliteDb() {
    if (db_) sqlite3_close(db_);
}

platform::Error SqliteDb::Fail(std::string_view what) const {
    int code = sqlite3_errcode(db_);
    ErrorKind kind = code == SQLITE_FULL                                 ? ErrorKind::DiskFull
                     : (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) ? ErrorKind::Corrupt
                                                                         : ErrorKind::Io;
    return MakeError(kind, std::string(what) + " in the database " + name_ + ": " + sqlite3_errmsg(db_));
}

platform::Status SqliteDb::Execute(std::string_view sql) {
    std::string text(sql);
    char* message = nullptr;
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string why = message ? message : "unknown error";
        sqlite3_free(message);
        auto error = Fail("a statement failed");
        error.message += " (" + why + ")";
        return error;
    }
    return {};
}

platform::Result<std::vector<std::vector<SqlValue>>> SqliteDb::Query(std::string_view sql,
                                                                     const std::vector<SqlValue>& params) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK)
        return Fail("a statement could not be prepared");
    struct Finalize {
        sqlite3_stmt* s;
        ~Finalize() { sqlite3_finalize(s); }
    } finalize{stmt};
    for (std::size_t i = 0; i < params.size(); ++i) {
        int index = static_cast<int>(i + 1);
        const SqlValue& p = params[i];
        int rc = SQLITE_OK;
        if (std::holds_alternative<std::monostate>(p)) {
            rc = sqlite3_bind_null(stmt, index);
        } else if (auto* n = std::get_if<std::int64_t>(&p)) {
            rc = sqlite3_bind_int64(stmt, index, *n);
        } else if (auto* s = std::get_if<std::string>(&p)) {
            rc = sqlite3_bind_text(stmt, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        } else {
            const auto& b = std::get<std::vector<std::uint8_t>>(p);
            rc = sqlite3_bind_blob(stmt, index, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) return Fail("a parameter could not be bound");
    }
    std::vector<std::vector<SqlValue>> rows;
    for (;;) {
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) return Fail("a statement failed");
        std::vector<SqlValue> row;
        int columns = sqlite3_column_count(stmt);
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                    row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(stmt, c)));
                    break;
                case SQLITE_TEXT: {
                    auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                    row.emplace_back(std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
                    break;
                }
                case SQLITE_BLOB: {
                    auto* b = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, c));
                    row.emplace_back(std::vector<std::uint8_t>(b, b + sqlite3_column_bytes(stmt, c)));
                    break;
                }
                default:
                    row.emplace_back(std::monostate{});
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

platform::Status SqliteDb::Run(std::string_view sql, const std::vector<SqlValue>& params) {
    auto result = Query(sql, params);
    if (!result) return result.error();
    return {};
}

std::string TextOf(const SqlValue& value) {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (auto* n = std::get_if<std::int64_t>(&value)) return std::to_string(*n);
    if (auto* b = std::get_if<std::vector<std::uint8_t>>(&value)) return std::string(b->begin(), b->end());
    return {};
}

std::int64_t IntOf(const SqlValue& value) {
    if (auto* n = std::get_if<std::int64_t>(&value)) return *n;
    return 0;
}

}  // namespace local
