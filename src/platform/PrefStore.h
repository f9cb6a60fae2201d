#pragma once
// The preference store: player settings and small counters, strings and integers (and floats) by
// key, kept in one owner-only file under the app data folder. It is responsible for keeping that
// file in step with memory: a change is saved on request, or by Tick once it has waited a second
// (so a burst of changes is one write), and the caller saves on pause and on quit. A damaged file
// is set aside under a new name, logged, and the game starts with defaults: a bad file never
// stops the game and is never overwritten before someone can look at it.
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/DataDir.h"
#include "platform/Result.h"

namespace platform {

class PrefStore {
  public:
    using Instant = std::chrono::steady_clock::time_point;
    using Value = std::variant<std::string, std::int64_t, double>;

    static constexpr std::string_view kDefaultFileName = "preferences.json";
    static constexpr std::chrono::milliseconds kSaveDelay{1000};
    static constexpr std::size_t kMaxFileBytes = 4u << 20;

    // The folder must outlive the store.
    explicit PrefStore(const DataDir& folder, std::string fileName = std::string(kDefaultFileName));

    // Reads the file. A missing file is an empty store. A damaged one is renamed to the file name
    // plus ".damaged" (or ".damaged-2" and on, never replacing an earlier one), the store starts
    // empty, and the result says what happened; the store is usable in every case.
    Status Load();

    bool Has(std::string_view key) const;
    // A key that holds another kind of value reads as the fallback, as if it were missing.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    std::int64_t GetInt(std::string_view key, std::int64_t fallback = 0) const;
    double GetFloat(std::string_view key, double fallback = 0) const;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, std::int64_t value);
    void SetFloat(std::string_view key, double value);
    void Remove(std::string_view key);
    void Clear();

    // Writes the file now when anything changed since the last save.
    Status Save();
    // Call once a frame with the caller's clock: saves once changes have waited kSaveDelay. A save
    // that fails is tried again after another delay, not every frame.
    void Tick(Instant now);
    bool IsDirty() const { return dirty_; }

    const std::string& FileName() const { return fileName_; }

  private:
    void Set(std::string_view key, Value value);
    Status SetAside(const std::string& why);

    const DataDir& folder_;
    std::string fileName_;
    std::map<std::string, Value, std::less<>> values_;  // sorted, so the file is the same each time
    bool dirty_ = false;
    std::optional<Instant> dirtySince_;
};

}  // namespace platform
