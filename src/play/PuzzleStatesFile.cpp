/*
 * Loads the stored puzzle states into a model and saves a model back, so that unreadable data
 * costs as little as possible. A read first decides whether the text can be used as a whole: if
 * not, the file is renamed and an empty model is returned. If only some entries fail, the model
 * holds the rest and a copy of the text is kept. Both paths pick from the same series of names and
 * report the chosen one in keptAs.
 */
#include "play/PuzzleStatesFile.h"

#include "platform/JsonWriter.h"
#include "platform/Log.h"

namespace play {

using platform::ErrorKind;
using platform::Json;

namespace {

constexpr int kMaxKeptNames = 100;
// Far more than years of play: a record is a few hundred bytes.
constexpr std::size_t kMaxFileBytes = 16u << 20;

// Walks the series until a name is not taken: with ".damaged" and ".damaged-2" present it gives
// ".damaged-3".
std::string FreeKeptName(const platform::DataDir& folder) {
    const std::string base = std::string(kPuzzleStatesFileName) + ".damaged";
    std::string name = base;
    for (int n = 2; folder.FileExists(name) && n <= kMaxKeptNames; ++n) name = base + "-" + std::to_string(n);
    return name;
}

// The whole file moves aside: nothing of it can be read.
std::string MoveAside(const platform::DataDir& folder, std::string_view why) {
    const std::string name = FreeKeptName(folder);
    if (auto moved = folder.Move(kPuzzleStatesFileName, name); !moved) {
        spdlog::error("{} in {} cannot be read ({}) nor kept as {}: {}", kPuzzleStatesFileName,
                      folder.Root().string(), why, name, moved.message());
        // The empty name reaches the caller through keptAs and means that nothing was kept.
        return {};
    }
    spdlog::error("{} in {} cannot be read ({}); kept as {}, play goes on without it", kPuzzleStatesFileName,
                  folder.Root().string(), why, name);
    return name;
}

// A copy of the text stays beside the file, which the next save rewrites without the bad entries.
std::string KeepCopy(const platform::DataDir& folder, const std::string& text, int skipped) {
    // The menus read the file each time they open; one copy of the same text is enough.
    const std::string base = std::string(kPuzzleStatesFileName) + ".damaged";
    // Follows the series in order and stops at the first gap. A kept file with the same text is
    // reused, without a new copy or another log line.
    for (int n = 1; n <= kMaxKeptNames; ++n) {
        const std::string kept = n == 1 ? base : base + "-" + std::to_string(n);
        if (!folder.FileExists(kept)) break;
        if (auto old = folder.ReadText(kept, kMaxFileBytes); old && *old == text) return kept;
    }
    const std::string name = FreeKeptName(folder);
    if (auto written = folder.WriteFile(name, text); !written) {
        spdlog::error("{} entries of {} cannot be read, and no copy could be kept as {}: {}", skipped,
                      kPuzzleStatesFileName, name, written.message());
        return {};
    }
    spdlog::error("{} entries of {} in {} cannot be read and are left out; the file is kept as {}", skipped,
                  kPuzzleStatesFileName, folder.Root().string(), name);
    return name;
}

// A missing key passes, as nothing stored under it. A key holding anything but an array, null
// included, fails and makes the caller move the whole file aside.
bool HoldsListOrNothing(const Json& root, std::string_view key) {
    auto it = root.find(key);
    return it == root.end() || it->is_array();
}

}  // namespace

PuzzleStatesRead ReadPuzzleStates(const platform::DataDir& folder) {
    PuzzleStatesRead read;
    if (!folder.FileExists(kPuzzleStatesFileName)) return read;
    auto text = folder.ReadText(kPuzzleStatesFileName, kMaxFileBytes);
    if (!text) {
        // A file that vanished between the check and the read counts as missing, so there is
        // nothing to move.
        if (text.kind() != ErrorKind::NotFound) read.keptAs = MoveAside(folder, text.message());
        return read;
    }
    // An empty file stands for nothing stored.
    if (text->empty()) return read;
    auto parsed = platform::json::Parse(*text);
    if (!parsed) {
        read.keptAs = MoveAside(folder, parsed.message());
        return read;
    }
    const Json& root = *parsed;
    // Tested before the model is built, so that a wrong overall shape sets the whole file aside
    // instead of being counted in skipped entries.
    if (!root.is_object() || !HoldsListOrNothing(root, "puzzleStates") ||
        !HoldsListOrNothing(root, "puzzlesCompleted")) {
        read.keptAs = MoveAside(folder, "it holds no puzzle states");
        return read;
    }
    read.model = KTPuzzleStatesModel::FromJson(root, &read.skippedEntries);
    // Here the file itself stays in place under its own name; only a copy is made.
    if (read.skippedEntries > 0) read.keptAs = KeepCopy(folder, *text, read.skippedEntries);
    return read;
}

std::string FormatPuzzleStates(const KTPuzzleStatesModel& model) {
    return platform::json::WriteSaved(model.ToJsonNode());
}

platform::Status WritePuzzleStates(const platform::DataDir& folder, const KTPuzzleStatesModel& model) {
    auto written = folder.WriteFile(kPuzzleStatesFileName, FormatPuzzleStates(model));
    // The failure is logged and also returned, so the caller still has to look at the status.
    if (!written) {
        spdlog::error("Could not save {} in {}: {}", kPuzzleStatesFileName, folder.Root().string(),
                      written.message());
    }
    return written;
}

}  // namespace play
