/*
 * Reads and writes the service's state through one SQLite connection, db_. Open creates the
 * tables, and RowFrom turns what All and Get select back into StoredRow values. Object ids,
 * tokens, file prefixes and password salts draw on NextDigest and its one stored counter, so an
 * extra draw for one purpose changes what the others get next. Lookups that return a plain
 * optional or a bool report a failed query the same way as a missing row; All and Get keep the two
 * apart.
 */
#include "local/LocalRows.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "platform/Hash.h"

namespace local {

using platform::Json;

namespace {

// Run by every Open. IF NOT EXISTS leaves a table that is already there as it is, so an edited
// definition here does not reach a database made earlier. AUTOINCREMENT never hands out a seq
// again, even after deletes, which is what lets All sort by it.
constexpr std::string_view kSchema = R"sql(
CREATE TABLE IF NOT EXISTS marks(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS rows(
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    class TEXT NOT NULL, objectId TEXT NOT NULL,
    createdAt TEXT NOT NULL, updatedAt TEXT NOT NULL, data TEXT NOT NULL,
    UNIQUE(class, objectId));
CREATE TABLE IF NOT EXISTS columns(class TEXT NOT NULL, name TEXT NOT NULL, type TEXT NOT NULL,
    PRIMARY KEY(class, name));
CREATE TABLE IF NOT EXISTS passwords(userId TEXT PRIMARY KEY, salt BLOB NOT NULL, hash BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS sessions(token TEXT PRIMARY KEY, userId TEXT NOT NULL, expiresAt INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS files(name TEXT PRIMARY KEY, contentType TEXT NOT NULL, data BLOB NOT NULL);
)sql";

// Slow on purpose: a copied database file should not give the passwords away cheaply.
constexpr int kHashRounds = 10000;
constexpr std::size_t kHashBytes = 32;

// PBKDF2 with HMAC-SHA-256. Neither the round count nor the length is stored beside the hash, so
// changing either constant makes the passwords set before the change fail in CheckPassword.
std::vector<std::uint8_t> HashPassword(const std::string& password, const std::vector<std::uint8_t>& salt) {
    std::vector<std::uint8_t> out(kHashBytes);
    PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                      static_cast<int>(salt.size()), kHashRounds, EVP_sha256(), static_cast<int>(out.size()),
                      out.data());
    return out;
}

// Expects objectId, createdAt, updatedAt and data in that order, so a new SELECT must list them
// the same way. Data that does not parse to an object leaves columns at its default, the empty
// object, and the row is still returned.
StoredRow RowFrom(const std::vector<SqlValue>& r) {
    StoredRow row;
    row.objectId = TextOf(r[0]);
    row.createdAt = TextOf(r[1]);
    row.updatedAt = TextOf(r[2]);
    auto parsed = platform::json::Parse(TextOf(r[3]));
    if (parsed && parsed->is_object()) row.columns = std::move(*parsed);
    return row;
}

}  // namespace

platform::Result<LocalRows> LocalRows::Open(const std::filesystem::path& file, std::uint64_t seed) {
    auto db = SqliteDb::Open(file);
    if (!db) return db.error();
    if (auto made = db->Execute(kSchema); !made) return made.error();
    return LocalRows(std::move(*db), seed);
}

platform::Result<std::vector<StoredRow>> LocalRows::All(const std::string& className) {
    auto result = db_.Query(
        "SELECT objectId, createdAt, updatedAt, data FROM rows WHERE class = ? ORDER BY seq", {className});
    if (!result) return result.error();
    std::vector<StoredRow> rows;
    rows.reserve(result->size());
    for (const auto& r : *result) rows.push_back(RowFrom(r));
    return rows;
}

// Three outcomes: an error when the query fails, an empty optional when no such row exists,
// otherwise the row. Callers must test the result before the optional inside it.
platform::Result<std::optional<StoredRow>> LocalRows::Get(const std::string& className,
                                                          const std::string& objectId) {
    auto result =
        db_.Query("SELECT objectId, createdAt, updatedAt, data FROM rows WHERE class = ? AND objectId = ?",
                  {className, objectId});
    if (!result) return result.error();
    if (result->empty()) return std::optional<StoredRow>();
    return std::optional<StoredRow>(RowFrom(result->front()));
}

// A second row with the same class and objectId breaks the table's UNIQUE rule and is refused;
// nothing is overwritten here.
platform::Status LocalRows::Insert(const std::string& className, const StoredRow& row) {
    return db_.Run("INSERT INTO rows(class, objectId, createdAt, updatedAt, data) VALUES(?, ?, ?, ?, ?)",
                   {className, row.objectId, row.createdAt, row.updatedAt, row.columns.dump()});
}

// Leaves createdAt and seq alone, so a changed row keeps its place in All. The data is replaced
// whole, not merged: row.columns must hold the columns that are to stay as well as the changed
// ones.
platform::Status LocalRows::Update(const std::string& className, const StoredRow& row) {
    return db_.Run("UPDATE rows SET updatedAt = ?, data = ? WHERE class = ? AND objectId = ?",
                   {row.updatedAt, row.columns.dump(), className, row.objectId});
}

platform::Status LocalRows::Remove(const std::string& className, const std::string& objectId) {
    return db_.Run("DELETE FROM rows WHERE class = ? AND objectId = ?", {className, objectId});
}

// The column types go only once the rows are gone, so a failure in the first statement never
// leaves rows behind without their types.
platform::Status LocalRows::RemoveClass(const std::string& className) {
    if (auto gone = db_.Run("DELETE FROM rows WHERE class = ?", {className}); !gone) return gone;
    return db_.Run("DELETE FROM columns WHERE class = ?", {className});
}

std::optional<std::string> LocalRows::ColumnType(const std::string& className, const std::string& column) {
    auto result = db_.Query("SELECT type FROM columns WHERE class = ? AND name = ?", {className, column});
    if (!result || result->empty()) return std::nullopt;
    return TextOf(result->front()[0]);
}

// Replaces a type recorded earlier, so a caller that wants to keep the first one must ask
// ColumnType beforehand.
platform::Status LocalRows::SetColumnType(const std::string& className, const std::string& column,
                                          const std::string& type) {
    return db_.Run("INSERT OR REPLACE INTO columns(class, name, type) VALUES(?, ?, ?)",
                   {className, column, type});
}

std::optional<std::string> LocalRows::Mark(const std::string& key) {
    auto result = db_.Query("SELECT value FROM marks WHERE key = ?", {key});
    if (!result || result->empty()) return std::nullopt;
    return TextOf(result->front()[0]);
}

// The key "counter" belongs to NextDigest; writing it from elsewhere would make the stream of ids
// and tokens jump or repeat.
platform::Status LocalRows::SetMark(const std::string& key, const std::string& value) {
    return db_.Run("INSERT OR REPLACE INTO marks(key, value) VALUES(?, ?)", {key, value});
}

// Hashes purpose, seed and counter joined by colons, and stores the next counter. With seed 7 and
// no mark yet, the purpose "id" hashes "id:7:0" and leaves "1" behind. The result is 40 hex
// digits, enough for the 32 that tokens and file prefixes cut from it.
std::string LocalRows::NextDigest(std::string_view purpose) {
    auto stored = Mark("counter");
    std::int64_t counter = stored ? std::stoll(*stored) : 0;
    (void)SetMark("counter", std::to_string(counter + 1));
    return platform::Sha1Hex(std::string(purpose) + ":" + std::to_string(seed_) + ":" +
                             std::to_string(counter));
}

std::string LocalRows::NewObjectId() {
    static constexpr std::string_view kAlphabet =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    for (;;) {
        std::string digest = NextDigest("id");
        std::string id;
        for (std::size_t i = 0; i < 10; ++i) {
            // Two hex digits give one byte, reduced to the 62 characters: "3d" is 61 and gives
            // 'z', "ff" is 255 and gives 255 % 62 = 7, so '7'. Ten characters use the first 20
            // digits of the digest.
            unsigned v = static_cast<unsigned>(std::stoul(digest.substr(i * 2, 2), nullptr, 16));
            id += kAlphabet[v % kAlphabet.size()];
        }
        // Looks across the whole table, not just one class, so an id is unique among all rows
        // present. A taken id sends the loop round again, where the advanced counter yields a
        // different digest.
        auto taken = db_.Query("SELECT 1 FROM rows WHERE objectId = ? LIMIT 1", {id});
        if (taken && taken->empty()) return id;
    }
}

std::string LocalRows::NewToken() {
    return "r:" + NextDigest("token").substr(0, 32);
}

std::string LocalRows::NewFilePrefix() {
    return NextDigest("file").substr(0, 32);
}

platform::Status LocalRows::SetPassword(const std::string& userId, const std::string& password) {
    std::string digest = NextDigest("salt");
    // The salt is the first 16 hex digits as characters, not the bytes they spell. It is stored
    // beside the hash, and CheckPassword uses it exactly as stored.
    std::vector<std::uint8_t> salt(digest.begin(), digest.begin() + 16);
    return db_.Run("INSERT OR REPLACE INTO passwords(userId, salt, hash) VALUES(?, ?, ?)",
                   {userId, salt, HashPassword(password, salt)});
}

bool LocalRows::CheckPassword(const std::string& userId, const std::string& password) {
    auto result = db_.Query("SELECT salt, hash FROM passwords WHERE userId = ?", {userId});
    if (!result || result->empty()) return false;
    const auto* salt = std::get_if<std::vector<std::uint8_t>>(&result->front()[0]);
    const auto* hash = std::get_if<std::vector<std::uint8_t>>(&result->front()[1]);
    if (!salt || !hash) return false;
    auto given = HashPassword(password, *salt);
    // The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both
    // sides. Its running time does not depend on where the bytes differ, unlike an ordinary
    // comparison.
    return given.size() == hash->size() && CRYPTO_memcmp(given.data(), hash->data(), given.size()) == 0;
}

platform::Status LocalRows::AddSession(const std::string& token, const std::string& userId,
                                       std::int64_t expiresAtMs) {
    return db_.Run("INSERT INTO sessions(token, userId, expiresAt) VALUES(?, ?, ?)",
                   {token, userId, expiresAtMs});
}

// The end is exclusive: a session with expiresAt 1000 still counts at 999 and no longer at 1000.
// ExpireSessions relies on this when it sets the end to the present moment.
std::optional<std::string> LocalRows::SessionUser(const std::string& token, std::int64_t nowMs) {
    auto result = db_.Query("SELECT userId FROM sessions WHERE token = ? AND expiresAt > ?", {token, nowMs});
    if (!result || result->empty()) return std::nullopt;
    return TextOf(result->front()[0]);
}

platform::Status LocalRows::EndSession(const std::string& token) {
    return db_.Run("DELETE FROM sessions WHERE token = ?", {token});
}

// Touches only sessions that are still running, so those already over keep their earlier end. The
// rows stay in the table; EndSession is what deletes one.
platform::Status LocalRows::ExpireSessions(std::int64_t nowMs) {
    return db_.Run("UPDATE sessions SET expiresAt = ? WHERE expiresAt > ?", {nowMs, nowMs});
}

// A file stored under a name already in use replaces the old one, content type included.
platform::Status LocalRows::PutFile(const std::string& name, const StoredFile& file) {
    return db_.Run("INSERT OR REPLACE INTO files(name, contentType, data) VALUES(?, ?, ?)",
                   {name, file.contentType, std::vector<std::uint8_t>(file.bytes.begin(), file.bytes.end())});
}

std::optional<StoredFile> LocalRows::GetFile(const std::string& name) {
    auto result = db_.Query("SELECT contentType, data FROM files WHERE name = ?", {name});
    if (!result || result->empty()) return std::nullopt;
    return StoredFile{TextOf(result->front()[0]), TextOf(result->front()[1])};
}

}  // namespace local
