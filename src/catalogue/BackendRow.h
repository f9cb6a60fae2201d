#pragma once
// One row of the backend as the game holds it: its class, its object id, its columns, and the
// rows its pointer columns lead to. It is responsible for reading columns by the game's rules: a
// missing column reads as its kind's default (empty text, 0, false, the latest date, no list, no
// file address), while a column that holds another kind of value is an error for the reader to
// act on, since a row the publishing tool cannot read must stop the run rather than be guessed.
//
// Rows are shared: the player's row and its "UserState" row are the same objects that the backend
// client saves, so a change made here is what goes out with the next save.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Json.h"
#include "platform/Result.h"

namespace KTDataModel {

class BackendRow {
  public:
    BackendRow() = default;
    BackendRow(std::string className, std::string objectId);

    // From the backend's REST form of a row: {"objectId": ..., "column": value, ...}, dates as
    // {"__type": "Date", "iso": ...}, files as {"__type": "File", "url": ...}, pointers as
    // {"__type": "Pointer", ...} or, when the query included them, {"__type": "Object", ...}.
    static std::shared_ptr<BackendRow> FromRest(const platform::Json& object, std::string className = {});

    const std::string& ClassName() const { return className_; }
    const std::string& ObjectId() const { return objectId_; }

    bool Has(std::string_view column) const;

    platform::Result<std::string> Text(std::string_view column) const;
    platform::Result<int> Integer(std::string_view column) const;
    platform::Result<bool> Flag(std::string_view column) const;
    platform::Result<float> Float(std::string_view column) const;
    // Missing: the latest representable date.
    platform::Result<platform::DateTime> Date(std::string_view column) const;
    // None when the column is missing or holds no list; elements that are no text read as their
    // JSON text.
    std::optional<std::vector<std::string>> TextList(std::string_view column) const;
    // Empty when the column is missing or holds no file.
    std::string FileUrl(std::string_view column) const;
    // The row a pointer column leads to (only its class and id unless the query included it), or
    // none when the column is missing or holds no pointer.
    std::shared_ptr<BackendRow> Pointer(std::string_view column) const;

    void SetText(std::string_view column, std::string_view value);
    void SetPointer(std::string_view column, std::shared_ptr<BackendRow> target);

  private:
    std::string className_;
    std::string objectId_;
    platform::Json columns_ = platform::Json::object();
    std::map<std::string, std::shared_ptr<BackendRow>, std::less<>> pointers_;
};

// Collects the first failure of a row's reads, so a record built from a row reads its columns in
// order and reports one clear error naming the row and column. Later reads after a failure give
// defaults and change nothing.
class BackendRowReader {
  public:
    explicit BackendRowReader(const BackendRow& row) : row_(row) {}

    std::string Text(std::string_view column);
    int Integer(std::string_view column);
    bool Flag(std::string_view column);
    platform::DateTime Date(std::string_view column);
    // A column the record cannot do without: missing is an error too.
    int RequiredInteger(std::string_view column);
    std::string RequiredPointerId(std::string_view column);

    const BackendRow& Row() const { return row_; }
    bool ok() const { return !error_; }
    const platform::Error& error() const { return *error_; }

  private:
    template <class T>
    T Take(platform::Result<T> result, T fallback);
    void Fail(platform::Error error);

    const BackendRow& row_;
    std::optional<platform::Error> error_;
};

}  // namespace KTDataModel
