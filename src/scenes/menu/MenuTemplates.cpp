/*
 * Registers every template the menu needs, the pack page's included, with one world through a
 * single call.
 */
#include "scenes/menu/MenuTemplates.h"

#include "scenes/shop/page/PackPageTemplates.h"

namespace scenes::menu {

void RegisterMenuTemplates(engine::World& world) {
    RegisterHomeTemplate(world);
    RegisterCollectionTemplates(world);
    RegisterPopupsTemplates(world);
    RegisterPlayPopupTemplates(world);
    shop::page::RegisterPackPageTemplates(world);
}

}  // namespace scenes::menu
