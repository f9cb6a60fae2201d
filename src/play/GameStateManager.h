#pragma once
// GameStateManager: the saved play state, a service on the hub's object for the whole run. It is
// responsible for the puzzle-states file (read into the hub's model, written back from it) and the
// board snapshots of the variants in progress (captured from the running puzzle and written, read
// and placed onto a freshly cut board). It keeps no state of its own: the hub holds the model, the
// running puzzle the board.
//
// The hub saves through IKTGameStateStore (autosave, pause, every way out of a puzzle); the puzzle
// flow restores through LoadGameState; the menus read the file through GetPuzzleStatesModel.
#include <memory>
#include <optional>
#include <string_view>

#include "core/KTHubServices.h"
#include "engine/core/Component.h"
#include "platform/DataDir.h"
#include "platform/Result.h"
#include "play/BoardSnapshot.h"
#include "play/KTPuzzleStatesModel.h"

class GameDirector;

class GameStateManager : public engine::Component, public IKTGameStateStore {
  public:
    // `folder` must outlive the component.
    explicit GameStateManager(const platform::DataDir& folder) : folder_(folder) {}

    // The puzzle-states file as a model: empty when it is missing, empty or unreadable (an
    // unreadable file is kept under another name first, and single bad entries are left out).
    play::KTPuzzleStatesModel GetPuzzleStatesModel() const;

    // The save of a puzzle in progress: the variant's snapshot, the record into the hub's model,
    // then the puzzle-states file.
    platform::Status SaveGameState(const board::BoardState& board, float seconds,
                                   const std::shared_ptr<play::KTProgressModel>& record,
                                   const play::PuzzleVariant& variant);
    // The puzzle-states file alone, from the hub's model.
    platform::Status SaveGameState();

    // Restores the variant's snapshot onto the board and sets the record's counter from it. None
    // when there is nothing to restore: the board and the record are then as they were.
    std::optional<play::SnapshotRestore> LoadGameState(board::BoardState& board,
                                                       play::KTProgressModel& record,
                                                       const play::PuzzleVariant& variant) const;

    // The variant the hub's hand-off names.
    static play::PuzzleVariant CurrentVariant(const GameDirector& hub);

    // --- IKTGameStateStore. ---
    bool HasProgressRecord(std::string_view puzzleId) const override;
    void SaveBoardAndPuzzleStates(std::string_view puzzleId) override;
    void SavePuzzleStates() override;
    void RemovePack(std::string_view packFolderName) override;

  protected:
    // The hub's model is the file's content from the first frame on.
    void start() override;

  private:
    GameDirector* Hub() const;
    // The hub's model, read from the file when the hub has none yet; none without a hub.
    play::KTPuzzleStatesModel* States();
    platform::Status NoHub();

    const platform::DataDir& folder_;
};
