#include "scenes/menu/MenuTemplates.h"

namespace scenes::menu {

void RegisterMenuTemplates(engine::World& world) {
    RegisterHomeTemplate(world);
    RegisterCollectionTemplates(world);
    RegisterPopupsTemplates(world);
    RegisterPlayPopupTemplates(world);
}

}  // namespace scenes::menu
