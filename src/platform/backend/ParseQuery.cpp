/*
 * Collects conditions, includes, paging and order through chained setters, and ToQueryString turns
 * them into the encoded query part of a request. Nothing is checked against the row class.
 */
#include "platform/backend/ParseQuery.h"

#include <algorithm>

#include "platform/PercentEncoding.h"

namespace platform::backend {

ParseQuery& ParseQuery::Where(std::string key, Json value) {
    // One condition is kept per key: a second one on the same key replaces the first.
    where_[std::move(key)] = std::move(value);
    return *this;
}

ParseQuery& ParseQuery::Include(std::string key) {
    if (std::find(include_.begin(), include_.end(), key) == include_.end())
        include_.push_back(std::move(key));
    return *this;
}

ParseQuery& ParseQuery::Limit(int rows) {
    // A negative count becomes 0, and 0 is still sent as "limit=0"; only a query where Limit was
    // never called leaves it out.
    limit_ = std::max(rows, 0);
    return *this;
}

ParseQuery& ParseQuery::Skip(int rows) {
    skip_ = std::max(rows, 0);
    return *this;
}

ParseQuery& ParseQuery::OrderByAscending(std::string key) {
    // Discards the whole earlier order, so call this before any ThenBy method, which append to it.
    order_ = {std::move(key)};
    return *this;
}

ParseQuery& ParseQuery::OrderByDescending(std::string key) {
    order_ = {"-" + key};
    return *this;
}

ParseQuery& ParseQuery::ThenByAscending(std::string key) {
    order_.push_back(std::move(key));
    return *this;
}

ParseQuery& ParseQuery::ThenByDescending(std::string key) {
    order_.push_back("-" + key);
    return *this;
}

namespace {

std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) {
        if (!out.empty()) out += ',';
        out += p;
    }
    return out;
}

}  // namespace

std::string ParseQuery::ToQueryString(bool countOnly) const {
    using text::PercentEncode;
    std::string q = "where=" + PercentEncode(where_.dump());
    // A count needs only the conditions: limit=0 asks for no rows, and includes, order and skip
    // are dropped.
    if (countOnly) return q + "&count=1&limit=0";
    if (!include_.empty()) q += "&include=" + PercentEncode(Joined(include_));
    // An order set by the caller replaces the stable one entirely; rows that tie on it have no
    // further key unless ThenBy adds one.
    q += "&order=" + PercentEncode(order_.empty() ? std::string(kStableOrder) : Joined(order_));
    if (limit_) q += "&limit=" + std::to_string(*limit_);
    if (skip_) q += "&skip=" + std::to_string(*skip_);
    return q;
}

}  // namespace platform::backend
