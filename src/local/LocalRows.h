#pragma once
// The built-in service's rows in SQLite: every row class in one table of JSON rows kept in the
// order they were made, and beside them the column types of each class, the players' password
// hashes, their sessions, the stored files and the service's own marks. It is responsible for
// making ids, tokens and salts from the seed it is handed (so a run repeats exactly), and for a
// restart finding everything as it was left, like a real server's.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "local/SqliteDb.h"
#include "platform/Json.h"
#include "platform/Result.h"

namespace local {

struct StoredRow {
    std::string objectId;
    std::string createdAt;  // ISO 8601, as the backend writes it
    std::string updatedAt;
    platform::Json columns = platform::Json::object();  // REST form, without the three above
};

struct StoredFile {
    std::string contentType;
    std::string bytes;
};

class LocalRows {
  public:
    // An empty path keeps everything in memory.
    static platform::Result<LocalRows> Open(const std::filesystem::path& file, std::uint64_t seed);

    // In the order the rows were made.
    platform::Result<std::vector<StoredRow>> All(const std::string& className);
    platform::Result<std::optional<StoredRow>> Get(const std::string& className, const std::string& objectId);
    platform::Status Insert(const std::string& className, const StoredRow& row);
    platform::Status Update(const std::string& className, const StoredRow& row);
    platform::Status Remove(const std::string& className, const std::string& objectId);
    platform::Status RemoveClass(const std::string& className);

    // The type a column of a class was first given ("String", "Number", "Pointer<UserState>"...).
    std::optional<std::string> ColumnType(const std::string& className, const std::string& column);
    platform::Status SetColumnType(const std::string& className, const std::string& column,
                                   const std::string& type);

    std::optional<std::string> Mark(const std::string& key);
    platform::Status SetMark(const std::string& key, const std::string& value);

    // Ten letters and digits, never given twice by this database.
    std::string NewObjectId();
    // "r:" and 32 hex digits.
    std::string NewToken();
    // 32 hex digits, for stored file names.
    std::string NewFilePrefix();

    platform::Status SetPassword(const std::string& userId, const std::string& password);
    bool CheckPassword(const std::string& userId, const std::string& password);

    platform::Status AddSession(const std::string& token, const std::string& userId,
                                std::int64_t expiresAtMs);
    // The player a session belongs to while it has not expired.
    std::optional<std::string> SessionUser(const std::string& token, std::int64_t nowMs);
    platform::Status EndSession(const std::string& token);
    // Ends every session at once: what a test does to see the client log in again.
    platform::Status ExpireSessions(std::int64_t nowMs);

    platform::Status PutFile(const std::string& name, const StoredFile& file);
    std::optional<StoredFile> GetFile(const std::string& name);

    SqliteDb& Db() { return db_; }

  private:
    LocalRows(SqliteDb db, std::uint64_t seed) : db_(std::move(db)), seed_(seed) {}
    // A fresh stream of bytes for every call, from the seed and a counter kept in the database.
    std::string NextDigest(std::string_view purpose);

    SqliteDb db_;
    std::uint64_t seed_;
};

}  // namespace local
