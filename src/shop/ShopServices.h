#pragma once
// The few things every part of the shop front reaches for: the hub and its folder, the click
// sound, whether the backend answers, the player and the archive list, the download queue, and
// what the run remembers across scene loads (ShopRunState). Each answers none while the run
// lacks it, so a shop made in a test scene without a hub still builds.
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "catalogue/ArchivedSubcategoriesController.h"
#include "core/Singleton.h"

class GameDirector;
class IKTPackDownloads;

namespace engine {
class World;
}
namespace platform {
class DataDir;
}
namespace KTDataModel {
class KTMetaDataModel;
class KTSubCategoryModel;
class KTUserModel;
}  // namespace KTDataModel

// What the shop keeps for the whole run: the archive list, read once, and the announcements
// already shown, each of which shows at most once a run.
class ShopRunState : public Singleton<ShopRunState> {
  public:
    static constexpr std::string_view kTypeName = "ShopRunState";

    // None without an app data folder.
    ArchivedSubcategoriesController* Archive();
    std::set<std::string> shownAnnouncements;
    // The pack id of the announcement the shop asked for; the popup shows that one.
    std::string chosenAnnouncement;

  private:
    std::unique_ptr<ArchivedSubcategoriesController> archive_;
};

namespace shop {

GameDirector* Hub(engine::World& world);
const platform::DataDir* Folder(engine::World& world);
KTDataModel::KTMetaDataModel* Catalogue(engine::World& world);
const KTDataModel::KTUserModel* Player(engine::World& world);
void Click(engine::World& world);
bool Connected(engine::World& world);
ArchivedSubcategoriesController* Archive(engine::World& world);
IKTPackDownloads* Downloads(engine::World& world);

bool InPackList(engine::World& world, const KTDataModel::KTSubCategoryModel& pack);
bool OnDevice(engine::World& world, const KTDataModel::KTSubCategoryModel& pack);
bool Archived(engine::World& world, const KTDataModel::KTSubCategoryModel& pack);

// The content delivery address of a path under a pack's folder.
std::string DeliveryAddress(engine::World& world, const KTDataModel::KTSubCategoryModel& pack,
                            std::string_view path);
bool HighResolution(engine::World& world);

}  // namespace shop
