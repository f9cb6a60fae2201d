// The backend's REST interface: row classes, players, files and cloud functions, answered as the
// real backend answers them, errors included ({"code": 209, "error": "Invalid session token"}).
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

#include "local/LocalService.h"
#include "local/WebAddress.h"
#include "platform/DateTime.h"
#include "platform/Log.h"
#include "platform/PercentEncoding.h"

namespace local {

using platform::DateTime;
using platform::HeaderValue;
using platform::HttpRequest;
using platform::Json;
namespace json = platform::json;

// Rest fills this once for a request and hands it on by reference. The handlers may change it:
// Users rewrites the segments before passing the call to Classes.
struct LocalService::RestCall {
    std::string method;  // GET, POST, PUT or DELETE
    std::vector<std::string> segments;
    // Values of a form body are merged over those of the query, so on a shared name the body wins.
    std::map<std::string, std::string> params;  // query, or the form of a form body
    Json body = Json::object();
    // Borrowed from the caller of Rest and valid only while that call runs; Files reads the raw
    // body and the content type through it.
    const HttpRequest* request = nullptr;
    bool master = false;
    // Empty when no session token was sent. An empty optional compares unequal to any object id,
    // so the "own row" tests refuse a caller who is not signed in without a separate check.
    std::optional<std::string> userId;  // the session's player
    std::string sessionToken;
};

namespace {

using Answer = LocalService::Answer;

// The HTTP status and the code inside the body are separate numbers: an unknown object is status
// 404 with code 101, an invalid session is status 400 with code 209.
Answer Error(int status, int code, std::string message) {
    return {status, Json{{"code", code}, {"error", std::move(message)}}.dump()};
}

Answer Ok(const Json& body, int status = 200) {
    return {status, body.dump()};
}

// The key is looked for before it is read, because indexing a const object with a missing key is
// undefined in this JSON library.
bool IsTyped(const Json& v, std::string_view type) {
    return v.is_object() && v.contains("__type") && v["__type"].is_string() &&
           v["__type"].get<std::string>() == type;
}

// The schema type a value gives its column.
std::string TypeOf(const Json& v) {
    // An object marked {"__type": "Pointer", "className": "Pack"} gives "Pointer<Pack>", so
    // pointers to different classes are different column types. Objects without one of the known
    // marks fall through to "Object"; null would too, but CheckColumns leaves nulls out before
    // asking.
    if (v.is_string()) return "String";
    if (v.is_number()) return "Number";
    if (v.is_boolean()) return "Boolean";
    if (v.is_array()) return "Array";
    if (IsTyped(v, "Pointer")) return "Pointer<" + json::Text(v, "className") + ">";
    if (IsTyped(v, "Date")) return "Date";
    if (IsTyped(v, "File")) return "File";
    return "Object";
}

// "_User" is the one accepted name that starts with an underscore. Others start with a letter and
// go on with letters, digits and underscores.
bool IsValidClassName(const std::string& name) {
    if (name == "_User") return true;
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Unlike class names, column names may start with an underscore.
bool IsValidColumnName(const std::string& name) {
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// The value a row holds under a key, with its three own columns among them.
Json ValueOf(const StoredRow& row, const std::string& key) {
    // These three are fields of the row and not entries in its columns, so queries and sorting
    // find them only through here. A key the row does not have gives null, which "$exists" and
    // Compare take to mean missing.
    if (key == "objectId") return row.objectId;
    if (key == "createdAt") return row.createdAt;
    if (key == "updatedAt") return row.updatedAt;
    auto it = row.columns.find(key);
    return it == row.columns.end() ? Json() : *it;
}

// Equality as the backend tests it: pointers by class and id, dates by instant, a list column
// holds the value when any element equals it.
bool Equal(const Json& stored, const Json& wanted) {
    // A wanted value marked "Object" is also taken as a pointer, since FindRows hands out included
    // rows in that form and a client may send one back. Only the class and id count; its other
    // fields are ignored.
    if (IsTyped(wanted, "Pointer") || IsTyped(wanted, "Object"))
        return IsTyped(stored, "Pointer") &&
               json::Text(stored, "objectId") == json::Text(wanted, "objectId") &&
               json::Text(stored, "className") == json::Text(wanted, "className");
    // createdAt and updatedAt are kept as plain ISO text while date columns are typed objects, so
    // both forms are accepted on the stored side. Text that does not parse equals nothing, not
    // even the same text.
    if (IsTyped(wanted, "Date")) {
        std::string iso = IsTyped(stored, "Date") ? json::Text(stored, "iso")
                          : stored.is_string()    ? stored.get<std::string>()
                                                  : "";
        auto a = DateTime::ParseIso8601(iso);
        auto b = DateTime::ParseIso8601(json::Text(wanted, "iso"));
        return a && b && *a == *b;
    }
    // A stored ["a", "b"] equals a wanted "b". When both sides are arrays this step is passed over
    // and they are compared whole, order included.
    if (stored.is_array() && !wanted.is_array())
        return std::any_of(stored.begin(), stored.end(), [&](const Json& e) { return Equal(e, wanted); });
    // Numbers compare by value whatever their stored form, so 3 equals 3.0.
    if (stored.is_number() && wanted.is_number()) return stored.get<double>() == wanted.get<double>();
    // A wanted null equals a missing column, because ValueOf gives null for both.
    return stored == wanted;
}

// Ordering for "order": numbers, texts, flags and dates each in their own way, missing first.
int Compare(const Json& a, const Json& b) {
    // Null ranks below everything else, so rows without the column come first in ascending order
    // and last in descending order. Two nulls go on to the text comparison and come out equal.
    auto rank = [](const Json& v) { return v.is_null() ? 0 : 1; };
    if (rank(a) != rank(b)) return rank(a) < rank(b) ? -1 : 1;
    if (a.is_number() && b.is_number()) {
        double x = a.get<double>(), y = b.get<double>();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // Dates are compared by their ISO text, which follows time as long as the texts share one
    // format. Values of mixed or other types are compared by their JSON text.
    auto textOf = [](const Json& v) {
        if (v.is_string()) return v.get<std::string>();
        if (IsTyped(v, "Date")) return json::Text(v, "iso");
        return v.dump();
    };
    std::string x = textOf(a), y = textOf(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

// The verdict comes back through matched; the returned answer is set only for an operator that
// cannot be read. All conditions must hold, and an empty where matches every row.
std::optional<Answer> Matches(const StoredRow& row, const Json& where, bool& matched) {
    matched = true;
    for (const auto& [key, wanted] : where.items()) {
        Json stored = ValueOf(row, key);
        // An object whose first key starts with "$" is a set of operators, such as {"$ne": 5}. Any
        // other object, a pointer for instance, is a value to compare. Once an object is taken as
        // operators, each of its keys must be a known one.
        if (wanted.is_object() && !wanted.empty() && wanted.begin().key().rfind('$', 0) == 0) {
            for (const auto& [op, operand] : wanted.items()) {
                bool ok = false;
                if (op == "$ne") {
                    // A row without the column passes, since null differs from the operand unless
                    // that is null too.
                    ok = !Equal(stored, operand);
                } else if (op == "$in" && operand.is_array()) {
                    // An empty list matches no row.
                    ok = std::any_of(operand.begin(), operand.end(),
                                     [&](const Json& v) { return Equal(stored, v); });
                } else if (op == "$exists" && operand.is_boolean()) {
                    // A column that holds null counts as absent: {"$exists": false} accepts it
                    // just as it accepts a missing one.
                    ok = stored.is_null() != operand.get<bool>();
                } else {
                    // A known operator with an operand of the wrong type ends here as well, such
                    // as "$in" with a text instead of a list.
                    return Error(400, 102, "Invalid query operator: " + op);
                }
                // The loop goes on after a mismatch, so a bad operator further along is still
                // reported for this row.
                if (!ok) matched = false;
            }
        } else if (!Equal(stored, wanted)) {
            matched = false;
        }
    }
    return std::nullopt;
}

// An absent or empty parameter gives no value, which leaves the choice of default to the caller.
std::optional<int> NumberParam(const std::map<std::string, std::string>& params, const std::string& name) {
    auto it = params.find(name);
    if (it == params.end() || it->second.empty()) return std::nullopt;
    auto value = json::ParseInteger(it->second);
    return value;
}

// Empty parts are dropped: "a,,b" gives "a" and "b", and an empty text gives an empty list. After
// a trailing comma start equals the size, which substr still accepts.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto comma = text.find(',', start);
        std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!part.empty()) out.push_back(part);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

}  // namespace

// Columns are written after the row's own three fields and would replace them on a shared name;
// Columns and ApplyColumns keep those names out of what a save stores. The session token is
// dropped from player rows, and LogIn and "users/me" put one in afterwards where the caller should
// have it.
Json LocalService::RowToRest(const std::string& className, const StoredRow& row) {
    Json rest = Json::object();
    rest["objectId"] = row.objectId;
    rest["createdAt"] = row.createdAt;
    rest["updatedAt"] = row.updatedAt;
    for (const auto& [key, value] : row.columns.items()) rest[key] = value;
    if (className == "_User") rest.erase("sessionToken");
    return rest;
}

// The first typed value saved under a name fixes the type of that column for the class. If "score"
// first arrives as 5, it is recorded as Number, and a later "5" in quotes is refused with code
// 111. Callers run this before ApplyColumns.
std::optional<Answer> LocalService::CheckColumns(const std::string& className, const Json& columns) {
    for (const auto& [key, value] : columns.items()) {
        if (!IsValidColumnName(key)) return Error(400, 105, "Invalid field name: " + key + ".");
        // Nulls and operations carry no type of their own, so they neither get checked against a
        // column nor settle the type of a new one.
        if (value.is_null() || (value.is_object() && value.contains("__op"))) continue;
        std::string type = TypeOf(value);
        auto known = rows_.ColumnType(className, key);
        // The type texts must be identical, the class inside "Pointer<...>" included, so a column
        // cannot change which class it points to.
        if (known && *known != type)
            return Error(
                400, 111,
                "schema mismatch for " + className + "." + key + "; expected " + *known + " but got " + type);
        if (!known) (void)rows_.SetColumnType(className, key, type);
    }
    return std::nullopt;
}

// The session ends 365 days, that is 31,536,000,000 milliseconds, after the present time of the
// service's clock, so moving that clock forward can run it out.
std::string LocalService::NewSession(const std::string& userId) {
    std::string token = rows_.NewToken();
    (void)rows_.AddSession(token, userId, options_.clock->NowUtc().UnixMilliseconds() + kSessionMilliseconds);
    return token;
}

// The order matters: public files are served before the key check, the body is read before the
// method is final because it may override it, and the session is settled before a handler runs.
// The handlers can therefore rely on the method, the player and the master flag.
LocalService::Answer LocalService::Rest(const HttpRequest& request, const std::string& path,
                                        const std::string& query) {
    RestCall call;
    call.request = &request;
    // Every request that is not a POST starts as a GET. PUT and DELETE arrive as a POST whose JSON
    // body names them in "_method".
    call.method = request.method == platform::HttpMethod::Post ? "POST" : "GET";
    std::size_t start = 0;
    while (start < path.size()) {
        auto slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Empty parts are skipped, so "classes//Pack/" gives two segments. Decoding comes after
        // the split, so an encoded slash stays inside its segment instead of starting a new one.
        if (!part.empty()) call.segments.push_back(PercentDecode(part));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    call.params = ParseForm(query);

    // Stored files are public: their addresses are fetched with no headers at all.
    if (request.method == platform::HttpMethod::Get && call.segments.size() == 3 &&
        call.segments[0] == "files") {
        if (call.segments[1] != connection_.applicationId) return {404, "Not Found"};
        auto file = rows_.GetFile(call.segments[2]);
        if (!file) return {404, "Not Found"};
        return {200, file->bytes};
    }

    // The application and one of its keys, as the backend checks them before anything else.
    if (HeaderValue(request, "X-Parse-Application-Id") != connection_.applicationId)
        return {403, R"({"error":"unauthorized"})"};
    std::string masterKey = HeaderValue(request, "X-Parse-Master-Key");
    // The master flag lifts the limits on players' rows in Classes, FindRows and UpdateRow, and
    // allows uploads in Files without a session.
    call.master = !masterKey.empty() && masterKey == connection_.masterKey;
    // One matching key of the three is enough to go on.
    bool keyed = call.master || HeaderValue(request, "X-Parse-Windows-Key") == connection_.clientKey ||
                 HeaderValue(request, "X-Parse-REST-API-Key") == connection_.restKey;
    if (!keyed) return {403, R"({"error":"unauthorized"})"};

    // The body of an upload is the file itself and must reach Files untouched, even when it
    // happens to look like JSON or a form.
    bool isFileUpload = call.method == "POST" && call.segments.size() == 2 && call.segments[0] == "files";
    if (!isFileUpload && request.method == platform::HttpMethod::Post) {
        std::string type = HeaderValue(request, "Content-Type");
        // Parameters after the semicolon are cut off, so "application/x-www-form-urlencoded;
        // charset=utf-8" is still recognised as a form. Without a semicolon the whole value is
        // kept.
        type = type.substr(0, type.find(';'));
        // This decides only when no content type was sent: a body whose very first character is
        // "{" is JSON, anything else is a form.
        bool looksJson = !request.body.empty() && request.body[0] == '{';
        if (type == "application/x-www-form-urlencoded" || (type.empty() && !looksJson)) {
            // A form: the heartbeat posts a single zero byte this way.
            for (const auto& [k, v] : ParseForm(request.body)) call.params[k] = v;
        } else if (!request.body.empty()) {
            auto parsed = json::Parse(request.body);
            if (!parsed || !parsed->is_object()) return Error(400, 107, "Invalid JSON");
            call.body = std::move(*parsed);
            // The override is taken out of the body, since it would otherwise be saved as a
            // column. {"_method": "PUT", "score": 7} becomes a PUT with the body {"score": 7}. A
            // name the handlers do not know is refused by them, not here.
            if (call.body.contains("_method") && call.body["_method"].is_string()) {
                call.method = call.body["_method"].get<std::string>();
                call.body.erase("_method");
            }
        }
    }

    std::string token = HeaderValue(request, "X-Parse-Session-Token");
    if (!token.empty()) {
        // A token that is sent but gives no player fails the whole request, even one that needs no
        // player, such as a login. A request with no token goes on without a player.
        call.userId = rows_.SessionUser(token, options_.clock->NowUtc().UnixMilliseconds());
        if (!call.userId) return Error(400, 209, "Invalid session token");
        call.sessionToken = token;
    }

    if (call.segments.empty()) return Error(404, 119, "unknown path");
    const std::string& first = call.segments[0];
    if (first == "classes") return Classes(call);
    if (first == "users" || first == "login" || first == "logout") return Users(call);
    if (first == "files") return Files(call);
    if (first == "functions") return Functions(call);
    if (first == "health") return Ok(Json{{"status", "ok"}});
    return Error(404, 119, "unknown path /" + path);
}

// Two segments address a class and three address one row. Users also comes here with rewritten
// segments, so the rules for players' rows hold on both paths.
LocalService::Answer LocalService::Classes(RestCall& call) {
    if (call.segments.size() < 2 || call.segments.size() > 3) return Error(404, 119, "unknown path");
    const std::string& className = call.segments[1];
    if (!IsValidClassName(className)) return Error(400, 103, "Invalid classname: " + className);
    if (call.segments.size() == 2) {
        if (call.method == "GET") return FindRows(call, className);
        if (call.method == "POST") {
            // A new player has to go through SignUp, which checks the name and stores the
            // password; CreateRow would drop the password without a word.
            if (className == "_User") return SignUp(call);
            return CreateRow(call, className);
        }
        return Error(400, 119, "unsupported method");
    }
    const std::string& objectId = call.segments[2];
    // Another player's row gets the same answer as a row that does not exist, so the reply does
    // not tell whether the id is in use.
    if (call.method == "GET") {
        if (className == "_User" && !call.master && call.userId != objectId)
            return Error(404, 101, "Object not found.");
        auto row = rows_.Get(className, objectId);
        // Two layers are tested here: the outer result says whether the read worked, the inner
        // optional whether there is such a row.
        if (!row) return Error(500, 1, row.message());
        if (!*row) return Error(404, 101, "Object not found.");
        return Ok(RowToRest(className, **row));
    }
    if (call.method == "PUT") return UpdateRow(call, className, objectId);
    if (call.method == "DELETE") {
        if (className == "_User" && !call.master && call.userId != objectId)
            return Error(400, 206, "Cannot modify user " + objectId + ".");
        (void)rows_.Remove(className, objectId);
        return Ok(Json::object());
    }
    return Error(400, 119, "unsupported method");
}

// The whole class is read, then filtered, sorted, cut by skip and limit, and only then are
// pointers filled in, so included rows are fetched just for the results that are sent.
LocalService::Answer LocalService::FindRows(RestCall& call, const std::string& className) {
    Json where = Json::object();
    if (auto w = call.params.find("where"); w != call.params.end() && !w->second.empty()) {
        auto parsed = json::Parse(w->second);
        if (!parsed || !parsed->is_object()) return Error(400, 102, "Invalid where: not an object");
        where = std::move(*parsed);
    }
    auto all = rows_.All(className);
    if (!all) return Error(500, 1, all.message());
    // These point into the rows held by all, which must stay alive and unchanged until the results
    // are built.
    std::vector<const StoredRow*> found;
    for (const auto& row : *all) {
        // Players' rows are private, as the backend keeps them: each sees only their own.
        if (className == "_User" && !call.master && call.userId != row.objectId) continue;
        bool matched = false;
        if (auto bad = Matches(row, where, matched)) return *bad;
        if (matched) found.push_back(&row);
    }
    Json answer = Json::object();
    auto count = call.params.find("count");
    bool counting = count != call.params.end() && (count->second == "1" || count->second == "true");
    if (auto order = call.params.find("order"); order != call.params.end()) {
        auto keys = SplitList(order->second);
        // The keys are tried from left to right until one differs: "-score,name" puts high scores
        // first and sorts equal ones by name. Rows equal in every key keep the order they were
        // read in, because the sort is stable.
        std::stable_sort(found.begin(), found.end(), [&](const StoredRow* a, const StoredRow* b) {
            for (const auto& k : keys) {
                bool down = !k.empty() && k[0] == '-';
                std::string key = down ? k.substr(1) : k;
                int c = Compare(ValueOf(*a, key), ValueOf(*b, key));
                if (c != 0) return down ? c > 0 : c < 0;
            }
            return false;
        });
    }
    // A negative skip counts as 0. A skip beyond the last match is no error and gives an empty
    // list.
    int skip = std::max(0, NumberParam(call.params, "skip").value_or(0));
    // A limit of 0 is kept and gives no rows, which together with count=1 asks for the number
    // alone. A missing or negative limit becomes 100.
    int limit = NumberParam(call.params, "limit").value_or(kDefaultQueryLimit);
    if (limit < 0) limit = kDefaultQueryLimit;
    auto includes =
        call.params.count("include") ? SplitList(call.params["include"]) : std::vector<std::string>();
    Json results = Json::array();
    for (std::size_t i = static_cast<std::size_t>(skip);
         i < found.size() && static_cast<int>(results.size()) < limit; ++i) {
        Json rest = RowToRest(className, *found[i]);
        for (const auto& path : includes) {
            // Only the first part of a dotted path is followed: "pack.author" fills in "pack" and
            // leaves the author inside it as a pointer.
            std::string key = path.substr(0, path.find('.'));
            // A key that an earlier include has already filled in is now marked "Object" and is
            // passed over, so "pack,pack.author" fetches the pack once.
            if (!rest.contains(key) || !IsTyped(rest[key], "Pointer")) continue;
            std::string target = json::Text(rest[key], "className");
            auto pointed = rows_.Get(target, json::Text(rest[key], "objectId"));
            // A pointer whose row cannot be read or is gone stays in the result as a plain
            // pointer.
            if (!pointed || !*pointed) continue;
            Json object = RowToRest(target, **pointed);
            object["__type"] = "Object";
            object["className"] = target;
            rest[key] = std::move(object);
        }
        results.push_back(std::move(rest));
    }
    answer["results"] = std::move(results);
    // The count is taken before skip and limit: with 250 matches and the default limit it says 250
    // beside 100 results.
    if (counting) answer["count"] = found.size();
    return Ok(answer);
}

namespace {

// Applies a save's columns to a row: values replace, {"__op": "Delete"} removes.
std::optional<Answer> ApplyColumns(StoredRow& row, const Json& body) {
    for (const auto& [key, value] : body.items()) {
        // The id and the times belong to the service and are set by the callers. Repeating the
        // names here keeps them out of the columns whatever body is passed in.
        if (key == "objectId" || key == "createdAt" || key == "updatedAt" || key == "ACL" ||
            key == "sessionToken")
            continue;
        if (value.is_object() && value.contains("__op")) {
            std::string op = json::Text(value, "__op");
            if (op == "Delete") {
                // Deleting a column the row does not have changes nothing.
                row.columns.erase(key);
            } else if (op == "Increment") {
                double by = value.contains("amount") && value["amount"].is_number()
                                ? value["amount"].get<double>()
                                : 0;
                // Indexing creates a missing column as null, which the lines below treat as 0.0,
                // so an increment also works on a new row.
                Json& target = row.columns[key];
                // An integer raised by a whole amount stays an integer: 5 by 2 gives 7, while 5 by
                // 0.5 gives 5.5. A column that was missing starts as a floating-point number and
                // remains one.
                if (target.is_number_integer() && by == static_cast<double>(static_cast<std::int64_t>(by)))
                    target = target.get<std::int64_t>() + static_cast<std::int64_t>(by);
                else
                    target = (target.is_number() ? target.get<double>() : 0.0) + by;
            } else {
                // Columns handled before this one are already changed, so the row must be thrown
                // away. The callers work on their own row and return before writing it.
                return Error(400, 102, "Unsupported operation " + op);
            }
            continue;
        }
        row.columns[key] = value;
    }
    return std::nullopt;
}

// The password is left out so that it is not stored as a readable column; SignUp and UpdateRow
// take it from the body themselves and give it to SetPassword.
Json Columns(const Json& body) {
    Json columns = Json::object();
    for (const auto& [key, value] : body.items())
        if (key != "objectId" && key != "createdAt" && key != "updatedAt" && key != "ACL" &&
            key != "password" && key != "sessionToken")
            columns[key] = value;
    return columns;
}

}  // namespace

// Everything that can refuse the request runs before the insert, so a bad column leaves no row
// behind.
LocalService::Answer LocalService::CreateRow(RestCall& call, const std::string& className) {
    Json columns = Columns(call.body);
    if (auto bad = CheckColumns(className, columns)) return *bad;
    StoredRow row;
    row.objectId = rows_.NewObjectId();
    // One reading of the clock serves both, so a row that was never updated has equal times.
    row.createdAt = row.updatedAt = NowIso();
    if (auto bad = ApplyColumns(row, columns)) return *bad;
    if (auto put = rows_.Insert(className, row); !put) return Error(500, 1, put.message());
    return Ok(Json{{"objectId", row.objectId}, {"createdAt", row.createdAt}}, 201);
}

// This is a merge: columns the body does not name keep their values.
LocalService::Answer LocalService::UpdateRow(RestCall& call, const std::string& className,
                                             const std::string& objectId) {
    if (className == "_User" && !call.master && call.userId != objectId)
        return Error(400, 206, "Cannot modify user " + objectId + ".");
    auto found = rows_.Get(className, objectId);
    if (!found) return Error(500, 1, found.message());
    if (!*found) return Error(404, 101, "Object not found.");
    // Changes are made on a copy, so a refusal below leaves the stored row as it was.
    StoredRow row = **found;
    Json columns = Columns(call.body);
    if (auto bad = CheckColumns(className, columns)) return *bad;
    if (auto bad = ApplyColumns(row, columns)) return *bad;
    // The password waits until the columns have been accepted, so a request refused for a bad
    // column does not change it. A password that is not a text is ignored.
    if (className == "_User" && call.body.contains("password") && call.body["password"].is_string())
        (void)rows_.SetPassword(objectId, call.body["password"].get<std::string>());
    row.updatedAt = NowIso();
    if (auto saved = rows_.Update(className, row); !saved) return Error(500, 1, saved.message());
    return Ok(Json{{"updatedAt", row.updatedAt}});
}

// Reached by a POST to either "users" or "classes/_User". The new player is signed in at once: the
// reply carries a session token, so no separate login is needed.
LocalService::Answer LocalService::SignUp(RestCall& call) {
    std::string username = json::Text(call.body, "username");
    std::string password = json::Text(call.body, "password");
    if (username.empty()) return Error(400, 200, "bad or missing username");
    if (password.empty()) return Error(400, 201, "password is required");
    auto users = rows_.All("_User");
    if (!users) return Error(500, 1, users.message());
    // Names are compared exactly, so "Ann" and "ann" are two different players.
    for (const auto& u : *users)
        if (json::Text(u.columns, "username") == username)
            return Error(400, 202, "Account already exists for this username.");
    Json columns = Columns(call.body);
    if (auto bad = CheckColumns("_User", columns)) return *bad;
    StoredRow row;
    row.objectId = rows_.NewObjectId();
    row.createdAt = row.updatedAt = NowIso();
    if (auto bad = ApplyColumns(row, columns)) return *bad;
    if (auto put = rows_.Insert("_User", row); !put) return Error(500, 1, put.message());
    (void)rows_.SetPassword(row.objectId, password);
    return Ok(Json{{"objectId", row.objectId},
                   {"createdAt", row.createdAt},
                   {"sessionToken", NewSession(row.objectId)}},
              201);
}

// The name and password may come in a JSON body, in a form or in the query; for each of them the
// body is preferred. The method is not looked at.
LocalService::Answer LocalService::LogIn(RestCall& call) {
    std::string username =
        call.body.contains("username") ? json::Text(call.body, "username") : call.params["username"];
    std::string password =
        call.body.contains("password") ? json::Text(call.body, "password") : call.params["password"];
    if (username.empty()) return Error(400, 200, "username/email is required.");
    if (password.empty()) return Error(400, 201, "password is required.");
    auto users = rows_.All("_User");
    if (!users) return Error(500, 1, users.message());
    for (const auto& u : *users) {
        if (json::Text(u.columns, "username") != username) continue;
        // A wrong password leaves the loop for the same answer as an unknown name, so the reply
        // does not tell which of the two was wrong.
        if (!rows_.CheckPassword(u.objectId, password)) break;
        Json rest = RowToRest("_User", u);
        rest["sessionToken"] = NewSession(u.objectId);
        return Ok(rest);
    }
    return Error(404, 101, "Invalid username/password.");
}

LocalService::Answer LocalService::Users(RestCall& call) {
    const std::string& first = call.segments[0];
    if (first == "login" && call.segments.size() == 1) return LogIn(call);
    if (first == "logout" && call.segments.size() == 1) {
        if (call.method != "POST") return Error(400, 119, "unsupported method");
        // Logging out without a session is answered as a success too.
        if (!call.sessionToken.empty()) (void)rows_.EndSession(call.sessionToken);
        return Ok(Json::object());
    }
    if (first != "users") return Error(404, 119, "unknown path");
    if (call.segments.size() == 1) {
        if (call.method == "POST") return SignUp(call);
        // From here a list of users is an ordinary query on "_User", where FindRows limits a
        // player to their own row.
        call.segments = {"classes", "_User"};
        return Classes(call);
    }
    // This has to come before the general case below, which would take "me" for an object id.
    if (call.segments.size() == 2 && call.segments[1] == "me") {
        if (!call.userId) return Error(400, 209, "Invalid session token");
        auto row = rows_.Get("_User", *call.userId);
        // A session can outlive its player; once the row is gone the token is answered like an
        // invalid one.
        if (!row || !*row) return Error(400, 209, "Invalid session token");
        Json rest = RowToRest("_User", **row);
        // The caller gets back the token they sent; no new session is made.
        rest["sessionToken"] = call.sessionToken;
        return Ok(rest);
    }
    if (call.segments.size() == 2) {
        // The braces copy the id into the new list before the old segments are replaced.
        call.segments = {"classes", "_User", call.segments[1]};
        return Classes(call);
    }
    return Error(404, 119, "unknown path");
}

// Only uploads are handled here; Rest has already answered a GET for a stored file before checking
// keys.
LocalService::Answer LocalService::Files(RestCall& call) {
    if (call.method == "POST" && call.segments.size() == 2) {
        // As the backend is set up: files come from the developer tools (master key) or from a
        // signed-in player, never from anyone at all.
        if (!call.master && !call.userId) return Error(400, 130, "File upload by public is disabled.");
        const std::string& name = call.segments[1];
        // A name has 1 to 128 characters and starts with a letter, digit or underscore, so "photo
        // 1.png" passes while ".png" and "a/b.png" do not. The test for an empty name comes first
        // because name[0] is read next.
        bool valid = !name.empty() && name.size() <= 128 &&
                     (std::isalnum(static_cast<unsigned char>(name[0])) || name[0] == '_') &&
                     std::all_of(name.begin(), name.end(), [](char c) {
                         return std::isalnum(static_cast<unsigned char>(c)) ||
                                std::string_view("@. ~_-").find(c) != std::string_view::npos;
                     });
        if (!valid) return Error(400, 122, "Filename contains invalid characters.");
        // The file is kept under the prefixed name and not the one sent, so the caller must use
        // the "name" or "url" from the reply.
        std::string stored = rows_.NewFilePrefix() + "_" + name;
        std::string type = HeaderValue(*call.request, "Content-Type");
        if (auto put =
                rows_.PutFile(stored, {type.empty() ? "application/octet-stream" : type, call.request->body});
            !put)
            return Error(500, 130, put.message());
        // The address has the shape Rest serves without keys: "files", the application id, the
        // stored name. The name is encoded because it may hold spaces or "@", and Rest decodes it
        // again before looking it up.
        std::string url = connection_.serverUrl + "files/" + connection_.applicationId + "/" +
                          platform::text::PercentEncode(stored);
        return Ok(Json{{"url", url}, {"name", stored}}, 201);
    }
    return Error(404, 119, "unknown path");
}

LocalService::Answer LocalService::Functions(RestCall& call) {
    if (call.method != "POST" || call.segments.size() != 2) return Error(404, 119, "unknown path");
    const std::string& name = call.segments[1];
    Json params = call.body;
    // Query and form values are laid over the JSON body and win on a shared name. They arrive as
    // texts, whereas body values keep their JSON type.
    for (const auto& [k, v] : call.params) params[k] = v;
    if (name == "updateTime") {
        return Ok(Json{
            {"result",
             {{"status", 2000}, {"data", {{"serverTime", options_.clock->NowUtc().UnixMilliseconds()}}}}}});
    }
    if (name == "getStatistics") {
        auto users = rows_.All("_User");
        if (!users) return Error(500, 141, users.message());
        Json data = Json::object();
        data["totalUsers"] = users->size();
        if (params.contains("userCount")) {
            // The newest players, up to the number asked for, and when the oldest of them came.
            int wanted = std::max(0, json::Integer(params, "userCount"));
            // Asking for 10 when there are 3 players gives 3, which keeps the index below within
            // range.
            std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(wanted), users->size());
            data["userCount"] = n;
            // This counts from the end and so relies on the rows coming oldest first: with 5
            // players and 2 wanted it reads index 3. With n at 0 that index would lie past the
            // end, hence the empty text.
            data["since"] = n ? (*users)[users->size() - n].createdAt : std::string();
        } else {
            // Milliseconds since 1970 need more digits than a single-precision number holds.
            auto millis = [&](const char* key) {
                std::string text = json::Text(params, key);
                // A bound that is missing, or that is no number, counts as 0.
                return text.empty() ? 0.0 : std::strtod(text.c_str(), nullptr);
            };
            double from = millis("dateMin");
            double to = millis("dateMax");
            std::size_t joined = 0;
            for (const auto& u : *users) {
                auto at = DateTime::ParseIso8601(u.createdAt);
                double ms = at ? static_cast<double>(at->UnixMilliseconds()) : 0;
                // Both ends are inclusive. A player whose creation time does not parse is placed
                // at time 0.
                if (ms >= from && ms <= to) ++joined;
            }
            data["newUsers"] = joined;
        }
        return Ok(Json{{"result", {{"status", 2000}, {"data", data}}}});
    }
    return Error(400, 141, "Invalid function: \"" + name + "\"");
}

}  // namespace local
