/*
 * Keeps the tray's ordered list of cells and turns that order into slots. Cells are appended one
 * by one, may be shuffled, and are then placed either by list index or, with the hidden ones left
 * out, by the tray rules. Those rules see just a list of flags and the scroll position, and answer
 * with indexes into _array, so the list and the flags must stay in step. The restart relayout is a
 * routine that spreads the same work over time.
 */
#include "board/tray/FBListViewController.h"

#include "board/TrayLayout.h"
#include "board/pieces/Tile.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "platform/Log.h"

// Without a panel the component's own object serves as the content, so scroll, height and new
// cells all refer to the same object.
engine::Object* FBListViewController::Content() const {
    return _panel ? _panel.get() : &object();
}

float FBListViewController::ScrollPosition() const {
    return Content()->transform().anchoredPosition().y;
}

void FBListViewController::SetContentHeight(float height) {
    engine::Transform& content = Content()->transform();
    content.setSizeWithCurrentAnchors(engine::Axis::Vertical, height);
}

// A cell that is gone still gets an entry, false, because the layout answers with positions in
// this list.
std::vector<bool> FBListViewController::ShownCells() const {
    std::vector<bool> shown;
    shown.reserve(_array.size());
    for (const auto& cell : _array) shown.push_back(cell && cell->object().activeSelf());
    return shown;
}

void FBListViewController::InitializeListView() {
    _array.clear();
}

engine::Object* FBListViewController::AddCell(int rotation) {
    engine::Object* cell = world().instantiate(_cellTemplate, Content());
    if (!cell) {
        spdlog::error("~~~ tray: no cell template '{}'", _cellTemplate);
        return nullptr;
    }
    cell->transform().setLocalScale(glm::vec3(1));
    cell->transform().setLocalRotationZ(Tile::AngleFor(rotation));
    auto* script = cell->get<CellScript>();
    // The template may lack the script, so it is added here; the list holds scripts, not objects.
    if (!script) script = &cell->add<CellScript>();
    _array.push_back(script);
    return cell;
}

void FBListViewController::Shuffle() {
    std::vector<int> order(_array.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // Indexes are shuffled and the handles then copied in that order: order {2, 0, 1} puts the
    // third cell first.
    board::ShuffleTray(order, world().random());
    std::vector<engine::Handle<CellScript>> shuffled;
    shuffled.reserve(_array.size());
    for (int i : order) shuffled.push_back(_array[static_cast<std::size_t>(i)]);
    _array = std::move(shuffled);
}

void FBListViewController::SetScrollPositionAndSize() {
    SetContentHeight(board::TrayContentHeight(static_cast<int>(_array.size())));
    for (std::size_t i = 0; i < _array.size(); ++i)
        if (CellScript* cell = _array[i].get())
            cell->transform().setAnchoredPosition({0, board::TraySlotY(static_cast<int>(i))});
}

void FBListViewController::RepositionCells() {
    SetContentHeight(board::TrayContentHeight(static_cast<int>(_array.size())));
    const board::TrayRelayout layout = board::RepositionCells(ShownCells(), ScrollPosition());
    for (const board::TrayCellPlacement& placement : layout.cells) {
        CellScript* cell = _array[static_cast<std::size_t>(placement.cell)].get();
        engine::Object& o = cell->object();
        // A glide left over from an earlier relayout would go on pulling the cell to its old slot.
        engine::stopTweens(o);
        if (placement.glide) {
            engine::tween(o).moveLocalY(placement.y, board::kTrayGlideSeconds);
        } else {
            o.transform().setAnchoredPosition({0, placement.y});
        }
    }
    // With no cell shown, the height set above for the whole list stays.
    if (!layout.cells.empty()) SetContentHeight(layout.contentHeight);
}

void FBListViewController::RepositionCellsForRestart() {
    startRoutine(&FBListViewController::PositioningCells);
}

engine::Routine FBListViewController::PositioningCells() {
    while (isBusy) co_await seconds(kBusyWaitSeconds);
    // Held across the waits below, so a second restart relayout stays in its waiting loop until
    // this one has finished.
    isBusy = true;
    SetContentHeight(board::TrayContentHeight(static_cast<int>(_array.size())));
    const board::TrayRelayout layout = board::RepositionCells(ShownCells(), ScrollPosition());
    for (const board::TrayCellPlacement& placement : layout.cells) {
        CellScript* cell = _array[static_cast<std::size_t>(placement.cell)].get();
        // The routine sleeps after each gliding cell, so a cell in the layout may be gone when its
        // turn comes.
        if (!cell) continue;
        engine::Object& o = cell->object();
        engine::stopTweens(o);
        if (placement.glide) {
            engine::tween(o).moveLocalY(placement.y, board::kTrayGlideSeconds);
            co_await seconds(kRestartCellSeconds);
        } else {
            o.transform().setAnchoredPosition({0, placement.y});
        }
    }
    if (!layout.cells.empty()) SetContentHeight(layout.contentHeight);
    isBusy = false;
}
