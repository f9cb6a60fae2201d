/*
 * Turns the backend's REST form of a row into an object with typed reads. FromRest sorts the
 * incoming fields into two stores, rows reached through pointers and plain JSON values, and each
 * read looks in the one that fits it. Reads that can fail return a Result whose error names the
 * class, id and column. BackendRowReader turns those Results into plain values for one row, which
 * it holds by reference and which must outlive it. Its caller reads the columns first and checks
 * ok() once before using the values.
 */
#include "catalogue/BackendRow.h"

#include <cmath>
#include <limits>

namespace KTDataModel {

using platform::DateTime;
using platform::ErrorKind;
using platform::Json;
using platform::MakeError;
using platform::Result;

namespace {

constexpr std::string_view kTypeKey = "__type";

// Gives empty text for a value that is no object or has no text under the tag, so callers can
// compare the result without checking the value's shape first.
std::string TypeOf(const Json& value) {
    if (!value.is_object()) return {};
    auto it = value.find(kTypeKey);
    return it != value.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A bare pointer and an included row count alike, so both become rows of their own; tagged dates
// and files do not, and stay in columns_ as raw JSON.
bool IsRowReference(const Json& value) {
    std::string type = TypeOf(value);
    return type == "Pointer" || type == "Object";
}

}  // namespace

BackendRow::BackendRow(std::string className, std::string objectId)
    : className_(std::move(className)), objectId_(std::move(objectId)) {}

// Never returns null: a value that is no object gives a row without columns. Included rows go
// through the same function, so nested includes become nested rows.
std::shared_ptr<BackendRow> BackendRow::FromRest(const Json& object, std::string className) {
    auto row = std::make_shared<BackendRow>(std::move(className), platform::json::Text(object, "objectId"));
    if (!object.is_object()) return row;
    // A class name given by the caller wins. The nested call below gives none, so a referenced row
    // takes its name from its own "className" field.
    if (row->className_.empty()) row->className_ = platform::json::Text(object, "className");
    for (const auto& [key, value] : object.items()) {
        if (key == "objectId" || key == kTypeKey || key == "className") continue;
        if (IsRowReference(value)) {
            row->pointers_[key] = FromRest(value);
        } else {
            row->columns_[key] = value;
        }
    }
    return row;
}

bool BackendRow::Has(std::string_view column) const {
    return columns_.contains(column) || pointers_.contains(column);
}

// An explicit JSON null counts as missing, here and in the other reads that return a Result.
Result<std::string> BackendRow::Text(std::string_view column) const {
    auto it = columns_.find(column);
    if (it == columns_.end() || it->is_null()) return std::string();
    if (!it->is_string()) {
        return MakeError(ErrorKind::Corrupt, "column \"" + std::string(column) + "\" of " + className_ + " " +
                                                 objectId_ + " holds no text");
    }
    return it->get<std::string>();
}

Result<int> BackendRow::Integer(std::string_view column) const {
    auto it = columns_.find(column);
    if (it == columns_.end() || it->is_null()) return 0;
    // The backend keeps every number as a double; a whole one within range is an integer.
    if (it->is_number()) {
        double v = it->get<double>();
        // 3.0 gives 3, while 3.5 fails the first test and 3000000000 the last, being above
        // 2147483647. The bounds must be tested before the cast, because converting a double
        // outside int's range is undefined.
        if (std::floor(v) == v && v >= std::numeric_limits<int>::min() &&
            v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
    }
    return MakeError(ErrorKind::Corrupt, "column \"" + std::string(column) + "\" of " + className_ + " " +
                                             objectId_ + " holds no 32-bit integer");
}

Result<bool> BackendRow::Flag(std::string_view column) const {
    auto it = columns_.find(column);
    if (it == columns_.end() || it->is_null()) return false;
    if (!it->is_boolean()) {
        return MakeError(ErrorKind::Corrupt, "column \"" + std::string(column) + "\" of " + className_ + " " +
                                                 objectId_ + " holds no boolean");
    }
    return it->get<bool>();
}

Result<float> BackendRow::Float(std::string_view column) const {
    auto it = columns_.find(column);
    if (it == columns_.end() || it->is_null()) return 0.0f;
    if (!it->is_number()) {
        return MakeError(ErrorKind::Corrupt, "column \"" + std::string(column) + "\" of " + className_ + " " +
                                                 objectId_ + " holds no number");
    }
    return it->get<float>();
}

Result<DateTime> BackendRow::Date(std::string_view column) const {
    auto it = columns_.find(column);
    if (it == columns_.end() || it->is_null()) return DateTime::Max();
    // A date needs both the tag and an "iso" text that parses. If either is lacking, control falls
    // through to the error, so an unreadable date is not mistaken for a missing one.
    if (TypeOf(*it) == "Date") {
        if (auto date = DateTime::ParseIso8601(platform::json::Text(*it, "iso"))) return *date;
    }
    return MakeError(ErrorKind::Corrupt, "column \"" + std::string(column) + "\" of " + className_ + " " +
                                             objectId_ + " holds no date");
}

// Unlike the Result reads, a value of another kind is no error here. An empty list still gives a
// list, which keeps it distinct from a missing column.
std::optional<std::vector<std::string>> BackendRow::TextList(std::string_view column) const {
    auto it = columns_.find(column);
    if (it == columns_.end() || !it->is_array()) return std::nullopt;
    std::vector<std::string> list;
    list.reserve(it->size());
    for (const auto& element : *it) list.push_back(platform::json::TextOf(element));
    return list;
}

std::string BackendRow::FileUrl(std::string_view column) const {
    auto it = columns_.find(column);
    if (it == columns_.end() || TypeOf(*it) != "File") return {};
    return platform::json::Text(*it, "url");
}

std::shared_ptr<BackendRow> BackendRow::Pointer(std::string_view column) const {
    auto it = pointers_.find(column);
    return it == pointers_.end() ? nullptr : it->second;
}

void BackendRow::SetText(std::string_view column, std::string_view value) {
    columns_[std::string(column)] = std::string(value);
}

void BackendRow::SetPointer(std::string_view column, std::shared_ptr<BackendRow> target) {
    if (!target) {
        pointers_.erase(std::string(column));
        return;
    }
    // The plain value goes as the pointer comes in; otherwise the typed reads would still find the
    // old value under this column.
    columns_.erase(std::string(column));
    pointers_[std::string(column)] = std::move(target);
}

// A failed read is recorded and gives the fallback. Once an error is held, even a successful read
// gives the fallback: after a bad "sortOrder", Text("name") returns empty text although the row
// has a name.
template <class T>
T BackendRowReader::Take(Result<T> result, T fallback) {
    if (!result) {
        Fail(result.error());
        return fallback;
    }
    return error_ ? fallback : std::move(result).value();
}

// Keeps the first error and drops later ones, so the report points at the column where reading
// first went wrong.
void BackendRowReader::Fail(platform::Error error) {
    if (!error_) error_ = std::move(error);
}

std::string BackendRowReader::Text(std::string_view column) {
    return Take(row_.Text(column), std::string());
}

int BackendRowReader::Integer(std::string_view column) {
    return Take(row_.Integer(column), 0);
}

bool BackendRowReader::Flag(std::string_view column) {
    return Take(row_.Flag(column), false);
}

DateTime BackendRowReader::Date(std::string_view column) {
    return Take(row_.Date(column), DateTime::Max());
}

// Integer() alone reads a missing column as 0, which looks like a written 0, so presence has to be
// tested first.
int BackendRowReader::RequiredInteger(std::string_view column) {
    if (!row_.Has(column)) {
        Fail(MakeError(ErrorKind::Corrupt, row_.ClassName() + " " + row_.ObjectId() + " has no column \"" +
                                               std::string(column) + "\""));
        return 0;
    }
    return Integer(column);
}

// Only the id of the target is used, so a bare pointer is enough and the query need not include
// the row.
std::string BackendRowReader::RequiredPointerId(std::string_view column) {
    auto target = row_.Pointer(column);
    if (!target) {
        Fail(MakeError(ErrorKind::Corrupt, row_.ClassName() + " " + row_.ObjectId() + " has no pointer \"" +
                                               std::string(column) + "\""));
        return {};
    }
    return error_ ? std::string() : target->ObjectId();
}

}  // namespace KTDataModel
