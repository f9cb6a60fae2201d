/*
 * Keeps typed values in a sorted map and mirrors them to one JSON file. Load fills the map from
 * the file, or moves a damaged file away and leaves the map empty. Setters and removals touch only
 * memory and raise dirty_ when something really changed; Save writes the whole map and lowers the
 * flag, and Tick calls Save once a change has waited long enough. Load discards unsaved changes,
 * so it belongs before the first Set.
 */
#include "platform/PrefStore.h"

#include "platform/Json.h"
#include "platform/KeptAside.h"
#include "platform/Log.h"

namespace platform {

namespace {

constexpr int kFormatVersion = 1;

// The file: {"version": 1, "values": {"key": value, ...}} with keys sorted. A string stays a
// JSON string, an integer a JSON integer and a float a JSON number with a decimal point, so the
// kind of each value survives the round trip.
std::string Serialize(const std::map<std::string, PrefStore::Value, std::less<>>& values) {
    Json values_json = Json::object();
    for (const auto& [key, value] : values) {
        // The lambda is instantiated for each type in the variant, so the JSON kind follows the
        // type held, with no conversion between them.
        std::visit([&](const auto& v) { values_json[key] = v; }, value);
    }
    Json root = Json::object();
    root["version"] = kFormatVersion;
    root["values"] = std::move(values_json);
    // Text that is not valid UTF-8 is replaced rather than refused, so a save never fails on it.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace

PrefStore::PrefStore(const DataDir& folder, std::string fileName)
    : folder_(folder), fileName_(std::move(fileName)) {}

Status PrefStore::Load() {
    // Everything is reset first, so each early return below leaves an empty store with nothing to
    // save.
    values_.clear();
    dirty_ = false;
    dirtySince_.reset();
    if (!folder_.FileExists(fileName_)) return {};
    auto text = folder_.ReadText(fileName_, kMaxFileBytes);
    if (!text) {
        // An oversized file counts as damaged and is moved away; after other read errors it stays
        // where it is.
        if (text.kind() == ErrorKind::TooLarge) return SetAside(text.message());
        spdlog::error("Could not read the preferences {}: {}", fileName_, text.message());
        return text.error();
    }
    auto parsed = json::Parse(*text);
    if (!parsed) return SetAside(parsed.message());
    const Json& root = *parsed;
    // The order matters: root is const, and indexing a const object with a key it lacks is
    // undefined, so contains has to come before root["values"].
    if (!root.is_object() || !root.contains("values") || !root["values"].is_object()) {
        return SetAside("it holds no preference values");
    }
    for (const auto& [key, value] : root["values"].items()) {
        if (value.is_string()) {
            // The kind in the file decides the type in memory: 3 loads as an integer and 3.0 as a
            // double, and only the matching getter will return it.
            values_[key] = value.get<std::string>();
        } else if (value.is_number_integer()) {
            values_[key] = value.get<std::int64_t>();
        } else if (value.is_number_float()) {
            values_[key] = value.get<double>();
        } else {
            // One odd value is not worth the whole store: it is dropped and the rest kept.
            spdlog::warn("Preference '{}' in {} has no usable value; dropped", key, fileName_);
        }
    }
    return {};
}

// Returns an error even when the move succeeds: Corrupt tells the caller that the settings were
// lost, while the error of the move means the damaged file is still in place.
Status PrefStore::SetAside(const std::string& why) {
    auto kept = KeepAside(folder_, fileName_);
    if (!kept) {
        spdlog::error("Preferences {} are damaged ({}) and could not be set aside: {}", fileName_, why,
                      kept.message());
        return kept.error();
    }
    spdlog::error("Preferences {} are damaged ({}); kept as {}, starting with defaults", fileName_, why,
                  *kept);
    return MakeError(ErrorKind::Corrupt, "preferences damaged (" + why + "), set aside as " + *kept);
}

bool PrefStore::Has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    // get_if gives null for another type instead of throwing. The getters below work the same way,
    // so GetFloat on a stored integer 3 returns the fallback, not 3.0.
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

std::int64_t PrefStore::GetInt(std::string_view key, std::int64_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* v = std::get_if<std::int64_t>(&it->second);
    return v ? *v : fallback;
}

double PrefStore::GetFloat(std::string_view key, double fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* v = std::get_if<double>(&it->second);
    return v ? *v : fallback;
}

void PrefStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Variants are equal only when both type and value match, so replacing the integer 1 with
        // the float 1.0 counts as a change.
        if (it->second == value) return;  // no change, no write
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_ = true;
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void PrefStore::SetInt(std::string_view key, std::int64_t value) {
    Set(key, value);
}

void PrefStore::SetFloat(std::string_view key, double value) {
    Set(key, value);
}

void PrefStore::Remove(std::string_view key) {
    auto it = values_.find(key);
    // Removing a missing key leaves dirty_ alone, so it causes no write.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PrefStore::Clear() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

Status PrefStore::Save() {
    if (!dirty_) return {};
    auto written = folder_.WriteFile(fileName_, Serialize(values_), DataDir::kOwnerOnly);
    if (!written) {
        spdlog::error("Could not save the preferences {}: {}", fileName_, written.message());
        return written;
    }
    // Cleared only after the write succeeded; a failed save leaves the store dirty, and a later
    // Save or Tick tries again.
    dirty_ = false;
    dirtySince_.reset();
    return {};
}

void PrefStore::Tick(Instant now) {
    if (!dirty_) return;
    // The wait starts at the first Tick that sees a change, and later changes do not restart it,
    // so steady changes cannot put off the save. First seen at 5000 ms, a change is written by the
    // first Tick at 6000 ms or later.
    if (!dirtySince_) {
        dirtySince_ = now;
        return;
    }
    if (now - *dirtySince_ < kSaveDelay) return;
    if (!Save()) dirtySince_ = now;  // try again after another delay
}

}  // namespace platform
