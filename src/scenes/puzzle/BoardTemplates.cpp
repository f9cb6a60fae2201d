// The ten board templates, one per piece count and quality, and the tray cell: the board object
// with its pieces in picture order, each ready for the cut (its picture, collider and touches come
// with it), and a tray cell that shows a piece turned as the piece is, with a soft drop shadow.
#include <fmt/format.h>

#include "board/Board.h"
#include "board/pieces/KTTileHandler.h"
#include "board/pieces/MousePositionShadow.h"
#include "board/pieces/Tile.h"
#include "board/tray/CellScript.h"
#include "board/tray/FBListViewController.h"
#include "board/tray/KTTileTouchHandler.h"
#include "engine/core/World.h"
#include "engine/draw/Canvas.h"
#include "engine/draw/Image.h"
#include "engine/draw/Shadow.h"
#include "engine/physics/BoxCollider.h"
#include "scenes/puzzle/PuzzleLayout.h"

namespace scenes {

namespace {

constexpr float kTrayCellSize = 160;
constexpr float kCellShadowSoftness = 6;

}  // namespace

std::string BoardTemplateName(int pieceCount, board::Quality quality) {
    return fmt::format("Puzzle{}_{}", pieceCount, board::QualityFolder(quality));
}

void BuildBoardTemplate(engine::Object& root, const board::BoardTemplate& t) {
    root.setLayer(engine::kUILayer);
    auto& board = root.add<Board>();
    board.Configure(t);
    const int count = t.columns * t.rows;
    board.tiles.reserve(static_cast<std::size_t>(count));
    for (int id = 0; id < count; ++id) {
        engine::Object& piece = root.createChild(std::to_string(id));
        // Pieces start in the tray; the cut shows each one's picture.
        piece.setActive(false);
        piece.setLayer(engine::kUILayer);
        piece.transform().makeRect();
        piece.transform().setSize({static_cast<float>(t.tileWidth), static_cast<float>(t.tileWidth)});
        auto& tile = piece.add<Tile>();
        tile.id = id;
        tile.groupId = id;
        piece.add<engine::Image>().setRaycastTarget(false);
        auto& canvas = piece.add<engine::Canvas>();
        canvas.setOverrideSorting(true);
        canvas.setSortingOrder(board::LiftSortOrder::kResting);
        piece.add<engine::BoxCollider>().setSize({t.colliderWidth, t.colliderHeight, 0});
        piece.add<KTTileHandler>();
        piece.add<MousePositionShadow>();
        board.tiles.push_back(&tile);
    }
}

void BuildTrayCell(engine::Object& root) {
    root.transform().makeRect();
    root.transform().setAnchors({0.5f, 1}, {0.5f, 1});
    root.transform().setSize({kTrayCellSize, kTrayCellSize});
    auto& image = root.add<engine::Image>();
    image.setPreserveAspect(true);
    auto& shadow = root.add<engine::Shadow>();
    shadow.setEffectDistance({Tile::kCellShadowOffset, -Tile::kCellShadowOffset});
    shadow.setSoftness(kCellShadowSoftness);
    root.add<CellScript>();
    root.add<KTTileTouchHandler>();
}

void RegisterBoardTemplates(engine::World& world) {
    for (const board::BoardTemplate& t : board::kBoardTemplates)
        world.registerTemplate(BoardTemplateName(t.pieceCount, t.quality),
                               [t](engine::Object& root) { BuildBoardTemplate(root, t); });
    world.registerTemplate(FBListViewController::kCellTemplate,
                           [](engine::Object& root) { BuildTrayCell(root); });
}

}  // namespace scenes
