/*
 * Keeps the hub's single in-memory list of puzzle states and the files in folder_ in step. The
 * list is read from disk when first needed and shared through the hub, so changes made during play
 * reach the disk at the next save. A save either captures the running board together with the
 * states or, with no board or record to capture, writes the states alone. The file work itself is
 * done by the play functions called here; this class supplies the folder, the list and the
 * variant.
 */
#include "play/GameStateManager.h"

#include "core/GameDirector.h"
#include "engine/core/World.h"
#include "platform/Log.h"
#include "play/IKTRunningPuzzle.h"
#include "play/PuzzleStatesFile.h"

namespace {

// The puzzle being played, if any: the one the hub registered, else the one in the open scenes.
IKTRunningPuzzle* RunningPuzzle(engine::World& world) {
    return world.findObjectOfType<IKTRunningPuzzle>();
}

}  // namespace

GameDirector* GameStateManager::Hub() const {
    return GameDirector::Instance(world());
}

// Loads the list on first use and afterwards returns the same one. Null only when there is no hub,
// which the saving methods turn into NoHub.
play::KTPuzzleStatesModel* GameStateManager::States() {
    GameDirector* hub = Hub();
    if (!hub) return nullptr;
    if (!hub->puzzleStates)
        hub->puzzleStates = std::make_shared<play::KTPuzzleStatesModel>(GetPuzzleStatesModel());
    return hub->puzzleStates.get();
}

platform::Status GameStateManager::NoHub() {
    spdlog::error("No puzzle states to save in {}: the hub is gone", folder_.Root().string());
    return platform::MakeError(platform::ErrorKind::Refused, "no hub");
}

void GameStateManager::start() {
    // A list already on the hub is left alone: reading the files again would discard progress not
    // yet saved.
    if (GameDirector* hub = Hub(); hub && !hub->puzzleStates)
        hub->puzzleStates = std::make_shared<play::KTPuzzleStatesModel>(GetPuzzleStatesModel());
}

// Reads the files anew at each call and returns a separate model; changing it does not touch the
// hub's list.
play::KTPuzzleStatesModel GameStateManager::GetPuzzleStatesModel() const {
    return play::ReadPuzzleStates(folder_).model;
}

play::PuzzleVariant GameStateManager::CurrentVariant(const GameDirector& hub) {
    // A number that is no puzzle type falls back to 0, so the cast below it gets a valid value.
    const int type = play::IsPuzzleType(hub.puzzleType) ? hub.puzzleType : 0;
    return {static_cast<play::KTPuzzleType>(type), hub.rotationEnabled, hub.timerEnabled};
}

platform::Status GameStateManager::SaveGameState(const board::BoardState& board, float seconds,
                                                 const std::shared_ptr<play::KTProgressModel>& record,
                                                 const play::PuzzleVariant& variant) {
    play::KTPuzzleStatesModel* states = States();
    if (!states) return NoHub();
    return play::SaveGameState(folder_, board, seconds, record, variant, *states);
}

// Writes the states without a board snapshot. A failure is logged here, which is why callers may
// ignore the returned status.
platform::Status GameStateManager::SaveGameState() {
    play::KTPuzzleStatesModel* states = States();
    if (!states) return NoHub();
    auto written = play::WritePuzzleStates(folder_, *states);
    if (!written)
        spdlog::error("The puzzle states were not saved in {}: {}", folder_.Root().string(),
                      written.message());
    return written;
}

std::optional<play::SnapshotRestore> GameStateManager::LoadGameState(
    board::BoardState& board, play::KTProgressModel& record, const play::PuzzleVariant& variant) const {
    return play::LoadGameState(folder_, board, record, variant);
}

bool GameStateManager::HasProgressRecord(std::string_view puzzleId) const {
    GameDirector* hub = Hub();
    // Looks only in memory and loads nothing: before the list has been read, the answer is false
    // even if a record is on disk.
    return hub && hub->puzzleStates && hub->puzzleStates->GetProgressModel(puzzleId) != nullptr;
}

// Chooses between the two saves. The variant is taken from the hub, so the hub's type, rotation
// and timer fields must still describe the puzzle on the board.
void GameStateManager::SaveBoardAndPuzzleStates(std::string_view puzzleId) {
    GameDirector* hub = Hub();
    if (!hub) return;
    // States can't be null here, because the hub was checked just above.
    std::shared_ptr<play::KTProgressModel> record = States()->GetProgressModel(puzzleId);
    IKTRunningPuzzle* puzzle = RunningPuzzle(world());
    const board::BoardState* board = puzzle ? puzzle->BoardForSave() : nullptr;
    // A missing record also leads here, as after a win that dropped it; the completion in the list
    // is still written.
    if (!record || !board) {
        // Nothing on a board to capture (no puzzle runs, or its pieces are still being cut): the
        // snapshot on disk is the latest there is.
        (void)SaveGameState();
        return;
    }
    (void)SaveGameState(*board, puzzle->SecondsForSave(), record, CurrentVariant(*hub));
}

void GameStateManager::SavePuzzleStates() {
    (void)SaveGameState();
}

// Removes both the progress and the completions under this name, in memory only; the files change
// at the next save.
void GameStateManager::RemovePack(std::string_view packFolderName) {
    play::KTPuzzleStatesModel* states = States();
    if (!states) return;
    states->RemoveProgressModel(packFolderName);
    states->RemoveCompletedModel(packFolderName);
}
