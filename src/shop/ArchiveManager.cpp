/*
 * Asks the archive controller for its list on start; without one nothing happens.
 */
#include "shop/ArchiveManager.h"

#include "catalogue/ArchivedSubcategoriesController.h"
#include "shop/ShopServices.h"

void ArchiveManager::start() {
    if (ArchivedSubcategoriesController* archive = shop::Archive(world()))
        archive->GetArchivedSubcategories();
}
