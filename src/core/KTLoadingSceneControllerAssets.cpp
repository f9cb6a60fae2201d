// The start-up's last step: the built-in asset archives unpacked into the app data folder when
// they are missing or changed, and then the menu scene.
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTLoadingSceneController.h"
#include "core/KTResources.h"
#include "core/KTRunContext.h"
#include "core/UtilityStorage.h"
#include "engine/core/World.h"
#include "platform/DataDir.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"

namespace {
constexpr std::string_view kOtherAssets = "otherAssets";
constexpr std::string_view kAssetsHD = "assets-HD";
constexpr std::string_view kAssetsNHD = "assets-NHD";
constexpr std::string_view kShopFolder = "Shop";
constexpr std::string_view kPromotionFolder = "Promotion";
constexpr std::string_view kMasksHD = "HD";
constexpr std::string_view kMasksSD = "SD";
}  // namespace

void KTLoadingSceneController::LoadAssets() {
    startRoutine(&KTLoadingSceneController::AssetRoutine);
}

bool KTLoadingSceneController::AssetsNeedUnpacking() const {
    const platform::DataDir& dir = *director->Context().dataDir;
    // This device's own mask folder: a tablet that finds only the phone's masks (or the other way
    // round) unpacks, or its boards would find no masks of their quality.
    std::string_view masks = director->IsHDDevice() ? kMasksHD : kMasksSD;
    return director->Preferences().GetInt(KTConstants::LOAD_ASSET) != KTConstants::ASSET_NUMBER ||
           !dir.FolderExists(kShopFolder) || !dir.FolderExists(kPromotionFolder) || !dir.FolderExists(masks);
}

void KTLoadingSceneController::UnpackAssets() {
    const KTRunContext& context = director->Context();
    const platform::DataDir& dir = *context.dataDir;
    for (std::string_view archive : {kOtherAssets, director->IsHDDevice() ? kAssetsHD : kAssetsNHD}) {
        auto path = context.resources ? context.resources->Path(archive) : std::nullopt;
        if (!path) {
            spdlog::error("Exception Loading Assets : no built-in archive {}", archive);
            return;
        }
        if (auto unpacked = Utility::ExtractZipFile(*path, "", dir.Root()); !unpacked) {
            spdlog::error("Exception Loading Assets : {}", unpacked.message());
            return;
        }
    }
    // Only a complete unpack is marked: a failed one is tried again at the next start.
    platform::PrefStore& prefs = director->Preferences();
    prefs.SetInt(KTConstants::LOAD_ASSET, KTConstants::ASSET_NUMBER);
    if (auto saved = prefs.Save(); !saved)
        spdlog::error("loading: could not save {}: {}", prefs.FileName(), saved.message());
}

engine::Routine KTLoadingSceneController::AssetRoutine() {
    co_await seconds(kAssetDelaySeconds);
    if (AssetsNeedUnpacking()) UnpackAssets();
    stepsDone_ = kStepCount;
    auto load = world().loadSceneAsync(KTConstants::MENU_SCENE);
    co_await load;
}
