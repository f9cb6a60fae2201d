/*
 * Turns a board's rule state into a snapshot model and JSON text, and places such a model back on
 * a board. SaveGameState runs capture, format and write, then puts the record into the states
 * model and writes the states file. LoadGameState goes the other way: read, parse, build the
 * model, place it, and only then set the record's counter. Both take the file name from the
 * progress record and pass it through IsSafeSnapshotName before touching the folder.
 * RestoreSnapshot collects and checks the pieces in a list first, so the board changes in one
 * Restore call or not at all.
 */
#include "play/BoardSnapshot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "platform/JsonWriter.h"
#include "platform/Log.h"
#include "play/PuzzleStatesFile.h"

namespace play {

namespace {

// Beyond this a saved coordinate is not a place on any board.
constexpr float kFarthestCoordinate = 1.0e6f;
// 16 MiB (16,777,216 bytes), the limit given to ReadText when a snapshot is loaded.
constexpr std::size_t kMaxSnapshotBytes = 16u << 20;
// Counted in bytes, not characters, so a name with accented letters reaches it sooner.
constexpr std::size_t kMaxFileNameBytes = 255;

// The stack index a snapshot written before boards had margins stored, in this grid. Worked out
// in 64 bits: a stored index near the top of int, from a damaged file, lands past every stack
// instead of overflowing.
std::int64_t IndexWithMargins(const board::BoardGrid& grid, int oldIndex) {
    // For example, with 4 columns, a NewColumns() of 6 and both extras 1, old index 5 is column 1
    // of row 1 and becomes 1 + 6 * (1 + 1) + 1 = 14. The grid must have at least one column, or
    // the division fails.
    const std::int64_t c = grid.columns;
    // A negative index passes through unchanged. The formula would turn it into a plausible stack:
    // with the same grid, -1 would become 6.
    if (oldIndex < 0) return oldIndex;
    return oldIndex % c + std::int64_t{grid.NewColumns()} * (oldIndex / c + grid.extraVerticalTileSpace) +
           grid.extraHorizontalTileSpace;
}

}  // namespace

KTGameStateModel CaptureSnapshot(const board::BoardState& state, float timeSpent) {
    KTGameStateModel snapshot;
    snapshot.TimeSpent = timeSpent;
    // Tells RestoreSnapshot that CurrentIndex already counts the margins and needs no conversion.
    snapshot.isBorderEnabled = true;
    snapshot.TileGroups.reserve(static_cast<std::size_t>(state.PieceCount()));
    // The loop runs over piece ids because a group is named by one of its pieces. An id that names
    // no group, or whose pieces are all in the tray, still gets an entry, with no tiles.
    for (int group = 0; group < state.PieceCount(); ++group) {
        KTGameStateTileGroupModel entry;
        entry.Id = group;
        // In id order, as a restored board lists them, so a snapshot of a restored board is the
        // file it came from.
        std::vector<int> members = state.Members(group);
        std::sort(members.begin(), members.end());
        const int sortGroup = state.SortGroupOf(group);
        for (int id : members) {
            // Tray pieces are left out altogether; on restore, a piece the file does not list
            // stays in the tray.
            if (!state.OnBoard(id)) continue;
            const board::PieceState& piece = state.Piece(id);
            const glm::ivec2 centre = state.Position(id);
            KTGameStateTileModel tile;
            tile.Position = {static_cast<float>(centre.x), static_cast<float>(centre.y),
                             static_cast<float>(board::DepthOf(sortGroup, false))};
            tile.Rotation = piece.rotation;
            tile.Id = id;
            // Kept for comparison only: a restore places the piece by Position and Rotation, then
            // checks this index against the stack it landed in.
            tile.CurrentIndex = state.RestingStack(id);
            tile.GroupId = group;
            tile.ActiveState = true;
            entry.Tiles.push_back(tile);
        }
        snapshot.TileGroups.push_back(std::move(entry));
    }
    return snapshot;
}

std::string FormatSnapshot(const KTGameStateModel& snapshot) {
    return platform::json::WriteSaved(snapshot.ToJsonNode());
}

std::optional<SnapshotRestore> RestoreSnapshot(const KTGameStateModel& snapshot, board::BoardState& state,
                                               std::string* why) {
    // Used for each refusal below, all of which come before the board is changed. The caller may
    // pass no `why`; the message is then dropped.
    auto fail = [why](std::string message) -> std::optional<SnapshotRestore> {
        if (why) *why = std::move(message);
        return std::nullopt;
    };
    const board::BoardGrid& grid = state.Grid();
    SnapshotRestore restored;
    // NaN, infinite and negative times all become 0, so a damaged clock value does not cost the
    // player the board.
    restored.timeSpent = std::isfinite(snapshot.TimeSpent) && snapshot.TimeSpent > 0 ? snapshot.TimeSpent : 0;

    std::vector<board::RestingPiece> pieces;
    std::vector<std::int64_t> storedIndices;
    for (const KTGameStateTileGroupModel& group : snapshot.TileGroups) {
        for (const KTGameStateTileModel& tile : group.Tiles) {
            if (!tile.ActiveState) continue;  // a piece in the tray stays where the cut put it
            if (tile.Rotation < 0 || tile.Rotation >= board::kQuarterTurns)
                return fail(fmt::format("piece {} has {} quarter turns", tile.Id, tile.Rotation));
            // The finite test is needed beside the range test, because a comparison with NaN is
            // false and would let it through. Both must come before LatticeCellAt, which works out
            // a cell from these numbers.
            const glm::vec2 position{tile.Position.x, tile.Position.y};
            if (!std::isfinite(position.x) || !std::isfinite(position.y) ||
                std::fabs(position.x) > kFarthestCoordinate || std::fabs(position.y) > kFarthestCoordinate)
                return fail(fmt::format("piece {} lies nowhere on a board", tile.Id));
            pieces.push_back(
                {tile.Id, tile.GroupId, tile.Rotation, grid.LatticeCellAt(position, tile.Rotation)});
            // Pushed in step with `pieces`, so that entry i of both lists speaks of the same piece
            // in the comparison after the restore.
            storedIndices.push_back(snapshot.isBorderEnabled ? tile.CurrentIndex
                                                             : IndexWithMargins(grid, tile.CurrentIndex));
        }
    }
    // A group is known by its lowest piece, as the board names its groups; whatever number the file
    // gives it only says which pieces belong together.
    std::map<int, int> lowestOf;
    // Takes a full pass of its own, since the lowest piece may come last: pieces 7, 5 and 3 saved
    // under group 9 give lowestOf[9] = 7, then 5, then 3.
    for (const board::RestingPiece& piece : pieces) {
        auto [it, inserted] = lowestOf.emplace(piece.group, piece.id);
        if (!inserted) it->second = std::min(it->second, piece.id);
    }
    int renamed = 0;
    for (board::RestingPiece& piece : pieces) {
        // Looked up under the file's number before that number is overwritten. The first pass
        // entered each group, so the lookup adds nothing to the map.
        const int lowest = lowestOf[piece.group];
        if (piece.group != lowest) ++renamed;
        piece.group = lowest;
    }
    std::string refused;
    // The board has the last word on whether the pieces can lie this way; its reason is passed on
    // to the caller.
    if (!state.Restore(pieces, &refused)) return fail(refused);

    // Must follow Restore, since RestingStack answers for the pieces as they now lie. A mismatch
    // is only counted; the placement stands.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (storedIndices[i] != state.RestingStack(pieces[i].id)) ++restored.indicesWorkedOut;
    }
    if (renamed > 0)
        spdlog::warn("~~~ {} restored pieces took the id of their group's lowest piece", renamed);
    restored.merges = state.MergesShown();
    return restored;
}

bool IsSafeSnapshotName(std::string_view name) {
    // Refusing a leading dot covers "." and "..", which name folders, as well as hidden files.
    if (name.empty() || name.size() > kMaxFileNameBytes || name.front() == '.') return false;
    // The length 3 is given because the set ends in a NUL character; measured as a C string, it
    // would lose that character.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

platform::Status SaveGameState(const platform::DataDir& folder, const board::BoardState& state,
                               float timeSpent, const std::shared_ptr<KTProgressModel>& record,
                               const PuzzleVariant& variant, KTPuzzleStatesModel& states) {
    platform::Status first;
    // Without a record the name stays empty, and the check below refuses it.
    const std::string name = record ? record->GetFileNameForPuzzle(variant) : std::string();
    if (!record || !IsSafeSnapshotName(name)) {
        spdlog::error("No board snapshot saved: '{}' is no name for a file in {}", name,
                      folder.Root().string());
        first = platform::MakeError(platform::ErrorKind::Refused, "snapshot name '" + name + "' refused");
    } else if (auto written = folder.WriteFile(name, FormatSnapshot(CaptureSnapshot(state, timeSpent)));
               !written) {
        spdlog::error("Could not save the board snapshot {} in {}: {}", name, folder.Root().string(),
                      written.message());
        first = written;
    }
    // With no record the model stays as it is, and the states file is still written from it.
    if (record) states.ReplaceProgressModel(record);
    // `first` is replaced only while it still holds success, so a snapshot failure is not hidden
    // by a later one.
    if (auto written = WritePuzzleStates(folder, states); !written && first) first = written;
    return first;
}

std::optional<SnapshotRestore> LoadGameState(const platform::DataDir& folder, board::BoardState& state,
                                             KTProgressModel& record, const PuzzleVariant& variant) {
    const std::string name = record.GetFileNameForPuzzle(variant);
    if (!IsSafeSnapshotName(name)) {
        spdlog::error("No board snapshot read: '{}' is no name for a file in {}", name,
                      folder.Root().string());
        return std::nullopt;
    }
    // A missing file is the normal case for a variant not yet saved, so it is not logged.
    if (!folder.FileExists(name)) return std::nullopt;
    auto text = folder.ReadText(name, kMaxSnapshotBytes);
    if (!text) {
        spdlog::error("Could not read the board snapshot {} in {}: {}", name, folder.Root().string(),
                      text.message());
        return std::nullopt;
    }
    // Caught before parsing, so that an empty file counts as no snapshot and is not logged as
    // damage.
    if (text->empty()) return std::nullopt;
    auto parsed = platform::json::Parse(*text);
    // Stays empty both when the text is not JSON and when the JSON is no snapshot; the log line
    // tells the two apart by `parsed`.
    std::optional<KTGameStateModel> snapshot;
    if (parsed) snapshot = KTGameStateModel::FromJson(*parsed);
    if (!snapshot) {
        spdlog::error("The board snapshot {} in {} is damaged ({}); the game starts anew", name,
                      folder.Root().string(), parsed ? "no snapshot object" : parsed.message());
        return std::nullopt;
    }
    std::string why;
    auto restored = RestoreSnapshot(*snapshot, state, &why);
    if (!restored) {
        spdlog::error("The board snapshot {} in {} cannot be placed ({}); the game starts anew", name,
                      folder.Root().string(), why);
        return std::nullopt;
    }
    if (restored->indicesWorkedOut > 0) {
        spdlog::info("~~~ {} stack indices of {} were worked out again from the positions",
                     restored->indicesWorkedOut, name);
    }
    // Set only once the pieces are placed, so a failed load leaves the record's counter alone. A
    // board with no joins gives 1, one with 5 joins gives 6.
    record.SetProgress(variant.type, variant.rotationEnabled, variant.timerEnabled,
                       CounterAfterRestore(*restored));
    return restored;
}

}  // namespace play
