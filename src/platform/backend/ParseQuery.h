#pragma once
// A query on one row class: equality on values and pointers, rows to include through pointer
// columns, a limit, a skip and an order. Plain data: the client turns it into the request.
//
// A query without an order is sent ordered by creation and then by id. The backend's natural
// order moves a row after it is updated, so pages read with a skip would otherwise lose rows or
// see them twice; creation order is also the order the rows were entered in.
#include <optional>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/backend/ParseObject.h"

namespace platform::backend {

class ParseQuery {
  public:
    static constexpr std::string_view kStableOrder = "createdAt,objectId";

    explicit ParseQuery(std::string className) : className_(std::move(className)) {}

    ParseQuery& WhereEqualTo(std::string key, std::string_view value) {
        return Where(std::move(key), Json(std::string(value)));
    }
    ParseQuery& WhereEqualTo(std::string key, const char* value) {
        return WhereEqualTo(std::move(key), std::string_view(value));
    }
    ParseQuery& WhereEqualTo(std::string key, const std::string& value) {
        return WhereEqualTo(std::move(key), std::string_view(value));
    }
    ParseQuery& WhereEqualTo(std::string key, std::int64_t value) {
        return Where(std::move(key), Json(value));
    }
    ParseQuery& WhereEqualTo(std::string key, int value) { return Where(std::move(key), Json(value)); }
    ParseQuery& WhereEqualTo(std::string key, bool value) { return Where(std::move(key), Json(value)); }
    // A pointer column equal to this row (compared by class and id).
    ParseQuery& WhereEqualTo(std::string key, const ParseObject& row) {
        return Where(std::move(key), row.ToPointer());
    }
    ParseQuery& Include(std::string key);
    ParseQuery& Limit(int rows);
    ParseQuery& Skip(int rows);
    ParseQuery& OrderByAscending(std::string key);
    ParseQuery& OrderByDescending(std::string key);
    ParseQuery& ThenByAscending(std::string key);
    ParseQuery& ThenByDescending(std::string key);

    const std::string& ClassName() const { return className_; }
    const Json& Conditions() const { return where_; }
    std::optional<int> GetLimit() const { return limit_; }

    // The address's query part, after "?": where, include, order, limit, skip (and count).
    std::string ToQueryString(bool countOnly = false) const;

  private:
    ParseQuery& Where(std::string key, Json value);

    std::string className_;
    Json where_ = Json::object();
    std::vector<std::string> include_;
    std::vector<std::string> order_;
    std::optional<int> limit_;
    std::optional<int> skip_;
};

}  // namespace platform::backend
