/*
 * Spreads a column's two places over its cells, taking the pack, the picture count and the force
 * flag from the page.
 */
#include "shop/page/ShopImageCellUGUI.h"

#include "engine/core/Object.h"
#include "shop/page/ShopCellUGUI.h"
#include "shop/page/ShopImagesControllerUGUI.h"

void ShopImageCellUGUI::LoadCells(int index) {
    ShopImagesControllerUGUI* page = _shopImagesController.get();
    if (!page) return;
    if (ShopCellUGUI* first = cell1.get()) first->LoadImage(index, page->_subcatModel, page->isForceLoad);
    ShopCellUGUI* second = cell2.get();
    if (!second) return;
    // With 5 pictures the last column has index 4, and 5 < 6 hides its second cell; with 4, index
    // 2 gives 4 < 4, so both load.
    if (page->imagesCount < index + 2) {
        second->object().setActive(false);
        return;
    }
    second->LoadImage(index + 1, page->_subcatModel, page->isForceLoad);
}

void ShopImageCellUGUI::OnImagesSelected() {
    if (ShopImagesControllerUGUI* page = _shopImagesController.get()) page->PurchaseSubcategory();
}
