#pragma once
// Board: the play surface of one puzzle game, on the root object of the board template. It is
// responsible for the pieces of the picture (Tile), the cut that makes them, and for showing the
// board's rule state (board::BoardState: which stack, cell, group and turn every piece has): the
// tile groups and sort groups of the scene tree, the pieces' places and depths, the frame lock,
// the completion test and the glow of joins.
//
// The rule state is the truth. Drags, glides and turns move objects only; the state changes at
// the lift (the group leaves its cells) and when a glide or a turn has landed (the group settles
// into the cells of the lattice its turn puts it on, and every member is put exactly on its
// lattice centre), so a group never shows a gap or an overlap and a save at any moment finds
// every group whole.
//
// Scene tree below the board object: "Sort Group k" (tagged "SortGroup") for k = 0 to N holds the
// tile groups of k + 1 pieces on the board, k = N those in the tray; a tile group (named by its
// id, tagged "TileGroup") holds its pieces and their shadow clones (names with "Clone"). Pieces of
// sort group k lie at local z 4k, their shadows at 4k + 1; a group pushed below a newer drop in
// the same cell at 4k + 2. Nearer the camera is drawn over and picked first.
//
// Several duties, one source file each: Board.cpp (grid, stacks, restart, host), BoardCut.cpp (the
// cut), BoardGroups.cpp (groups, sort groups, depths, joins), BoardFrame.cpp (frame lock,
// completion, glow, and the scene shown for a restored state).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardGrid.h"
#include "board/BoardState.h"
#include "board/BoardTemplates.h"
#include "board/IKTPuzzleHost.h"
#include "board/TurnQueue.h"
#include "core/IKTPopupViewDelegate.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace platform {
class DataDir;
}

class Tile;

class Board : public engine::Component, public KTNetworkPlugin::IKTPopupViewDelegate {
  public:
    static constexpr const char* kSortGroupTag = "SortGroup";
    static constexpr const char* kTileGroupTag = "TileGroup";
    static constexpr const char* kSortGroupPrefix = "Sort Group ";
    static constexpr const char* kCloneMark = "Clone";
    static constexpr const char* kProgressBarTag = "GameProgressBar";
    // One piece is cut per step of this many seconds, whatever the frame rate: a longer frame cuts
    // more than one, up to the cap, so that a slow frame never makes the next one slower still.
    static constexpr float kCutStepSeconds = 0.01f;
    static constexpr int kMaxCutStepsPerFrame = 8;
    // A tray cell's drop shadow falls this far to the lower right whatever the piece's turn.
    static constexpr float kCellShadowDistance = 7;

    // --- The template's values (Configure), in board units. ---
    int tileWidth = 440;
    int columns = 0;
    int rows = 0;
    int pieceVerticalDistance = 0;
    int pieceHorizontalDistance = 0;
    int marginX = 92;
    int marginY = 92;
    float scaleFactor = 1;
    glm::vec2 playAreaOffset{0, 0};
    board::Quality quality = board::Quality::HD;
    int pictureWidth = 0;
    int pictureHeight = 0;
    glm::vec2 colliderSize{0, 0};  // of a freshly cut piece

    // The pieces in id order; piece i's object is named "i".
    std::vector<engine::Handle<Tile>> tiles;
    std::map<int, engine::Handle<engine::Object>> sortGroupDictionary;
    // The pressed piece of the locked frame (its fade), set and cleared by the piece gestures.
    bool longPress = false;
    engine::Handle<Tile> longPressTiles;
    engine::TexturePtr referenceTexture;
    // The other members of a held group while it is lifted or turned.
    std::vector<engine::Handle<engine::Object>> childs;

    // Written by the frames when they lay themselves out (BorderScript).
    float GameplayBorderHeight = 0;
    float GameplayBorderWidth = 0;
    float OuterBorderHeight = 0;
    float OuterBorderWidth = 0;
    int extraVerticalTileSpace = 0;
    int extraHorizontalTileSpace = 0;
    int newColumns = 0;
    int newRows = 0;

    // Where the piece masks lie; the hub's app data folder when unset.
    const platform::DataDir* dataDir = nullptr;
    // Shadow clones under the pieces (the hub's switch when there is a hub).
    bool shadowsSupported = true;
    // Pieces come out of the cut with random quarter turns (the hub's switch when there is a hub).
    bool rotationEnabled = true;

    // The template: grid, steps, mask size, margins, collider and picture size.
    void Configure(const board::BoardTemplate& t);

    // The puzzle this board is played in. It must be a component; the board keeps a handle, so a
    // host that goes is simply no longer asked.
    template <class H>
    void SetHost(H& host) {
        hostComponent_ = engine::Handle<engine::Component>(&host);
        host_ = &host;
    }
    IKTPuzzleHost* Host() const { return hostComponent_ ? host_ : nullptr; }

    // --- Grid and stacks. ---
    // Stores the picture, builds the stacks and starts the cut (one piece per step).
    void MapTiles(engine::TexturePtr picture);
    // New stacks for the current margins: every piece in the tray.
    void InitializeTilePositionsArray();
    // Every piece back into the tray, each in its own group, new turns when rotation is on; the
    // frame unlocked. The caller lays the tray out again and resets the clock.
    void Restart();
    int ExtraVerticalTileSpace() const { return extraVerticalTileSpace; }
    int ExtraHorizontalTileSpace() const { return extraHorizontalTileSpace; }
    // The stack under a board position; -1 outside the extended grid.
    int GetCurrentPositionOfTile(glm::vec2 position) const;
    const board::TileStack& tilesPositions(int index) const { return state_->Stack(index); }
    int TrayStackIndex() const { return Grid().TrayStackIndex(); }
    board::BoardGrid Grid() const;
    int PieceCount() const { return columns * rows; }
    // The rule state, once the stacks are built (a snapshot is restored straight into it; the
    // scene follows at SortGroupsForLoadedGameState).
    bool HasState() const { return state_.has_value(); }
    board::BoardState& State() { return *state_; }
    const board::BoardState& State() const { return *state_; }
    // True once every piece is cut and the tray is filled.
    bool IsMapped() const { return mapped_; }
    bool MappingFailed() const { return mappingFailed_; }

    // --- Groups, drawing order and joining (BoardGroups.cpp). ---
    void CreateGroup(Tile& tile, int id);
    void CreateAndAssignSortGroups(engine::Object& parent);
    // Hangs the other members of the piece's group below the piece, so the group moves and turns
    // with it; and gives them back.
    void SelectGroup(engine::Object& piece);
    void UnselectGroup(engine::Object& piece);
    // A lift or a turn begins (or a lone piece goes back to the tray): the group leaves its cells.
    void SetTilesOnTempPosition(engine::Object& piece);
    // The glide or turn has landed: the group settles into the cells of the lattice under it, and
    // every member is put on its lattice centre.
    void UpdateTilesInTilesPositionsArray(engine::Object& piece);
    // A lone piece back into its tray cell: dropped over the tray, or collected.
    void ReturnToTray(Tile& tile);
    // The join pass; answers the number of merges.
    int AddTileToGroup(engine::Object& piece);
    void SetZAxisOnDragBegin(engine::Object& piece);
    void RepositionSortGroups(engine::Object& piece);
    // The tile group of the piece into the sort group its size says, and the depths after a drop.
    void PlaceInSortGroup(engine::Object& piece);
    // Shows a restored state, then orders the groups: fewest children first.
    void SortGroupsForLoadedGameState();
    void ChangeZAxis(int group, float z);
    // The board's part of the snap order: release the held members, settle into the cells, join,
    // check the frame lock. The host's OnTileSnapped calls it and then tests for the win.
    void SettleDroppedGroup(engine::Object& piece);

    // --- Frame lock, completion, glow (BoardFrame.cpp). ---
    void CheckLockToBorders(engine::Object& piece);
    bool BordersLocked() const;
    // The locked group's id in decimal; empty while the frame is not locked.
    std::string LockGroupName() const;
    bool IsCompleted() const;
    void ShowGlowOnTiles(float glowTime, float resetTime, float topLevel, float normalLevel);

    // --- Pieces. ---
    Tile* TileOf(const engine::Object& piece) const;
    Tile* TileById(int id) const;
    engine::Object* GroupObject(int group) const;
    // The sort order counter of lifted groups (shared by every piece of this board).
    board::LiftSortOrder& LiftOrder() { return liftOrder_; }
    // While false no piece drag begins (the collect power-up switches it).
    bool canHandle = true;
    // The piece pulled out of the tray and not yet dragged, if any.
    engine::Handle<Tile> fetchedTile;
    // A board position (board units) of a world point, and back.
    glm::vec2 BoardPoint(glm::vec3 world) const;
    // The pieces of a group as the scene has them (its tile group's children without "Clone").
    std::vector<Tile*> GroupTiles(int group) const;
    // Whether a piece's group is in the air: lifted, gliding, turning or collected. Such a group
    // takes no part in picks (but for the finger holding it), turns or joins.
    bool IsHeld(int piece) const;

    // The popup after a failed cut: any answer leaves for the menu.
    void OKButtonPressed() override;
    void CloseButtonPressed() override;
    void CancelButtonPressed() override;

  protected:
    void awake() override;

  private:
    struct CutJob;
    engine::Routine MappingRoutine();
    bool CutPiece(CutJob& job, int piece);
    engine::TexturePtr LoadMask(const std::string& name) const;
    void FinishMapping();
    void FailMapping(const std::string& why);
    void LeaveAfterFailure();
    void BuildState();
    // Puts the scene in step with the rule state: groups, places, turns, tray cells and depths.
    void ShowState();
    void ShowTileAtRest(Tile& tile);
    // Ends whatever moves the piece now: its glide or turn, and any glow pulse half done.
    static void StopPieceMotion(Tile& tile);
    void ShowTileInTray(Tile& tile);
    void MoveGroupObjects(int moving, int target);
    void SyncTileFields(int piece);

    std::optional<board::BoardState> state_;
    std::vector<engine::Handle<engine::Object>> groupObjects_;  // by group id
    engine::Handle<engine::Component> hostComponent_;
    IKTPuzzleHost* host_ = nullptr;
    board::LiftSortOrder liftOrder_;
    bool mapped_ = false;
    bool mappingFailed_ = false;
    bool leaving_ = false;
};
