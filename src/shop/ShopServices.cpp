/*
 * Each helper finds its service again from the world on every call and keeps no pointer of its
 * own. The lookups fetch the hub first and then read one member or service from it, while the pack
 * questions pass those results to the storage helpers and the archive list. OnDevice and Archived
 * answer false when the folder or the list is missing. Only the archive list lives on between
 * calls: ShopRunState owns it and builds it on first use.
 */
#include "shop/ShopServices.h"

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTNetworkController.h"
#include "catalogue/KTSubCategoryModel.h"
#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTRunContext.h"
#include "core/UtilityStorage.h"
#include "platform/PercentEncoding.h"
#include "services/SoundFxManager.h"
#include "shop/IKTPackDownloads.h"

ArchivedSubcategoriesController* ShopRunState::Archive() {
    // A missing folder is not remembered, so a later call tries again. Once built, the same list
    // is returned for the rest of the run without asking for the folder.
    if (!archive_) {
        const platform::DataDir* folder = shop::Folder(world());
        if (!folder) return nullptr;
        archive_ = std::make_unique<ArchivedSubcategoriesController>(*folder);
    }
    return archive_.get();
}

namespace shop {

GameDirector* Hub(engine::World& world) {
    return GameDirector::Instance(world);
}

const platform::DataDir* Folder(engine::World& world) {
    GameDirector* hub = Hub(world);
    return hub ? hub->Context().dataDir : nullptr;
}

KTDataModel::KTMetaDataModel* Catalogue(engine::World& world) {
    GameDirector* hub = Hub(world);
    return hub ? hub->MetaDataModel.get() : nullptr;
}

const KTDataModel::KTUserModel* Player(engine::World& world) {
    GameDirector* hub = Hub(world);
    return hub ? hub->UserModel.get() : nullptr;
}

void Click(engine::World& world) {
    GameDirector* hub = Hub(world);
    if (SoundFxManager* sound = hub ? hub->soundManager() : nullptr) sound->PlayGeneralSound();
}

bool Connected(engine::World& world) {
    GameDirector* hub = Hub(world);
    KTNetworkPlugin::KTNetworkController* network = hub ? hub->Network() : nullptr;
    return network && network->isConnected;
}

ArchivedSubcategoriesController* Archive(engine::World& world) {
    ShopRunState* state = ShopRunState::Instance(world);
    return state ? state->Archive() : nullptr;
}

IKTPackDownloads* Downloads(engine::World& world) {
    GameDirector* hub = Hub(world);
    return hub ? hub->Service<IKTPackDownloads>() : nullptr;
}

bool InPackList(engine::World& world, const KTDataModel::KTSubCategoryModel& pack) {
    // The player may be null here and is passed on as it is.
    return Utility::IsPurchased(Player(world), pack);
}

bool OnDevice(engine::World& world, const KTDataModel::KTSubCategoryModel& pack) {
    const platform::DataDir* folder = Folder(world);
    return folder && Utility::IsDownloaded(*folder, pack);
}

bool Archived(engine::World& world, const KTDataModel::KTSubCategoryModel& pack) {
    ArchivedSubcategoriesController* archive = Archive(world);
    return archive && archive->ContainsSubcategory(pack.SubCatId());
}

std::string DeliveryAddress(engine::World& world, const KTDataModel::KTSubCategoryModel& pack,
                            std::string_view path) {
    GameDirector* hub = Hub(world);
    if (!hub) return {};
    // Only the pack's directory is percent-encoded. The path is appended unchanged, so it must
    // bring its own leading slash, as in "/thumb_s/3.jpg". Without a hub the result is an empty
    // string.
    return hub->Constants().CLOUD_FRONT_BASE_URL + "/" +
           platform::text::PercentEncodeStorageKey(pack.DirectoryURL()) + std::string(path);
}

bool HighResolution(engine::World& world) {
    GameDirector* hub = Hub(world);
    return hub && hub->IsHDDevice();
}

}  // namespace shop
