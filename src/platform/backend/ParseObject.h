#pragma once
// One row of the backend: its class, its object id, its columns. It is responsible for reading
// columns by type (a missing column and a column of another type are told apart, so a caller
// can give its default for the one and report the other), for keeping track of what changed
// since the last save, and for the rows its pointer columns lead to.
//
// A ParseObject is a shared handle, as rows are in the game: the player's row and the state row
// it points to are the same objects wherever they are held, so a change made through one holder
// is what the next save sends, and saving a row saves the changed rows it points to first.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Json.h"
#include "platform/Result.h"
#include "platform/backend/ParseFile.h"

namespace platform::backend {

class ParseObject {
  public:
    // An empty handle: no row at all.
    ParseObject() = default;
    // A new row of a class, not yet saved.
    explicit ParseObject(std::string className);
    // A reference to a row known only by its class and id, as a pointer column is built without
    // reading the row; its columns arrive only if it is fetched.
    static ParseObject CreateWithoutData(std::string className, std::string objectId);
    // From the backend's REST form of a row ({"objectId": ..., "column": value, ...}); the class
    // comes from its "className" when the caller gives none.
    static ParseObject FromRest(const Json& rest, std::string className = {});

    bool IsValid() const { return data_ != nullptr; }
    const std::string& ClassName() const;
    const std::string& ObjectId() const;
    bool IsNew() const { return ObjectId().empty(); }
    // New, or with columns changed since it was last saved or read.
    bool IsDirty() const;
    // False for a reference made from a class and an id alone.
    bool IsDataAvailable() const;
    // The earliest date until the backend has given one.
    DateTime CreatedAt() const;
    DateTime UpdatedAt() const;
    // Two handles to the very same row object.
    bool SameObject(const ParseObject& other) const { return data_ == other.data_; }

    bool Has(std::string_view key) const;
    std::vector<std::string> Keys() const;

    // Typed reads: NotFound when the column is missing (or null), Corrupt when it holds another
    // type; both messages name the class, the row and the column.
    Result<std::string> GetString(std::string_view key) const;
    Result<std::int64_t> GetInteger(std::string_view key) const;
    Result<int> GetInt(std::string_view key) const;  // also Corrupt outside 32 bits
    Result<double> GetDouble(std::string_view key) const;
    Result<bool> GetBool(std::string_view key) const;
    Result<DateTime> GetDate(std::string_view key) const;
    Result<std::vector<std::string>> GetStringList(std::string_view key) const;
    // The row a pointer column leads to: the included row when the query asked for it, else a
    // reference; the same handle every time.
    Result<ParseObject> GetObject(std::string_view key) const;
    Result<ParseFile> GetFile(std::string_view key) const;
    // The column as the backend sent it, or null when missing.
    const Json* Raw(std::string_view key) const;

    void Set(std::string_view key, std::string_view value);
    void Set(std::string_view key, const char* value) { Set(key, std::string_view(value)); }
    void Set(std::string_view key, const std::string& value) { Set(key, std::string_view(value)); }
    void Set(std::string_view key, std::int64_t value);
    void Set(std::string_view key, int value) { Set(key, static_cast<std::int64_t>(value)); }
    void Set(std::string_view key, double value);
    void Set(std::string_view key, bool value);
    void Set(std::string_view key, DateTime value);
    void Set(std::string_view key, const std::vector<std::string>& value);
    void Set(std::string_view key, const ParseObject& target);
    void Set(std::string_view key, const ParseFile& file);
    // Any value already in the backend's REST form.
    void SetRest(std::string_view key, Json value);
    void Remove(std::string_view key);

    // The row in REST form, pointer columns as pointers; what the remembered player is kept as.
    Json ToRest() const;
    Json ToPointer() const;

    // --- For the client. ---
    // The changed columns as a save sends them; rows pointed to must have ids by then.
    Json DirtyColumnsForSave() const;
    // The rows this one points to through changed columns that are new or changed themselves.
    std::vector<ParseObject> DirtyChildren() const;
    void ApplySaved(const Json& reply);
    void ApplyFetched(const Json& rest);
    void ClearDirty();

  protected:
    struct Data;
    explicit ParseObject(std::shared_ptr<Data> data) : data_(std::move(data)) {}
    static const std::shared_ptr<Data>& Share(const ParseObject& row) { return row.data_; }

    std::shared_ptr<Data> data_;
};

struct ParseObject::Data {
    std::string className;
    std::string objectId;
    DateTime createdAt;
    DateTime updatedAt;
    bool dataAvailable = true;
    Json columns = Json::object();
    std::set<std::string, std::less<>> dirty;
    std::set<std::string, std::less<>> removed;
    // The rows pointer columns lead to, shared with whoever else holds them.
    mutable std::map<std::string, ParseObject, std::less<>> children;
    // Players only: the session, and a password waiting to be sent by a sign-up.
    std::string sessionToken;
    std::string pendingPassword;
};

// A player account: a row of the backend's user class with a user name, a password that is only
// ever sent and never kept, and the session the backend gave at sign-up or log-in.
class ParseUser : public ParseObject {
  public:
    static constexpr std::string_view kClassName = "_User";

    ParseUser() = default;
    static ParseUser Create();
    // A user from a row of the user class; empty for a row of any other class.
    static ParseUser FromObject(const ParseObject& row);

    std::string Username() const;
    void SetUsername(std::string_view name);
    // Sent with the sign-up, then forgotten.
    void SetPassword(std::string_view password);
    const std::string& SessionToken() const;
    // Signed in: the backend gave this player a session.
    bool IsAuthenticated() const { return !SessionToken().empty(); }

    // --- For the client. ---
    const std::string& PendingPassword() const;
    void SetSessionToken(std::string token);
    void ForgetPassword();

  private:
    explicit ParseUser(std::shared_ptr<Data> data) : ParseObject(std::move(data)) {}
};

}  // namespace platform::backend
