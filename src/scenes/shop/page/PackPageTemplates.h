#pragma once
// The pack page's templates: the page itself ("Menu - Pack Page", which the menu scene's shell
// makes inside "Panel - Shop Subcategory"), one column of two previews of its strip, and the
// recommended pack tile of the strip's end panel ("Pack - Recomended").
namespace engine {
class World;
}

namespace scenes::shop::page {

inline constexpr const char* kPackPageTemplate = "Menu - Pack Page";
inline constexpr const char* kColumnTemplate = "Column - Pack Preview";

void RegisterPackPageTemplates(engine::World& world);

}  // namespace scenes::shop::page
