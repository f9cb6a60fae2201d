#pragma once
// ShopImageCellUGUI: one column of the pack page's strip, with two preview cells, the pictures at
// places i and i + 1 of the pack. A tap on either gets the pack. With an odd number of pictures
// the last column's second cell is not shown and loads nothing.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class ShopCellUGUI;
class ShopImagesControllerUGUI;

class ShopImageCellUGUI : public engine::Component {
  public:
    engine::Handle<ShopImagesControllerUGUI> _shopImagesController;
    engine::Handle<ShopCellUGUI> cell1;
    engine::Handle<ShopCellUGUI> cell2;

    // Loads the pictures at places `index` and `index` + 1 of the page's pack.
    void LoadCells(int index);
    // The template's buttons: the page's get action.
    void OnImagesSelected();
};
