/*
 * Gathers the shop's template registrations, screen, rows and popups, behind one call.
 */
#include "scenes/shop/ShopTemplates.h"

namespace scenes::shop {

void RegisterShopTemplates(engine::World& world) {
    RegisterShopScreen(world);
    RegisterShopRows(world);
    RegisterShopPopups(world);
}

}  // namespace scenes::shop
