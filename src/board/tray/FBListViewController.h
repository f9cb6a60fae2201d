#pragma once
// FBListViewController: the piece tray, the strip beside the board that holds every piece not on
// the board, one cell per piece, each showing its piece turned as the piece is. It is responsible
// for the list of cells (in tray order, which is the order the shown cells are laid out in), for
// shuffling it once after the cut, and for laying the shown cells out one below the other, gliding
// those near the scroll position into place and setting the rest at once. A cell is shown while
// its piece is in the tray. The arithmetic is the tray rules' (board/TrayLayout.h).
#include <string>
#include <vector>

#include "board/tray/CellScript.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/scroll/ScrollRect.h"

class FBListViewController : public engine::Component {
  public:
    static constexpr const char* kCellTemplate = "Tray Cell";
    // A restart relayout waits this long for a running one, and this long between its cells.
    static constexpr float kBusyWaitSeconds = 0.1f;
    static constexpr float kRestartCellSeconds = 0.01f;

    engine::Handle<engine::ScrollRect> _scroll;
    engine::Handle<engine::Object> _panel;  // the scrolled content; its anchored y is the scroll
    std::string _cellTemplate = kCellTemplate;
    float verticalSpacing = 180;
    float startPosition = 20;
    float tileOffset = 120;
    bool isBusy = false;

    void InitializeListView();
    // A new cell turned by the piece's quarter turns, at the end of the list; none when the
    // template cannot be made.
    engine::Object* AddCell(int rotation);
    void Shuffle();
    // Every cell, shown or not, at the slot of its list position.
    void SetScrollPositionAndSize();
    // The shown cells in consecutive slots; those near the view glide there.
    void RepositionCells();
    // The same, one cell after another (a restart shows every cell again).
    void RepositionCellsForRestart();
    engine::Routine PositioningCells();

    const std::vector<engine::Handle<CellScript>>& Cells() const { return _array; }
    // The cell's slot rectangle is at this local y of the content; what the driver reports.
    float ScrollPosition() const;

  private:
    engine::Object* Content() const;
    void SetContentHeight(float height);
    std::vector<bool> ShownCells() const;

    std::vector<engine::Handle<CellScript>> _array;
};
