#pragma once
// KTInProgressViewController: the continue popup of the collection screen's in-progress tab. It
// lists every variant of the chosen picture that is in progress as a row to select, writes the
// selected row's piece count, rotation and clock into the hub, and continues it, or hands over to
// the difficulty popup for a new game. The rows are built once the popup has slid in.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "menus/DifficultyRules.h"

class CustomToggleGroup;

namespace engine {
class Object;
}

class KTInProgressViewController : public engine::Component {
  public:
    // Rows stand this far apart, each this much of the panel's height, this far left of centre.
    static constexpr float kRowStep = 160;
    static constexpr float kPanelHeightPerRow = 155;
    static constexpr float kRowX = -115;

    // The row template's name.
    std::string inProgressCellPrefeb;
    engine::Handle<engine::Object> panel;  // the rows' parent
    // The scroll view's content around the panel, when the rows scroll: made as tall as the rows.
    engine::Handle<engine::Object> scrollContent;
    engine::Handle<CustomToggleGroup> toggleGroup;

    std::vector<engine::Handle<engine::Object>> inProgressCells;
    std::vector<menus::KTInProgressModel> inprogressModels;

    // Called by the popup host once the popup has arrived.
    void UpdateInprogressView();
    // After every row tap.
    void updateSelectedCell();
    void setDirectorValuesFromIndex(int index);

    void OnNewButtonClick();
    void OnContinueButtonClick();
    void OnCloseButtonClick();

  protected:
    void awake() override;
    void start() override;
};
