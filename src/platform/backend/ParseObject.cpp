/*
 * Holds a backend row behind a shared handle: its JSON columns, marks for what changed, and
 * handles to the rows its pointer columns lead to. Typed getters look a column up through Raw, and
 * the Set overloads go through SetRest, so the bookkeeping for a change sits there and in Remove.
 * For a save, the rows from DirtyChildren need ids before DirtyColumnsForSave builds the body;
 * ApplySaved then takes in the reply and clears the marks. ApplyFetched instead replaces the
 * columns outright.
 */
#include "platform/backend/ParseObject.h"

#include <limits>

namespace platform::backend {

namespace {

// Columns the backend keeps itself: they are read from answers but never sent as columns.
bool IsBuiltInKey(std::string_view key) {
    // SetRest and Remove silently ignore these keys, and ApplyFetched keeps them out of the
    // columns.
    return key == "objectId" || key == "createdAt" || key == "updatedAt" || key == "className" ||
           key == "__type" || key == "sessionToken" || key == "password";
}

bool IsTyped(const Json& value, std::string_view type) {
    if (!value.is_object()) return false;
    auto it = value.find("__type");
    return it != value.end() && it->is_string() && it->get<std::string>() == type;
}

// Takes a date either as bare text or as {"__type": "Date", "iso": ...}, the form Set writes.
// GetDate therefore also accepts a text column whose text parses as a date.
std::optional<DateTime> ReadIsoDate(const Json& value) {
    if (value.is_string()) return DateTime::ParseIso8601(value.get<std::string>());
    if (IsTyped(value, "Date")) {
        auto it = value.find("iso");
        if (it != value.end() && it->is_string()) return DateTime::ParseIso8601(it->get<std::string>());
    }
    return std::nullopt;
}

// Accessors that return a reference hand this out for an empty handle; a temporary would dangle.
const std::string kEmpty;

}  // namespace

ParseObject::ParseObject(std::string className) : data_(std::make_shared<Data>()) {
    data_->className = std::move(className);
}

ParseObject ParseObject::CreateWithoutData(std::string className, std::string objectId) {
    ParseObject object(std::move(className));
    object.data_->objectId = std::move(objectId);
    // The id alone keeps this reference from counting as new, so it is not dirty until a column is
    // set.
    object.data_->dataAvailable = false;
    return object;
}

ParseObject ParseObject::FromRest(const Json& rest, std::string className) {
    // A class given by the caller wins; "className" in the JSON is consulted only when that is
    // empty.
    if (className.empty() && rest.is_object()) {
        auto it = rest.find("className");
        if (it != rest.end() && it->is_string()) className = it->get<std::string>();
    }
    ParseObject object(std::move(className));
    object.ApplyFetched(rest);
    // Must follow ApplyFetched, which marks the data as available even when all it was given is a
    // pointer.
    if (IsTyped(rest, "Pointer")) object.data_->dataAvailable = false;
    return object;
}

const std::string& ParseObject::ClassName() const {
    return data_ ? data_->className : kEmpty;
}

const std::string& ParseObject::ObjectId() const {
    return data_ ? data_->objectId : kEmpty;
}

bool ParseObject::IsDirty() const {
    // A row without an id is dirty even with no column set, because it still has to be created.
    return data_ && (data_->objectId.empty() || !data_->dirty.empty());
}

bool ParseObject::IsDataAvailable() const {
    return data_ && data_->dataAvailable;
}

DateTime ParseObject::CreatedAt() const {
    return data_ ? data_->createdAt : DateTime();
}

DateTime ParseObject::UpdatedAt() const {
    return data_ ? data_->updatedAt : DateTime();
}

bool ParseObject::Has(std::string_view key) const {
    const Json* value = Raw(key);
    return value && !value->is_null();
}

std::vector<std::string> ParseObject::Keys() const {
    std::vector<std::string> keys;
    if (!data_) return keys;
    // Columns holding null are listed here, although Has answers false for them.
    for (const auto& [key, value] : data_->columns.items()) keys.push_back(key);
    return keys;
}

// Tells a missing column (nullptr) from one that holds JSON null (a pointer to that null). The
// pointer leads into the row's own columns, so don't keep it across a change to the row.
const Json* ParseObject::Raw(std::string_view key) const {
    if (!data_) return nullptr;
    auto it = data_->columns.find(key);
    return it == data_->columns.end() ? nullptr : &*it;
}

namespace {

template <class T>
Result<T> Missing(const ParseObject& row, std::string_view key) {
    return MakeError(ErrorKind::NotFound, "row " + row.ClassName() + "/" + row.ObjectId() +
                                              " has no column '" + std::string(key) + "'");
}

template <class T>
Result<T> WrongType(const ParseObject& row, std::string_view key, std::string_view wanted) {
    return MakeError(ErrorKind::Corrupt, "column '" + std::string(key) + "' of row " + row.ClassName() + "/" +
                                             row.ObjectId() + " holds no " + std::string(wanted));
}

}  // namespace

Result<std::string> ParseObject::GetString(std::string_view key) const {
    const Json* v = Raw(key);
    if (!v || v->is_null()) return Missing<std::string>(*this, key);
    if (!v->is_string()) return WrongType<std::string>(*this, key, "text");
    return v->get<std::string>();
}

Result<std::int64_t> ParseObject::GetInteger(std::string_view key) const {
    const Json* v = Raw(key);
    if (!v || v->is_null()) return Missing<std::int64_t>(*this, key);
    if (v->is_number_integer()) return v->get<std::int64_t>();
    if (v->is_number_unsigned() && v->get<std::uint64_t>() <= std::numeric_limits<std::int64_t>::max())
        return static_cast<std::int64_t>(v->get<std::uint64_t>());
    // The backend stores every number alike; a whole one sent as 3.0 is still an integer.
    if (v->is_number_float()) {
        double d = v->get<double>();
        // The round trip through an integer detects a fraction: 3.5 becomes 3, which differs from
        // 3.5, so the read ends as Corrupt.
        if (d == static_cast<double>(static_cast<std::int64_t>(d))) return static_cast<std::int64_t>(d);
    }
    return WrongType<std::int64_t>(*this, key, "integer");
}

Result<int> ParseObject::GetInt(std::string_view key) const {
    auto v = GetInteger(key);
    if (!v) return v.error();
    // GetInteger has already settled type and presence; only the range is left. 3000000000 fits 64
    // bits but exceeds 2147483647, so it is Corrupt rather than cut down.
    if (*v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return WrongType<int>(*this, key, "32-bit integer");
    return static_cast<int>(*v);
}

Result<double> ParseObject::GetDouble(std::string_view key) const {
    const Json* v = Raw(key);
    if (!v || v->is_null()) return Missing<double>(*this, key);
    // Whole numbers pass too: a column holding 3 reads as 3.0.
    if (!v->is_number()) return WrongType<double>(*this, key, "number");
    return v->get<double>();
}

Result<bool> ParseObject::GetBool(std::string_view key) const {
    const Json* v = Raw(key);
    if (!v || v->is_null()) return Missing<bool>(*this, key);
    if (!v->is_boolean()) return WrongType<bool>(*this, key, "boolean");
    return v->get<bool>();
}

Result<DateTime> ParseObject::GetDate(std::string_view key) const {
    const Json* v = Raw(key);
    if (!v || v->is_null()) return Missing<DateTime>(*this, key);
    auto date = ReadIsoDate(*v);
    if (!date) return WrongType<DateTime>(*this, key, "date");
    return *date;
}

Result<std::vector<std::string>> ParseObject::GetStringList(std::string_view key) const {
    const Json* v = Raw(key);
    if (!v || v->is_null()) return Missing<std::vector<std::string>>(*this, key);
    if (!v->is_array()) return WrongType<std::vector<std::string>>(*this, key, "list");
    std::vector<std::string> list;
    // An element that is not text doesn't fail the read but comes back as its JSON text: ["a", 5,
    // null] gives "a", "5" and "null".
    for (const auto& element : *v)
        list.push_back(element.is_string() ? element.get<std::string>() : element.dump());
    return list;
}

// The first read builds the child from the column and stores it in children; later reads return
// that same handle, so changes made through it are seen by DirtyChildren. SetRest, Remove and
// ApplyFetched drop the stored child, after which a new one is built.
Result<ParseObject> ParseObject::GetObject(std::string_view key) const {
    if (data_) {
        auto it = data_->children.find(key);
        if (it != data_->children.end()) return it->second;
    }
    const Json* v = Raw(key);
    if (!v || v->is_null()) return Missing<ParseObject>(*this, key);
    // A "Pointer" gives a child without data, while an "Object" carries the included row's columns
    // with it.
    if (!IsTyped(*v, "Pointer") && !IsTyped(*v, "Object"))
        return WrongType<ParseObject>(*this, key, "pointer");
    ParseObject child = FromRest(*v);
    // Without both class and id the child could not be written back as a pointer, so such a value
    // counts as Corrupt.
    if (child.ClassName().empty() || child.ObjectId().empty())
        return WrongType<ParseObject>(*this, key, "pointer");
    data_->children.emplace(std::string(key), child);
    return child;
}

Result<ParseFile> ParseObject::GetFile(std::string_view key) const {
    const Json* v = Raw(key);
    if (!v || v->is_null()) return Missing<ParseFile>(*this, key);
    // Only the type marker is checked here; a file with an empty name is returned and shows up
    // through ParseFile::IsValid.
    if (!IsTyped(*v, "File")) return WrongType<ParseFile>(*this, key, "file");
    ParseFile file{json::Text(*v, "name"), json::Text(*v, "url")};
    return file;
}

// Records a change in four places that must agree. A child left behind would make GetObject and
// the next save use the old row, and a key left in removed would send a delete instead of the new
// value. The key becomes dirty even if the value is the same as before.
void ParseObject::SetRest(std::string_view key, Json value) {
    if (!data_ || IsBuiltInKey(key)) return;
    std::string k(key);
    data_->children.erase(k);
    data_->removed.erase(k);
    data_->columns[k] = std::move(value);
    data_->dirty.insert(k);
}

void ParseObject::Set(std::string_view key, std::string_view value) {
    SetRest(key, Json(std::string(value)));
}
void ParseObject::Set(std::string_view key, std::int64_t value) {
    SetRest(key, Json(value));
}
void ParseObject::Set(std::string_view key, double value) {
    SetRest(key, Json(value));
}
void ParseObject::Set(std::string_view key, bool value) {
    SetRest(key, Json(value));
}
void ParseObject::Set(std::string_view key, DateTime value) {
    SetRest(key, Json{{"__type", "Date"}, {"iso", value.FormatIso8601()}});
}
void ParseObject::Set(std::string_view key, const std::vector<std::string>& value) {
    SetRest(key, Json(value));
}
void ParseObject::Set(std::string_view key, const ParseFile& file) {
    SetRest(key, file.ToRest());
}

void ParseObject::Set(std::string_view key, const ParseObject& target) {
    // Pointing a column at an empty handle means clearing it, so the next save deletes the column.
    if (!target.IsValid()) {
        Remove(key);
        return;
    }
    // SetRest comes first because it erases the old child, and emplace would not replace an
    // existing one. Keeping the handle matters for an unsaved target: its pointer has an empty id
    // now, but DirtyColumnsForSave builds a fresh one from the child once it has been saved.
    SetRest(key, target.ToPointer());
    data_->children.emplace(std::string(key), target);
}

void ParseObject::Remove(std::string_view key) {
    if (!data_ || IsBuiltInKey(key)) return;
    std::string k(key);
    data_->children.erase(k);
    data_->columns.erase(k);
    // The key must be in both sets: dirty makes the save visit it, and removed makes it send a
    // delete. This holds even if the row never had the column.
    data_->removed.insert(k);
    data_->dirty.insert(k);
}

Json ParseObject::ToPointer() const {
    return Json{{"__type", "Pointer"}, {"className", ClassName()}, {"objectId", ObjectId()}};
}

// Leaves out the session token and the pending password, which live outside the columns; whoever
// stores the row must keep the token separately.
Json ParseObject::ToRest() const {
    Json rest = Json::object();
    if (!data_) return rest;
    rest["className"] = data_->className;
    if (!data_->objectId.empty()) rest["objectId"] = data_->objectId;
    if (data_->createdAt != DateTime()) rest["createdAt"] = data_->createdAt.FormatIso8601();
    if (data_->updatedAt != DateTime()) rest["updatedAt"] = data_->updatedAt.FormatIso8601();
    for (const auto& [key, value] : data_->columns.items()) rest[key] = value;
    // Runs after the columns so that it overwrites them: a child's pointer carries its current id,
    // and an included row that was read through GetObject shrinks to a pointer.
    for (const auto& [key, child] : data_->children) rest[key] = child.ToPointer();
    return rest;
}

Json ParseObject::DirtyColumnsForSave() const {
    Json body = Json::object();
    if (!data_) return body;
    // For each changed key, removal is tested first, then the child, then the plain column. The
    // child goes before the column because the column may hold a pointer made before the child had
    // an id.
    for (const auto& key : data_->dirty) {
        if (data_->removed.count(key)) {
            body[key] = Json{{"__op", "Delete"}};
        } else if (auto it = data_->children.find(key); it != data_->children.end()) {
            body[key] = it->second.ToPointer();
        } else if (auto c = data_->columns.find(key); c != data_->columns.end()) {
            body[key] = *c;
        }
    }
    return body;
}

std::vector<ParseObject> ParseObject::DirtyChildren() const {
    std::vector<ParseObject> out;
    if (!data_) return out;
    // Looks at every stored child, including those GetObject created under unchanged columns. A
    // row pointing directly at itself is left out, since it would otherwise wait for its own save;
    // a child held under two columns is listed twice.
    for (const auto& [key, child] : data_->children)
        if (child.IsDirty() && !child.SameObject(*this)) out.push_back(child);
    return out;
}

void ParseObject::ApplySaved(const Json& reply) {
    if (!data_ || !reply.is_object()) return;
    if (auto id = json::Text(reply, "objectId"); !id.empty()) data_->objectId = id;
    if (auto created = reply.find("createdAt"); created != reply.end()) {
        // A newly created row has not been updated since, so its creation date serves for both. An
        // "updatedAt" in the same reply is read afterwards and wins.
        if (auto d = ReadIsoDate(*created)) data_->createdAt = data_->updatedAt = *d;
    }
    if (auto updated = reply.find("updatedAt"); updated != reply.end()) {
        if (auto d = ReadIsoDate(*updated)) data_->updatedAt = *d;
    }
    // Rewrites the stored pointers with the ids the children have by now, so Raw shows them too.
    // It needs the dirty keys and so has to run before ClearDirty.
    for (const auto& key : data_->dirty) {
        if (auto it = data_->children.find(key); it != data_->children.end())
            data_->columns[key] = it->second.ToPointer();
    }
    ClearDirty();
}

// Replaces all columns and drops stored children and change marks, so unsaved changes are lost.
// The id, dates and session token stay as they were when the answer doesn't carry them, and the
// class is never taken from it.
void ParseObject::ApplyFetched(const Json& rest) {
    if (!data_ || !rest.is_object()) return;
    data_->columns = Json::object();
    data_->children.clear();
    for (const auto& [key, value] : rest.items()) {
        if (key == "objectId" && value.is_string()) {
            data_->objectId = value.get<std::string>();
        } else if (key == "createdAt") {
            if (auto d = ReadIsoDate(value)) data_->createdAt = *d;
        } else if (key == "updatedAt") {
            if (auto d = ReadIsoDate(value)) data_->updatedAt = *d;
        } else if (key == "sessionToken" && value.is_string()) {
            data_->sessionToken = value.get<std::string>();
        } else if (!IsBuiltInKey(key)) {
            data_->columns[key] = value;
        }
    }
    data_->dataAvailable = true;
    ClearDirty();
}

// Forgets only the marks; the column values stay.
void ParseObject::ClearDirty() {
    if (!data_) return;
    data_->dirty.clear();
    data_->removed.clear();
}

ParseUser ParseUser::Create() {
    ParseObject row{std::string(kClassName)};
    // The user shares the row's data, which outlives the local handle.
    return ParseUser(Share(row));
}

// The result is another handle to the same row, not a copy: a change made through either shows in
// both.
ParseUser ParseUser::FromObject(const ParseObject& row) {
    if (!row.IsValid() || row.ClassName() != kClassName) return {};
    return ParseUser(Share(row));
}

std::string ParseUser::Username() const {
    // A missing name and one of the wrong type both read as empty.
    return GetString("username").valueOr({});
}

void ParseUser::SetUsername(std::string_view name) {
    Set("username", name);
}

void ParseUser::SetPassword(std::string_view password) {
    // Kept apart from the columns, so neither ToRest nor DirtyColumnsForSave can emit it, and
    // setting it doesn't make the row dirty.
    if (data_) data_->pendingPassword = std::string(password);
}

const std::string& ParseUser::SessionToken() const {
    return data_ ? data_->sessionToken : kEmpty;
}

const std::string& ParseUser::PendingPassword() const {
    return data_ ? data_->pendingPassword : kEmpty;
}

void ParseUser::SetSessionToken(std::string token) {
    if (data_) data_->sessionToken = std::move(token);
}

void ParseUser::ForgetPassword() {
    if (data_) data_->pendingPassword.clear();
}

}  // namespace platform::backend
