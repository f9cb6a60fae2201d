#pragma once
// The menu scene's templates: the home screen, the collection screen with its picture cell, the
// popup host with the profile and settings panels, and the play popups. The menu scene's shell
// makes each screen inside its panel; the popup host loads the play popups when they are asked
// for.
namespace engine {
class World;
}

namespace scenes::menu {

inline constexpr const char* kHomeTemplate = "Menu - Home";
inline constexpr const char* kCollectionTemplate = "Menu - Collection";
inline constexpr const char* kPopupsTemplate = "Menu - Popups";
inline constexpr const char* kPictureCellTemplate = "Cell - Picture";
inline constexpr const char* kInProgressRowTemplate = "Row - InProgress";
inline constexpr const char* kActivityTemplate = "Activity - Loading";

void RegisterMenuTemplates(engine::World& world);

// One each, for the register above.
void RegisterHomeTemplate(engine::World& world);
void RegisterCollectionTemplates(engine::World& world);
void RegisterPopupsTemplates(engine::World& world);
void RegisterPlayPopupTemplates(engine::World& world);

}  // namespace scenes::menu
