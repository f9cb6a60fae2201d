#pragma once
// The shop front's templates: the screen ("Menu - Shop", made by the menu scene's shell inside
// "Panel - MainShop"), its rows, banners, page dots and tiles, the new-pack announcement popup
// and the recommended pack tiles.
namespace engine {
class World;
}

namespace scenes::shop {

inline constexpr const char* kShopTemplate = "Menu - Shop";
inline constexpr const char* kNewPackTemplate = "New Pack Popup";

void RegisterShopTemplates(engine::World& world);

// One each, for the register above.
void RegisterShopScreen(engine::World& world);
void RegisterShopRows(engine::World& world);
void RegisterShopPopups(engine::World& world);

}  // namespace scenes::shop
